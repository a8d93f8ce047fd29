// Feeds arbitrary text to the scenario parser. Besides the sanitizers, it
// checks what the headless runner relies on: a refusal names a line of the
// text and keeps no commands; an accepted scenario has finite coordinates,
// times that never go backwards, arguments that are single words, and reads
// back the same when written out again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/lib/Scenario.h"

namespace {

using reef::ScenarioCommand;

// Unlike assert, the trap stays active when NDEBUG is defined.
void check(bool ok) {
  if (!ok) __builtin_trap();
}

// Comparing bytes tells 0.0 from -0.0, which == would treat as equal.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// With no default case, a compiler can warn when a new kind has no name here. A new kind also
// needs a place in takesPoint or takesWord if it has arguments, or writeOut drops them.
const char* nameOf(ScenarioCommand::Kind k) {
  switch (k) {
    case ScenarioCommand::Kind::Tap: return "tap";
    case ScenarioCommand::Kind::Down: return "down";
    case ScenarioCommand::Kind::Move: return "move";
    case ScenarioCommand::Kind::Up: return "up";
    case ScenarioCommand::Kind::Drag: return "drag";
    case ScenarioCommand::Kind::Press: return "press";
    case ScenarioCommand::Kind::Back: return "back";
    case ScenarioCommand::Kind::Screenshot: return "screenshot";
    case ScenarioCommand::Kind::Dump: return "dump";
    case ScenarioCommand::Kind::Quit: return "quit";
  }
  return "";
}

bool takesPoint(ScenarioCommand::Kind k) {
  return k == ScenarioCommand::Kind::Tap || k == ScenarioCommand::Kind::Down || k == ScenarioCommand::Kind::Move ||
         k == ScenarioCommand::Kind::Up || k == ScenarioCommand::Kind::Drag;
}

bool takesWord(ScenarioCommand::Kind k) {
  return k == ScenarioCommand::Kind::Press || k == ScenarioCommand::Kind::Screenshot ||
         k == ScenarioCommand::Kind::Dump;
}

// Every number with 17 significant digits, which reads back as the same double
// (and a float's value as a double reads back as that float).
std::string number(double v) {
  // The longest result is about 24 characters, such as a negative number with a three-digit
  // exponent, so 64 leaves room.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// Writes one command per line: time, name, then the arguments its kind takes. A tap at time 1.5 on
// (10, 20) becomes "1.5 tap 10 20"; a drag adds its end point and duration after the first point.
std::string writeOut(const reef::ScenarioParse& p) {
  std::string text;
  for (const ScenarioCommand& c : p.commands) {
    text += number(c.time) + " " + nameOf(c.kind);
    if (takesPoint(c.kind)) text += " " + number(c.x) + " " + number(c.y);
    if (c.kind == ScenarioCommand::Kind::Drag) text += " " + number(c.x2) + " " + number(c.y2) + " " + number(c.seconds);
    if (takesWord(c.kind)) text += " " + c.arg;
    text += "\n";
  }
  return text;
}

// A last line counts with or without its newline: "a\nb" and "a\nb\n" both give 2, and empty text
// gives 0.
int lineCount(const std::string& text) {
  int lines = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    ++lines;
    const std::size_t nl = text.find('\n', at);
    if (nl == std::string::npos) break;
    at = nl + 1;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const reef::ScenarioParse p = reef::parseScenario(text);
  if (!p.ok()) {
    check(p.commands.empty());
    check(p.error.rfind("line ", 0) == 0);
    const int line = std::atoi(p.error.c_str() + 5);
    check(line >= 1 && line <= lineCount(text));
    check(p.error.find(": ") != std::string::npos);
    return 0;
  }
  double lastTime = 0;
  int lastLine = 0;
  for (const ScenarioCommand& c : p.commands) {
    // lastTime starts at 0, so a negative first time fails too. Equal times are allowed.
    check(std::isfinite(c.time) && c.time >= lastTime);
    // The strict comparison means a line yields at most one command.
    check(c.line > lastLine && c.line <= lineCount(text));
    check(std::isfinite(c.x) && std::isfinite(c.y));
    if (takesWord(c.kind)) {
      check(!c.arg.empty());
      // A separator or '#' inside the word could make the rewritten line parse differently.
      for (const char ch : c.arg) check(ch != '\0' && ch != '#' && ch != ' ' && ch != '\n' && ch != '\t');
    } else {
      check(c.arg.empty());
    }
    // Fields a kind does not use must stay zero, because writeOut does not write them and the
    // later comparison covers them for all kinds.
    if (!takesPoint(c.kind)) check(c.x == 0 && c.y == 0);
    if (c.kind == ScenarioCommand::Kind::Drag)
      check(std::isfinite(c.x2) && std::isfinite(c.y2) && std::isfinite(c.seconds) && c.seconds > 0);
    else
      check(c.x2 == 0 && c.y2 == 0 && c.seconds == 0);
    lastTime = c.time;
    lastLine = c.line;
  }
  const reef::ScenarioParse again = reef::parseScenario(writeOut(p));
  check(again.ok());
  // Must come before the loop, which indexes both lists with the same i.
  check(again.commands.size() == p.commands.size());
  for (std::size_t i = 0; i < p.commands.size(); ++i) {
    const ScenarioCommand& a = p.commands[i];
    const ScenarioCommand& b = again.commands[i];
    check(a.kind == b.kind && a.arg == b.arg);
    check(sameBits(a.time, b.time) && sameBits(a.x, b.x) && sameBits(a.y, b.y));
    check(sameBits(a.x2, b.x2) && sameBits(a.y2, b.y2) && sameBits(a.seconds, b.seconds));
  }
  return 0;
}
