/*
 * Turns the command line into one ProgramOptions value, opening no file and starting nothing. The
 * arguments are walked once from left to right, and small lambdas inside parseOptions fetch a
 * flag's value, refuse empty text and check numbers. They share o.error as the only sign of
 * failure: the loop stops once it is filled, and later steps test it before writing, so the first
 * message is the one kept. A caller must look at error before the other fields, because those set
 * before the failure keep their new values.
 */
#include "app/lib/Options.h"

#include <limits>
#include <optional>

#include "app/lib/WholeNumber.h"

namespace reef {
namespace {
// Screen sides --size accepts, in pixels.
constexpr unsigned long long kMinSide = 64, kMaxSide = 8192;

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not, because a century counts only when
// 400 divides it.
bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// "YYYY-MM-DDTHH:MM:SS", a real date and time of years 1 to 9999, or nothing.
std::optional<ClockTime> parseClockTime(const std::string& v) {
  // A 'd' stands for one digit, and each other character must match exactly. The array also holds
  // the closing zero byte, so the length compared is sizeof minus 1, which is 19.
  static const char kShape[] = "dddd-dd-ddTdd:dd:dd";
  if (v.size() != sizeof kShape - 1) return std::nullopt;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const bool digit = v[i] >= '0' && v[i] <= '9';
    if (kShape[i] == 'd' ? !digit : v[i] != kShape[i]) return std::nullopt;
  }
  // Has no checks of its own: the shape test above has already shown that these positions exist
  // and hold digits. For 2026-12-24T17:07:00, field(5, 2) gives 1 * 10 + 2 = 12.
  auto field = [&](std::size_t at, std::size_t width) {
    int n = 0;
    for (std::size_t i = at; i < at + width; ++i) n = n * 10 + (v[i] - '0');
    return n;
  };
  ClockTime t{field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2), field(17, 2)};
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be proved to be 1 to 12 here, since it indexes kDays below. The year needs no
  // upper limit because four digits end at 9999. A leap second (60) is refused.
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.hour > 23 || t.minute > 59 || t.second > 59)
    return std::nullopt;
  // The upper limit of the day depends on month and year: 2024-02-29 passes, 2023-02-29 gives
  // nothing.
  const int days = t.month == 2 && isLeapYear(t.year) ? 29 : kDays[t.month - 1];
  if (t.day > days) return std::nullopt;
  return t;
}
}  // namespace

// The ranges and defaults in this text are plain literals. A change to kMinSide, kMaxSide or a
// default in ProgramOptions has to be repeated here by hand.
std::string usageText() {
  return "usage: reefshot [options]\n"
         "       reefshot prefs [--prefs PATH] dump | set-array KEY TYPE V... | get-array KEY TYPE\n"
         "  --fullscreen            open the window full screen\n"
         "  --headless              run without a window at a fixed 1/60 s step\n"
         "  --scene NAME            start in this scene (default: the first of the build)\n"
         "  --seed N                seed of the shared random generator, 0 to 18446744073709551615 (default 1)\n"
         "  --frames N              headless: frames to run, 0 to 2147483647 (default 600)\n"
         "  --size WxH              screen size in pixels, each side 64 to 8192 (default 1280x720)\n"
         "  --script FILE           headless: scenario to play\n"
         "  --screenshot FRAME:PATH headless: write a PNG after that frame, 1 or later (repeatable)\n"
         "  --prefs PATH            preference store file (default: the user's data folder)\n"
         "  --dump PATH             headless: write the final state as JSON\n"
         "  --ads finish|skip|fail|none\n"
         "                          how every advert video ends; none: no advert ever loads (default finish)\n"
         "  --now YYYY-MM-DDTHH:MM:SS\n"
         "                          the local date and time, fixed for the whole run (default: the clock)\n"
         "  --help                  this text\n";
}

