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
  const ScenarioParse p = parseScenario("0.5 tap 10 10\n" + c.text + "\n3 quit\n");
  EXPECT_FALSE(p.ok());
  EXPECT_TRUE(p.commands.empty());
  EXPECT_EQ(p.error.rfind("line 2: ", 0), 0u) << p.error;
  EXPECT_NE(p.error.find(c.why), std::string::npos) << p.error;
}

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
                      BadScenarioCase{"CoordinateHuge", "1 tap 1e300 10", "finite"}),
    [](const auto& info) { return std::string(info.param.name); });

// What is still accepted at the edges: equal times, the largest floats, negatives.
TEST(Scenario, AcceptsEqualTimesAndEveryFiniteFloatCoordinate) {
  const ScenarioParse p = parseScenario("1 tap 3.4028234e38 -3.4028234e38\n1 move -5 0\n1 up 0 0\n");
  ASSERT_TRUE(p.ok()) << p.error;
  ASSERT_EQ(p.commands.size(), 3u);
  EXPECT_FLOAT_EQ(p.commands[0].x, 3.4028234e38f);
  EXPECT_FLOAT_EQ(p.commands[0].y, -3.4028234e38f);
  EXPECT_EQ(p.commands[1].x, -5);
  EXPECT_EQ(p.commands[2].time, 1);
}

}  // namespace
}  // namespace reef
