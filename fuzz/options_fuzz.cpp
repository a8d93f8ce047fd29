// Feeds arbitrary command lines to parseOptions: the input is split at NUL
// bytes into arguments. Besides the sanitizers, it checks that a refusal names
// one of the arguments it was given, that accepted values lie in their ranges,
// and that an accepted command line, written out again from what it set, sets
// the same.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/lib/Options.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

// Takes the arguments by value because it adds a program name in front and hands out writable
// pointers. The insertion must come before any data() call, since it moves the strings. The
// closing null pointer is not counted in the argument count.
reef::ProgramOptions parse(std::vector<std::string> args) {
  args.insert(args.begin(), "reefshot");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return reef::parseOptions(static_cast<int>(args.size()), argv.data());
}

// Builds a command line from the parsed values alone. Flags appear only when set, while seed,
// frames and size are always written, so the parser must also accept its own defaults.
std::vector<std::string> writeOut(const reef::ProgramOptions& o) {
  std::vector<std::string> args;
  if (o.headless) args.push_back("--headless");
  if (o.fullscreen) args.push_back("--fullscreen");
  if (o.help) args.push_back("--help");
  auto add = [&](const char* flag, const std::string& v) {
    // An empty text is left out together with its flag, so the round trip relies on an omitted
    // option parsing back as empty.
    if (v.empty()) return;
    args.push_back(flag);
    args.push_back(v);
  };
  add("--scene", o.scene);
  add("--script", o.script);
  add("--prefs", o.prefs);
  add("--dump", o.dump);
  add("--seed", std::to_string(o.seed));
  add("--frames", std::to_string(o.frames));
  add("--size", std::to_string(o.width) + "x" + std::to_string(o.height));
  // One flag per entry, in stored order: frame 3 with path "a.png" becomes "--screenshot" and
  // "3:a.png".
  for (const auto& [frame, path] : o.screenshots) add("--screenshot", std::to_string(frame) + ":" + path);
  if (o.now) {
    char t[32];
    // Fields are padded with zeros, so month 3 is written as "03".
    std::snprintf(t, sizeof t, "%04d-%02d-%02dT%02d:%02d:%02d", o.now->year, o.now->month, o.now->day, o.now->hour,
                  o.now->minute, o.now->second);
    add("--now", t);
  }
  return args;
}

// Whether both times are present is compared first, so b.now is dereferenced only when it holds a
// value.
bool same(const reef::ProgramOptions& a, const reef::ProgramOptions& b) {
  return a.headless == b.headless && a.fullscreen == b.fullscreen && a.help == b.help && a.scene == b.scene &&
         a.seed == b.seed && a.frames == b.frames && a.width == b.width && a.height == b.height &&
         a.script == b.script && a.screenshots == b.screenshots && a.prefs == b.prefs && a.dump == b.dump &&
         a.now.has_value() == b.now.has_value() &&
         (!a.now || (a.now->year == b.now->year && a.now->month == b.now->month && a.now->day == b.now->day &&
                     a.now->hour == b.now->hour && a.now->minute == b.now->minute && a.now->second == b.now->second));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  // Empty input gives no arguments at all, while a single NUL byte gives two empty ones.
  if (size > 0) {
    args.emplace_back();
    for (std::size_t i = 0; i < size; ++i) {
      if (data[i] == 0) args.emplace_back();
      else args.back().push_back(static_cast<char>(data[i]));
    }
  }
  const reef::ProgramOptions o = parse(args);
  if (!o.error.empty()) {
    bool named = false;
    // A refusal must start with an argument and a space, or be the unknown option message quoting
    // one. Empty arguments are barred from the first form, where a leading space alone would
    // match, but may still match the second.
    for (const std::string& a : args)
      if ((!a.empty() && o.error.rfind(a + " ", 0) == 0) || o.error == "unknown option \"" + a + "\"") named = true;
    check(named);
    return 0;
  }
  check(o.frames >= 0);
  check(o.width >= 64 && o.width <= 8192 && o.height >= 64 && o.height <= 8192);
  for (const auto& [frame, path] : o.screenshots) check(frame >= 1 && !path.empty());
  // The ranges were checked first, so the rewritten line carries values within them and must be
  // accepted.
  const reef::ProgramOptions again = parse(writeOut(o));
  check(again.error.empty());
  check(same(o, again));
  return 0;
}
