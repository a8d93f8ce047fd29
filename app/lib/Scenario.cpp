/*
 * Turns scenario text into a list of timed commands, or into one error that names the offending
 * line. Each line loses its comment, is split into words at white space, and is then checked as a
 * time, a command name and arguments. Number words are accepted only when the whole word is a
 * finite number. The time and line of the last accepted command carry over to the next, which is
 * how the order of times is checked.
 */
#include "app/lib/Scenario.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace reef {
namespace {
// The end pointer must reach the terminator, so "1.5x" is refused, and "1e999" overflows to
// infinity and fails the finite test. An empty string needs its own test, as it would otherwise
// pass as 0.
bool parseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

// A coordinate is kept as a float: a value past the float range would turn
// into infinity on the way to the game.
bool parseCoordinate(const std::string& s, float& out) {
  double d = 0;
  if (!parseNumber(s, d) || std::fabs(d) > FLT_MAX) return false;
  out = static_cast<float>(d);
  return std::isfinite(out);
}

// Stream formatting drops trailing zeros: 0.5 prints as 0.5, where std::to_string would give
// 0.500000.
std::string timeText(double t) {
  std::ostringstream ss;
  ss << t;
  return ss.str();
}
}  // namespace

ScenarioParse parseScenario(const std::string& text) {
  ScenarioParse result;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  double lastTime = 0;
  int lastLine = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // Drops the commands already read, so a caller gets the whole scenario or none of it.
    auto fail = [&](const std::string& why) {
      result.error = "line " + std::to_string(lineNo) + ": " + why;
      result.commands.clear();
      return result;
    };
    // A NUL would silently cut a number or a path short where C strings take over.
    if (raw.find('\0') != std::string::npos) return fail("contains a NUL byte");
    // The cut happens even inside a word: "1 dump a#b" keeps only "a" as its path.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream ls(raw);
    std::vector<std::string> words;
    for (std::string w; ls >> w;) words.push_back(w);
    if (words.empty()) continue;
    ScenarioCommand c;
    c.line = lineNo;
    if (!parseNumber(words[0], c.time) || c.time < 0) return fail("expected a time in seconds, got \"" + words[0] + "\"");
    // Equal times pass, so several commands may share a moment and keep their file order.
    if (lastLine > 0 && c.time < lastTime)
      return fail("time " + words[0] + " is before " + timeText(lastTime) + " on line " + std::to_string(lastLine) +
                  "; times must not go backwards");
    if (words.size() < 2) return fail("missing command after the time");
    const std::string& cmd = words[1];
    // At least two words are certain here, so the unsigned subtraction cannot wrap.
    const std::size_t args = words.size() - 2;
    auto needPoint = [&](ScenarioCommand::Kind k) -> bool {
      // The count is tested first, which keeps words[2] and words[3] in range.
      if (args != 2 || !parseCoordinate(words[2], c.x) || !parseCoordinate(words[3], c.y)) return false;
      c.kind = k;
      return true;
    };
    if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up") {
      const auto k = cmd == "tap"    ? ScenarioCommand::Kind::Tap
                     : cmd == "down" ? ScenarioCommand::Kind::Down
                     : cmd == "move" ? ScenarioCommand::Kind::Move
                                     : ScenarioCommand::Kind::Up;
      if (!needPoint(k)) return fail(cmd + " takes two finite pixel coordinates X Y");
    } else if (cmd == "drag") {
      if (args != 5 || !parseCoordinate(words[2], c.x) || !parseCoordinate(words[3], c.y) ||
          !parseCoordinate(words[4], c.x2) || !parseCoordinate(words[5], c.y2))
        return fail("drag takes X1 Y1 X2 Y2 SECONDS: four finite pixel coordinates and a duration");
      if (!parseNumber(words[6], c.seconds) || c.seconds <= 0)
        return fail("drag lasts a number of seconds above 0, got \"" + words[6] + "\"");
      c.kind = ScenarioCommand::Kind::Drag;
    } else if (cmd == "press" || cmd == "screenshot" || cmd == "dump") {
      if (args != 1) return fail(cmd + " takes one argument");
      c.kind = cmd == "press" ? ScenarioCommand::Kind::Press
               : cmd == "screenshot" ? ScenarioCommand::Kind::Screenshot
                                     : ScenarioCommand::Kind::Dump;
      c.arg = words[2];
    } else if (cmd == "back" || cmd == "quit") {
      if (args != 0) return fail(cmd + " takes no argument");
      c.kind = cmd == "back" ? ScenarioCommand::Kind::Back : ScenarioCommand::Kind::Quit;
    } else {
      return fail("unknown command \"" + cmd + "\"");
    }
    lastTime = c.time;
    lastLine = lineNo;
    result.commands.push_back(c);
  }
  return result;
}

}  // namespace reef
