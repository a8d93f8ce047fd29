// The arena's stored counters as untrusted input, and the saturating
// arithmetic on stored counts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "game/persistence/ArenaSave.h"
#include "game/persistence/Saturating.h"

namespace {
// The extreme int values, which a stored counter may hold and at which plain int arithmetic would
// overflow.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
constexpr float kInf = std::numeric_limits<float>::infinity();
// NaN fails every ordered comparison, so a simple test for below the minimum or above the maximum
// lets it through; it needs a check of its own.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
}  // namespace

// The cases sit on both sides of the limits. 4294967 * 500 is 2147483500 and still fits, while
// 4294968 * 500 would be 2147484000 and is held at the maximum. 0 - kMin has no int result and
// also gives the maximum, whereas kMax + kMin is simply -1 and must not be clamped.
TEST(Saturating, IntArithmeticStopsAtTheLimits) {
  struct Case {
    char op;
    int a, b, want;
  } cases[] = {
      {'+', 2, 3, 5},          {'+', kMax, 1, kMax},     {'+', kMax - 10, 500, kMax}, {'+', kMin, -1, kMin},
      {'+', kMax, kMin, -1},   {'-', 2, 3, -1},          {'-', kMin, 1, kMin},        {'-', 0, kMin, kMax},
      {'-', kMax, -1, kMax},   {'*', 7, 500, 3500},      {'*', kMax, 2, kMax},        {'*', -3, kMax, kMin},
      {'*', kMin, -1, kMax},   {'*', 4294967, 500, 2147483500}, {'*', 4294968, 500, kMax}, {'*', 0, kMin, 0},
  };
  for (const auto& c : cases) {
    const int got = c.op == '+' ? reef::sat::add(c.a, c.b) : c.op == '-' ? reef::sat::sub(c.a, c.b) : reef::sat::mul(c.a, c.b);
    EXPECT_EQ(got, c.want) << c.a << " " << c.op << " " << c.b;
  }
}

// The largest float added to itself would become infinity; the sum is held at the largest finite
// value instead, and likewise at the negative end.
TEST(Saturating, FloatSumsStayFinite) {
  EXPECT_FLOAT_EQ(reef::sat::add(940.0f, 10.0f), 950.0f);
  EXPECT_EQ(reef::sat::add(std::numeric_limits<float>::max(), std::numeric_limits<float>::max()),
            std::numeric_limits<float>::max());
  EXPECT_EQ(reef::sat::add(std::numeric_limits<float>::lowest(), -std::numeric_limits<float>::max()),
            std::numeric_limits<float>::lowest());
}

// The threshold is level * 500 + 450, so level 1 gives 950 and level 3 gives 1950. The largest
// allowed level still gives the exact product; only a level far beyond it runs into the int limit.
TEST(ArenaSave, ThresholdHoldsAtTheIntLimit) {
  EXPECT_EQ(reef::arena::thresholdOf(1), 950);
  EXPECT_EQ(reef::arena::thresholdOf(3), 1950);
  EXPECT_EQ(reef::arena::thresholdOf(reef::arena::kMaxLevel), reef::arena::kMaxLevel * 500 + 450);
  EXPECT_EQ(reef::arena::thresholdOf(kMax), kMax);
}

// Each row stores one bad counter in a new store, so a repair count of 1 and a single error line
// must both come from that key. Levels go to 1 or kMaxLevel, negative gold and items to 0, and EXP
// that is negative or not finite to 0.
TEST(ArenaSave, RepairBringsEveryBadStoredCounterIntoRangeAndLogsItOnce) {
  // isFloat picks which pair of bad and good values a row uses; the other pair is only filler.
  struct Case {
    const char* key;
    bool isFloat;
    int badInt;
    float badFloat;
    int goodInt;
    float goodFloat;
  } cases[] = {
      {"level", false, -3, 0, 1, 0},
      {"level", false, 0, 0, 1, 0},
      {"level", false, kMin, 0, 1, 0},
      {"level", false, kMax, 0, reef::arena::kMaxLevel, 0},
      {"gold", false, -1, 0, 0, 0},
      {"gold", false, kMin, 0, 0, 0},
      {"itemx2", false, -5, 0, 0, 0},
      {"itembom", false, kMin, 0, 0, 0},
      {"EXP", true, 0, kNaN, 0, 0.0f},
      {"EXP", true, 0, kInf, 0, 0.0f},
      {"EXP", true, 0, -kInf, 0, 0.0f},
      {"EXP", true, 0, -12.5f, 0, 0.0f},
      {"EXP", true, 0, 1e30f, 0, 950.0f},  // at level 1: no more than the threshold
  };
  for (const auto& c : cases) {
    eng::MemoryPrefStore s;
    if (c.isFloat) s.setFloat(c.key, c.badFloat);
    else s.setInt(c.key, c.badInt);
    // Capturing starts after the bad value is stored, so only lines logged by the repair are
    // counted.
    eng::LogCapture log;
    EXPECT_EQ(reef::arena::repair(s), 1) << c.key;
    // The fallback of -1 tells a repaired 0 from a key that was deleted.
    if (c.isFloat) EXPECT_EQ(s.getFloat(c.key, -1), c.goodFloat) << c.key << " " << c.badFloat;
    else EXPECT_EQ(s.getInt(c.key, -1), c.goodInt) << c.key << " " << c.badInt;
    EXPECT_EQ(log.errors().size(), 1u) << c.key;
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, std::string("Stored ") + c.key)) << c.key;
    // Once repaired, a second start finds nothing to say.
    eng::LogCapture again;
    EXPECT_EQ(reef::arena::repair(s), 0) << c.key;
    EXPECT_TRUE(again.lines().empty()) << c.key;
  }
}

// Repair must not write defaults for keys that are absent, since their readers supply them. Gold
// may be as large as an int allows, and 120.5 EXP is well within the 3950 threshold of level 7.
TEST(ArenaSave, GoodAndMissingValuesAreLeftAlone) {
  eng::MemoryPrefStore s;
  EXPECT_EQ(reef::arena::repair(s), 0);
  EXPECT_TRUE(s.entries().empty()) << "missing keys stay missing";
  s.setInt("level", 7);
  s.setInt("gold", kMax);
  s.setFloat("EXP", 120.5f);
  s.setInt("itemnt", 3);
  s.setString("itemx3", "junk");  // another kind reads as the default: nothing to repair
  EXPECT_EQ(reef::arena::repair(s), 0);
  EXPECT_EQ(s.getInt("level", 0), 7);
  EXPECT_EQ(s.getInt("gold", 0), kMax);
  EXPECT_FLOAT_EQ(s.getFloat("EXP", 0), 120.5f);
  EXPECT_EQ(s.getInt("itemnt", 0), 3);
}

// No repair has run here, so the readers must apply the ranges by themselves. Infinite EXP reads
// as 0, unlike a huge finite value, which repair cuts down to the threshold.
TEST(ArenaSave, ReadersNeverHandOutAValueOutOfRange) {
  eng::MemoryPrefStore s;
  s.setInt("level", -3);
  s.setInt("gold", -40);
  s.setFloat("EXP", kNaN);
  EXPECT_EQ(reef::arena::level(s), 1);
  EXPECT_EQ(reef::arena::gold(s), 0);
  EXPECT_EQ(reef::arena::exp(s), 0.0f);
  s.setInt("level", kMax);
  s.setFloat("EXP", kInf);
  EXPECT_EQ(reef::arena::level(s), reef::arena::kMaxLevel);
  EXPECT_EQ(reef::arena::exp(s), 0.0f);
}