// A flag given twice keeps its last value, except --screenshot, which adds one entry each time.
// --help does not end the parse, so a bad argument after it still sets error, and runProgram
// reports that ahead of the help.
ProgramOptions parseOptions(int argc, char** argv) {
  ProgramOptions o;
  auto value = [&](int& i, const std::string& flag) -> std::string {
    // Moves i onto the value, so that the loop does not read it again as a flag. The next argument
    // is taken whatever it looks like, even when it begins with dashes.
    if (i + 1 >= argc) {
      o.error = flag + " needs a value";
      return {};
    }
    return argv[++i];
  };
  // A name or a path: an empty one is refused rather than read as "not given"
  // (an empty --prefs would otherwise open the player's own save).
  auto text = [&](int& i, const std::string& flag, const std::string& what) -> std::string {
    std::string v = value(i, flag);
    if (o.error.empty() && v.empty()) o.error = flag + " takes " + what + ", got an empty value";
    return v;
  };
  // Every number goes through parseWholeNumber; a refusal names the flag, the
  // accepted range and what was given.
  auto number = [&](const std::string& flag, const std::string& text, unsigned long long min,
                    unsigned long long max, const std::string& what) -> unsigned long long {
    const std::optional<unsigned long long> n = parseWholeNumber(text, min, max);
    if (!n && o.error.empty())
      o.error = flag + " takes " + what + " from " + std::to_string(min) + " to " + std::to_string(max) +
                ", got \"" + text + "\"";
    return n.value_or(0);
  };
  // As the upper bound for frame counts, this keeps the casts to int below from overflowing.
  constexpr unsigned long long kIntMax = std::numeric_limits<int>::max();
  for (int i = 1; i < argc && o.error.empty(); ++i) {
    const std::string a = argv[i];
    if (a == "--headless") o.headless = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--scene") o.scene = text(i, a, "a scene name");
    else if (a == "--script") o.script = text(i, a, "a file path");
    else if (a == "--prefs") o.prefs = text(i, a, "a file path");
    else if (a == "--dump") o.dump = text(i, a, "a file path");
    else if (a == "--ads") {
      // When the value is missing, v is empty and matches none of the words. The test of o.error
      // in the last branch then keeps the "needs a value" message.
      const std::string v = value(i, a);
      if (v == "finish") o.ads = AdsOutcome::Finish;
      else if (v == "skip") o.ads = AdsOutcome::Skip;
      else if (v == "fail") o.ads = AdsOutcome::Fail;
      else if (v == "none") o.ads = AdsOutcome::None;
      else if (o.error.empty()) o.error = "--ads takes finish, skip, fail or none, got \"" + v + "\"";
    } else if (a == "--now") {
      const std::string v = value(i, a);
      if (o.error.empty()) {
        o.now = parseClockTime(v);
        if (!o.now)
          o.error = "--now takes a local date and time YYYY-MM-DDTHH:MM:SS, for example 2026-12-24T17:07:00, got \"" +
                    v + "\"";
      }
    } else if (a == "--seed") {
      const std::string v = value(i, a);
      if (o.error.empty())
        o.seed = number(a, v, 0, std::numeric_limits<unsigned long long>::max(), "a whole number");
    } else if (a == "--frames") {
      const std::string v = value(i, a);
      if (o.error.empty()) o.frames = static_cast<int>(number(a, v, 0, kIntMax, "a whole number"));
    } else if (a == "--size") {
      const std::string v = value(i, a);
      // The first x splits the text: in 1280x720 it is at index 4, which leaves "1280" and "720".
      const auto x = v.find('x');
      if (o.error.empty() && x == std::string::npos)
        o.error = "--size takes WxH, for example 1280x720, got \"" + v + "\"";
      // Reached with an empty error only when an x was found. Otherwise x would be npos, and x + 1
      // would wrap round to 0.
      if (o.error.empty()) {
        o.width = static_cast<int>(number(a, v.substr(0, x), kMinSide, kMaxSide, "a width"));
        // Checked even after a refused width, but number() keeps the earlier message: 10x10 is
        // reported for its width.
        o.height = static_cast<int>(number(a, v.substr(x + 1), kMinSide, kMaxSide, "a height"));
      }
    } else if (a == "--screenshot") {
      const std::string v = value(i, a);
      // Only the first colon separates, so the path may contain more: 60:out/a:b.png is frame 60
      // and path out/a:b.png. With "60:" the colon is at 2 and the size is 3, so the empty path is
      // refused.
      const auto colon = v.find(':');
      if (o.error.empty() && (colon == std::string::npos || colon + 1 >= v.size()))
        o.error = "--screenshot takes FRAME:PATH, got \"" + v + "\"";
      if (o.error.empty()) {
        // Frames count from 1: the first screenshot is taken after the first step.
        const int frame = static_cast<int>(number(a, v.substr(0, colon), 1, kIntMax, "a FRAME"));
        // A refused FRAME came back from number() as 0, and it must not enter the list.
        if (o.error.empty()) o.screenshots.push_back({frame, v.substr(colon + 1)});
      }
    } else {
      o.error = "unknown option \"" + a + "\"";  // quoted: it may be empty or end in spaces
    }
  }
  return o;
}

}  // namespace reef
