// The command line's numbers: one parser with range checks for every numeric flag.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "app/lib/Program.h"
#include "app/lib/WholeNumber.h"

namespace reef {
namespace {

// Pins how command-line text becomes option values and how bad text is refused. parseWholeNumber
// is called directly with a text and its bounds; parseOptions then gets whole argument lists.
// Accepted lists are compared field by field, refused ones by the start of the error text, and
// --now by each part of the clock time. A good parse leaves the error empty, so the tests assert
// that before they look at the values.
constexpr unsigned long long kU64Max = std::numeric_limits<unsigned long long>::max();

// Both bounds are inclusive: with [64, 8192] the text 64 is accepted and 63 is refused.
struct NumberCase {
  const char* text;
  unsigned long long min, max;
  std::optional<unsigned long long> value;  // nothing: refused
};

// GoogleTest finds PrintTo by argument-dependent lookup and uses it to show the parameter of a
// failing case; it must stay in the namespace of the type.
void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" in [" << c.min << ", " << c.max << "]";
}

class WholeNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(WholeNumberTest, ReadsDigitsInRangeAndRefusesEverythingElse) {
  const NumberCase& c = GetParam();
  // Comparing the optionals covers both outcomes: they are equal when both are empty or when both
  // hold the same number.
  EXPECT_EQ(parseWholeNumber(c.text, c.min, c.max), c.value) << '"' << c.text << '"';
}

// The large texts catch a parser that narrows or wraps before it checks the range. 4294967298 is
// 2^32 + 2, which cut to 32 bits would be an acceptable 2, and 18446744073709551616 is 2^64, which
// would wrap to 0. Leading zeros are allowed and stay decimal, so 007 is 7.
INSTANTIATE_TEST_SUITE_P(
    Texts, WholeNumberTest,
    ::testing::Values(NumberCase{"0", 0, 10, 0}, NumberCase{"10", 0, 10, 10}, NumberCase{"11", 0, 10, std::nullopt},
                      NumberCase{"63", 64, 8192, std::nullopt}, NumberCase{"64", 64, 8192, 64},
                      NumberCase{"007", 0, 10, 7}, NumberCase{"18446744073709551615", 0, kU64Max, kU64Max},
                      NumberCase{"18446744073709551616", 0, kU64Max, std::nullopt},
                      NumberCase{"99999999999999999999999", 0, kU64Max, std::nullopt},
                      NumberCase{"4294967298", 0, 2147483647, std::nullopt}, NumberCase{"", 0, 10, std::nullopt},
                      NumberCase{"-1", 0, 10, std::nullopt}, NumberCase{"+1", 0, 10, std::nullopt},
                      NumberCase{" 1", 0, 10, std::nullopt}, NumberCase{"1 ", 0, 10, std::nullopt},
                      NumberCase{"1x", 0, 10, std::nullopt}, NumberCase{"0x1", 0, 10, std::nullopt},
                      NumberCase{"1.0", 0, 10, std::nullopt}, NumberCase{"1e3", 0, 10000, std::nullopt}));

// Accepted command lines and what they set.
struct AcceptedCase {
  const char* name;
  std::vector<std::string> args;
  // Every case lists all the compared fields, so the defaults (seed 1, 600 frames, 1280x720) must
  // also be changed in the Screenshots case, which sets none of them.
  unsigned long long seed;
  int frames, width, height;
  // Frame number and path, in the order the flags were given; the comparison is order-sensitive.
  std::vector<std::pair<int, std::string>> screenshots;
};

void PrintTo(const AcceptedCase& c, std::ostream* os) { *os << c.name; }

class AcceptedOptionsTest : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedOptionsTest, SetsTheValues) {
  const AcceptedCase& c = GetParam();
  // The first entry stands where main's argv has the program name; the options follow it.
  std::vector<std::string> args = {"reefshot"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  std::vector<char*> argv;
  // argv points into the strings of args, so args must be complete before this loop and must not
  // grow until the parse is done.
  for (std::string& a : args) argv.push_back(a.data());
  const ProgramOptions o = parseOptions(static_cast<int>(argv.size()), argv.data());
  ASSERT_EQ(o.error, "");
  EXPECT_EQ(o.seed, c.seed);
  EXPECT_EQ(o.frames, c.frames);
  EXPECT_EQ(o.width, c.width);
  EXPECT_EQ(o.height, c.height);
  EXPECT_EQ(o.screenshots, c.screenshots);
}

INSTANTIATE_TEST_SUITE_P(
    Args, AcceptedOptionsTest,
    ::testing::Values(AcceptedCase{"Defaults", {}, 1, 600, 1280, 720, {}},
                      AcceptedCase{"Smallest", {"--seed", "0", "--frames", "0", "--size", "64x64"}, 0, 0, 64, 64, {}},
                      AcceptedCase{"Largest",
                                   {"--seed", "18446744073709551615", "--frames", "2147483647", "--size", "8192x8192"},
                                   kU64Max, 2147483647, 8192, 8192, {}},
                      AcceptedCase{"Screenshots",
                                   {"--screenshot", "1:a.png", "--screenshot", "2147483647:dir/b:c.png"},
                                   1, 600, 1280, 720, {{1, "a.png"}, {2147483647, "dir/b:c.png"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Refused command lines: the error names the flag (or quotes the argument).
struct RefusedCase {
  const char* name;
  std::vector<std::string> args;
  const char* error;  // the start of the error
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedOptionsTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedOptionsTest, NamesTheFlag) {
  const RefusedCase& c = GetParam();
  std::vector<std::string> args = {"reefshot"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  const ProgramOptions o = parseOptions(static_cast<int>(argv.size()), argv.data());
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test; the rest of the message is free to change.
  EXPECT_EQ(o.error.rfind(c.error, 0), 0u) << o.error;
}

// An empty value and a missing one get different errors. --size splits at its first x: 1280x720x5
// leaves 720x5 as the height, so the height is blamed, while x720 leaves an empty width.
INSTANTIATE_TEST_SUITE_P(
    Args, RefusedOptionsTest,
    ::testing::Values(RefusedCase{"PrefsEmpty", {"--prefs", ""}, "--prefs takes a file path, got an empty value"},
                      RefusedCase{"ScriptEmpty", {"--headless", "--script", ""}, "--script takes a file path"},
                      RefusedCase{"DumpEmpty", {"--dump", ""}, "--dump takes a file path"},
                      RefusedCase{"SceneEmpty", {"--scene", ""}, "--scene takes a scene name"},
                      RefusedCase{"PrefsMissing", {"--prefs"}, "--prefs needs a value"},
                      RefusedCase{"FramesElevenDigits", {"--frames", "99999999999"}, "--frames takes"},
                      RefusedCase{"FramesPastInt", {"--frames", "2147483648"}, "--frames takes"},
                      RefusedCase{"SeedPast64Bits", {"--seed", "18446744073709551616"}, "--seed takes"},
                      RefusedCase{"SizeHeightTooLarge", {"--size", "1280x8193"}, "--size takes a height"},
                      RefusedCase{"SizeNoWidth", {"--size", "x720"}, "--size takes a width"},
                      RefusedCase{"SizeThreeSides", {"--size", "1280x720x5"}, "--size takes a height"},
                      RefusedCase{"ScreenshotFramePastInt", {"--screenshot", "2147483648:a.png"}, "--screenshot takes"},
                      RefusedCase{"EmptyArgument", {""}, "unknown option \"\""},
                      RefusedCase{"UnknownFlag", {"--frame", "3"}, "unknown option \"--frame\""}),
    [](const auto& info) { return std::string(info.param.name); });

// --now: a real local date and time in one strict form, or a refusal naming the flag.
struct NowCase {
  const char* text;
  std::optional<ClockTime> value;  // nothing: refused
};

void PrintTo(const NowCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class NowOptionTest : public ::testing::TestWithParam<NowCase> {};

TEST_P(NowOptionTest, ReadsARealDateAndTimeOnly) {
  const NowCase& c = GetParam();
  std::string flag = "--now", value = c.text, program = "reefshot";
  // The strings are local copies because parseOptions takes writable char pointers. The closing
  // null mirrors main's argv and is not part of the count of 3.
  char* argv[] = {program.data(), flag.data(), value.data(), nullptr};
  const ProgramOptions o = parseOptions(3, argv);
  if (!c.value) {
    EXPECT_EQ(o.error.rfind("--now takes a local date and time", 0), 0u) << o.error;
    // A refusal must quote the text it was given, the empty one included, and leave the option
    // unset.
    EXPECT_NE(o.error.find(std::string("\"") + c.text + "\""), std::string::npos) << o.error;
    EXPECT_FALSE(o.now);
    return;
  }
  ASSERT_EQ(o.error, "");
  ASSERT_TRUE(o.now);
  // Comparing part by part lets a failure show which field was misread.
  EXPECT_EQ(o.now->year, c.value->year);
  EXPECT_EQ(o.now->month, c.value->month);
  EXPECT_EQ(o.now->day, c.value->day);
  EXPECT_EQ(o.now->hour, c.value->hour);
  EXPECT_EQ(o.now->minute, c.value->minute);
  EXPECT_EQ(o.now->second, c.value->second);
}

// The refused texts each break one rule. 2023-02-29 fails because 2023 is no leap year, while
// 2024-02-29 passes; years run from 0001 to 9999; seconds stop at 59, so there is no leap second.
// Widths are fixed, which refuses 7:07:30, and +026 has the right width but a sign instead of a
// digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, NowOptionTest,
    ::testing::Values(NowCase{"2026-12-24T17:07:30", ClockTime{2026, 12, 24, 17, 7, 30}},
                      NowCase{"2024-02-29T00:00:00", ClockTime{2024, 2, 29, 0, 0, 0}},
                      NowCase{"0001-01-01T23:59:59", ClockTime{1, 1, 1, 23, 59, 59}},
                      NowCase{"9999-12-31T12:00:00", ClockTime{9999, 12, 31, 12, 0, 0}},
                      NowCase{"", std::nullopt}, NowCase{"2026-12-24", std::nullopt},
                      NowCase{"2026-12-24 17:07:30", std::nullopt}, NowCase{"2026-12-24T17:07", std::nullopt},
                      NowCase{"2026-12-24T17:07:30Z", std::nullopt}, NowCase{"2026-12-24T7:07:30", std::nullopt},
                      NowCase{"2026-13-01T00:00:00", std::nullopt}, NowCase{"2026-00-01T00:00:00", std::nullopt},
                      NowCase{"2023-02-29T00:00:00", std::nullopt}, NowCase{"2026-04-31T00:00:00", std::nullopt},
                      NowCase{"2026-12-00T00:00:00", std::nullopt}, NowCase{"2026-12-24T24:00:00", std::nullopt},
                      NowCase{"2026-12-24T23:60:00", std::nullopt}, NowCase{"2026-12-24T23:59:60", std::nullopt},
                      NowCase{"0000-01-01T00:00:00", std::nullopt}, NowCase{"+026-12-24T17:07:30", std::nullopt},
                      NowCase{"2026-12-24t17:07:30", std::nullopt}, NowCase{"Thu 24 Dec 5:07 PM 2026", std::nullopt}));

// With a count of 2 the flag is the last argument, so the parser must notice the end of the list
// before it reads a value.
TEST(NowOption, MissingValueNamesTheFlag) {
  std::string program = "reefshot", flag = "--now";
  char* argv[] = {program.data(), flag.data(), nullptr};
  EXPECT_EQ(parseOptions(2, argv).error, "--now needs a value");
}

}  // namespace
}  // namespace reef
