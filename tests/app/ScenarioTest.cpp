// The scenario parser's refusals: each names the line, and nothing runs.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/lib/Scenario.h"

namespace reef {
namespace {

using namespace std::string_literals;

struct BadScenarioCase {
  const char* name;
  std::string text;  // the bad line comes second, after a good one
  const char* why;   // a fragment of the error after "line 2: "
};

void PrintTo(const BadScenarioCase& c, std::ostream* os) { *os << c.name; }

class BadScenarioTest : public ::testing::TestWithParam<BadScenarioCase> {};

TEST_P(BadScenarioTest, StopsAtTheLineWithNoCommands) {
  const BadScenarioCase& c = GetParam();
  // The first line sets the time that TimeBackwards falls behind: 0.4 after 0.5. Building the
  // script from std::string carries an embedded NUL through to the parser.
  const ScenarioParse p = parseScenario("0.5 tap 10 10\n" + c.text + "\n3 quit\n");
  EXPECT_FALSE(p.ok());
  EXPECT_TRUE(p.commands.empty());
  // rfind with position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(p.error.rfind("line 2: ", 0), 0u) << p.error;
  EXPECT_NE(p.error.find(c.why), std::string::npos) << p.error;
}

// The s suffix keeps the bytes after \0. As a plain literal, "1 tap 1\0junk 2" would shrink to "1
// tap 1" and test something else. 1e39 fits a double but not a float, whose largest value is about
// 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadScenarioTest,
    ::testing::Values(BadScenarioCase{"NulInTime", "1\0junk quit"s, "NUL"},
                      BadScenarioCase{"NulInCoordinate", "1 tap 1\0junk 2"s, "NUL"},
                      BadScenarioCase{"NulInPath", "1 dump out.json\0.png"s, "NUL"},
                      BadScenarioCase{"NulInComment", "1 back # \0"s, "NUL"},
                      BadScenarioCase{"TimeBackwards", "0.4 back", "before 0.5 on line 1"},
                      BadScenarioCase{"CoordinatePastFloat", "1 tap 1e39 10", "finite"},
                      BadScenarioCase{"CoordinateBelowFloat", "1 move 10 -1e39", "finite"},
                      BadScenarioCase{"CoordinateInfinite", "1 down inf 10", "finite"},
                      BadScenarioCase{"CoordinateNan", "1 up 10 nan", "finite"},
                      BadScenarioCase{"CoordinateHuge", "1 tap 1e300 10", "finite"},
                      BadScenarioCase{"DragWithoutDuration", "1 drag 10 10 20 20", "X1 Y1 X2 Y2 SECONDS"},
                      BadScenarioCase{"DragExtraArgument", "1 drag 10 10 20 20 1 2", "X1 Y1 X2 Y2 SECONDS"},
                      BadScenarioCase{"DragEndNotANumber", "1 drag 10 10 x 20 1", "finite"},
                      BadScenarioCase{"DragEndInfinite", "1 drag 10 10 20 inf 1", "finite"},
                      BadScenarioCase{"DragNoTime", "1 drag 10 10 20 20 0", "above 0"},
                      BadScenarioCase{"DragNegativeTime", "1 drag 10 10 20 20 -1", "above 0"},
                      BadScenarioCase{"DragTimeNotANumber", "1 drag 10 10 20 20 1s", "above 0"},
                      BadScenarioCase{"DragTimeInfinite", "1 drag 10 10 20 20 inf", "above 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// What is still accepted at the edges: equal times, the largest floats, negatives.
TEST(Scenario, AcceptsEqualTimesAndEveryFiniteFloatCoordinate) {
  // As a float, 3.4028234e38 rounds to the largest finite value. The move and the up share time 1
  // with the tap, so equal times are covered too.
  const ScenarioParse p = parseScenario("1 tap 3.4028234e38 -3.4028234e38\n1 move -5 0\n1 up 0 0\n");
  ASSERT_TRUE(p.ok()) << p.error;
  ASSERT_EQ(p.commands.size(), 3u);
  EXPECT_FLOAT_EQ(p.commands[0].x, 3.4028234e38f);
  EXPECT_FLOAT_EQ(p.commands[0].y, -3.4028234e38f);
  EXPECT_EQ(p.commands[1].x, -5);
  EXPECT_EQ(p.commands[2].time, 1);
}

TEST(Scenario, ADragKeepsBothEndsAndItsDuration) {
  // The numbers here are exact in binary, so the checks below can compare with EXPECT_EQ.
  const ScenarioParse p = parseScenario("2.5 drag 1200 300.5 -4 60 0.75 # pan\n");
  ASSERT_TRUE(p.ok()) << p.error;
  ASSERT_EQ(p.commands.size(), 1u);
  const ScenarioCommand& c = p.commands[0];
  EXPECT_EQ(c.kind, ScenarioCommand::Kind::Drag);
  EXPECT_EQ(c.time, 2.5);
  EXPECT_EQ(c.x, 1200);
  EXPECT_EQ(c.y, 300.5f);
  EXPECT_EQ(c.x2, -4);
  EXPECT_EQ(c.y2, 60);
  EXPECT_EQ(c.seconds, 0.75);
}

}  // namespace
}  // namespace reef
