#pragma once
// The program's command line: what each flag sets and how it is refused.
// Kept apart from the runner so that it builds on its own (the fuzzer).
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace reef {

/// How every advert video of the run ends (the simulated advert SDKs).
enum class AdsOutcome { Finish, Skip, Fail, None };

/// A local date and time given on the command line.
struct ClockTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

struct ProgramOptions {
  bool headless = false;
  bool fullscreen = false;
  bool help = false;
  std::string scene;  // empty: the first scene of the build list
  unsigned long long seed = 1;
  int frames = 600;
  int width = 1280, height = 720;
  std::string script;
  std::vector<std::pair<int, std::string>> screenshots;  // frame, path
  std::string prefs;  // store file; empty: the user's data folder
  std::string dump;
  AdsOutcome ads = AdsOutcome::Finish;
  /// The local date and time, fixed for the whole run; nothing: the machine's clock.
  std::optional<ClockTime> now;
  std::string error;  // set when the arguments are malformed
};

/// Parses the command line (argv[0] is the program). The first malformed
/// argument sets `error`, naming its flag, and ends the parse.
ProgramOptions parseOptions(int argc, char** argv);
std::string usageText();

}  // namespace reef
