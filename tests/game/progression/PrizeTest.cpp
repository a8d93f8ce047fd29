// The prize panel's component: the prize ranges by play count, Double once,
// Save paying both balances in one commit and saving, held at the int limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Ui.h"
#include "game/persistence/PrefKeys.h"
#include "game/progression/Prize.h"
#include "support/RecordingPrefStore.h"

namespace {

// Counts explicit saves on top of the recording store.
class SavingStore final : public eng::PrefStore {
public:
  int getInt(std::string_view k, int d = 0) const override { return inner.getInt(k, d); }
  float getFloat(std::string_view k, float d = 0.0f) const override { return inner.getFloat(k, d); }
  std::string getString(std::string_view k, std::string_view d = "") const override { return inner.getString(k, d); }
  void setInt(std::string_view k, int v) override { inner.setInt(k, v); }
  void setFloat(std::string_view k, float v) override { inner.setFloat(k, v); }
  void setString(std::string_view k, std::string_view v) override { inner.setString(k, v); }
  bool hasKey(std::string_view k) const override { return inner.hasKey(k); }
  void deleteKey(std::string_view k) override { inner.deleteKey(k); }
  void deleteAll() override { inner.deleteAll(); }
  // Only counted, not passed on to inner. The number of commits at this moment is kept so that a
  // test can tell whether the payment was already committed when the save came.
  void save() override {
    ++saves;
    commitsAtSave = static_cast<int>(inner.commits.size());
  }
  std::vector<eng::PrefEntry> entries() const override { return inner.entries(); }
  // Batches must reach inner too, as PrizeSave checks there that both balances land in one commit.
  void beginBatch() override { inner.beginBatch(); }
  void endBatch() override { inner.endBatch(); }

  testing_support::RecordingPrefStore inner;
  int saves = 0;
  // Stays -1 until the first save, since 0 would mean a save before any commit.
  int commitsAtSave = -1;
};

struct PrizeWorld {
  SavingStore store;
  eng::Engine engine;
  explicit PrizeWorld(std::optional<int> playTime, std::uint64_t seed = 1) {
    engine.setPrefs(&store);
    // Seed and play count are in place before a Prize exists, so both can shape its draw.
    engine.random().setSeed(seed);
    if (playTime) reef::keys::PlayTime.set(store, *playTime);
  }
  // Runs one frame so that the prizes are drawn before the caller sees them; tests that want fixed
  // amounts overwrite goldprize and soulprize afterwards.
  reef::Prize& open() {
    reef::Prize& p = engine.createObject("Prize").addComponent<reef::Prize>();
    engine.step(1.0f / 60.0f);
    return p;
  }
};

struct RangeCase {
  const char* name;
  std::optional<int> playTime;  // nothing: no "PlayTime" stored
  int moneyLow, moneyHigh;      // drawn from [low, high)
  int soulLow, soulHigh;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class PrizeRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(PrizeRanges, DrawWithinTheBoundsAndReachBothEnds) {
  const RangeCase& c = GetParam();
  int moneyMin = INT_MAX, moneyMax = INT_MIN, soulMin = INT_MAX, soulMax = INT_MIN;
  // Each seed gets a fresh world and one opening. The seeds are fixed, so every run repeats the
  // same 400 worlds.
  for (std::uint64_t seed = 1; seed <= 400; ++seed) {
    PrizeWorld w(c.playTime, seed);
    const reef::Prize& p = w.open();
    moneyMin = std::min(moneyMin, p.goldprize);
    moneyMax = std::max(moneyMax, p.goldprize);
    soulMin = std::min(soulMin, p.soulprize);
    soulMax = std::max(soulMax, p.soulprize);
  }
  EXPECT_GE(moneyMin, c.moneyLow);
  // An empty range such as [0, 0) would make this bound impossible, so it is widened to low + 1:
  // with a play count of 0 the prize must be exactly 0.
  EXPECT_LT(moneyMax, std::max(c.moneyHigh, c.moneyLow + 1));
  EXPECT_GE(soulMin, c.soulLow);
  EXPECT_LT(soulMax, std::max(c.soulHigh, c.soulLow + 1));
  // Spread over the whole range, not a corner of it.
  const int moneySlack = std::max(1, (c.moneyHigh - c.moneyLow) / 20);
  // One twentieth of the range, at least 1. For money in [10, 500) the slack is 24, so the least
  // draw must be at most 34 and the largest at least 475; for souls in [10, 50) it is 2, giving 12
  // and 47.
  const int soulSlack = std::max(1, (c.soulHigh - c.soulLow) / 20);
  EXPECT_LE(moneyMin, c.moneyLow + moneySlack);
  // For the empty range the formula gives 0 - 1 - 1 = -2; taking the low bound instead keeps the
  // demand at 0.
  EXPECT_GE(moneyMax, std::max(c.moneyLow, c.moneyHigh - 1 - moneySlack));
  EXPECT_LE(soulMin, c.soulLow + soulSlack);
  EXPECT_GE(soulMax, std::max(c.soulLow, c.soulHigh - 1 - soulSlack));
}

// The bounds grow with the play count n: money in [10n, 500n), souls in [10n, 50n), so 2 gives
// [20, 1000) and [20, 100). A negative count acts as 0 and a huge one as kMaxPlayCount.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrizeRanges,
    ::testing::Values(RangeCase{"no_play_count_reads_as_one", std::nullopt, 10, 500, 10, 50},
                      RangeCase{"play_count_zero_gives_nothing", 0, 0, 0, 0, 0},
                      RangeCase{"play_count_one", 1, 10, 500, 10, 50},
                      RangeCase{"play_count_two", 2, 20, 1000, 20, 100},
                      RangeCase{"negative_count_counts_as_zero", -3, 0, 0, 0, 0},
                      RangeCase{"huge_count_held_in_range", INT_MAX, 10 * reef::Prize::kMaxPlayCount,
                                500 * reef::Prize::kMaxPlayCount, 10 * reef::Prize::kMaxPlayCount,
                                50 * reef::Prize::kMaxPlayCount}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Prize, LabelsShowThePrizesEveryFrame) {
  PrizeWorld w(2);
  auto& money = w.engine.createObject("goldnumber").addComponent<eng::UiText>();
  auto& soul = w.engine.createObject("soulnumber").addComponent<eng::UiText>();
  // Built by hand instead of with open(), so that the labels are attached before the first frame.
  reef::Prize& p = w.engine.createObject("Prize").addComponent<reef::Prize>();
  p.goldnumber = money.refAs<eng::UiText>();
  p.soulnumber = soul.refAs<eng::UiText>();
  w.engine.step(1.0f / 60.0f);
  EXPECT_EQ(money.text, std::to_string(p.goldprize));
  EXPECT_EQ(soul.text, std::to_string(p.soulprize));
  p.Double();
  w.engine.step(1.0f / 60.0f);
  EXPECT_EQ(money.text, std::to_string(p.goldprize));
  EXPECT_EQ(soul.text, std::to_string(p.soulprize));
}

TEST(Prize, DoubleDoublesOnceOnly) {
  PrizeWorld w(std::nullopt);
  reef::Prize& p = w.open();
  const int money = p.goldprize, soul = p.soulprize;
  // Zero doubled is still zero, which would prove nothing; the absent play count reads as one, so
  // at least 10 is expected.
  ASSERT_GT(money, 0);
  EXPECT_FALSE(p.doubletime);
  p.Double();
  EXPECT_EQ(p.goldprize, 2 * money);
  EXPECT_EQ(p.soulprize, 2 * soul);
  EXPECT_TRUE(p.doubletime);
  p.Double();
  EXPECT_EQ(p.goldprize, 2 * money);
  EXPECT_EQ(p.soulprize, 2 * soul);
}

TEST(Prize, DoubleOfTheLargestPrizeHoldsAtTheIntLimit) {
  PrizeWorld w(std::nullopt);
  reef::Prize& p = w.open();
  p.goldprize = INT_MAX - 3;
  // With a 32-bit int this is 1073741824, the smallest value whose double, 2147483648, no longer
  // fits: one past the limit.
  p.soulprize = INT_MAX / 2 + 1;
  p.Double();
  EXPECT_EQ(p.goldprize, INT_MAX);
  EXPECT_EQ(p.soulprize, INT_MAX);
}

struct SaveCase {
  const char* name;
  std::optional<int> money, soul;  // stored before; nothing: absent (reads 0)
  int goldprize, soulprize;
  int moneyAfter, soulAfter;
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class PrizeSave : public ::testing::TestWithParam<SaveCase> {};

TEST_P(PrizeSave, AddsBothInOneCommitThenSaves) {
  const SaveCase& c = GetParam();
  PrizeWorld w(std::nullopt);
  if (c.money) reef::keys::MONEY.set(w.store, *c.money);
  if (c.soul) reef::keys::SOUL.set(w.store, *c.soul);
  reef::Prize& p = w.open();
  p.goldprize = c.goldprize;
  p.soulprize = c.soulprize;
  // The setup above may have committed already, so the test counts from here and expects exactly
  // one more.
  const std::size_t before = w.store.inner.commits.size();
  p.Save();
  EXPECT_EQ(reef::keys::MONEY.get(w.store), c.moneyAfter);
  EXPECT_EQ(reef::keys::SOUL.get(w.store), c.soulAfter);
  ASSERT_EQ(w.store.inner.commits.size(), before + 1);
  EXPECT_EQ(w.store.inner.commits.back(), (testing_support::RecordingPrefStore::Commit{"MONEY", "SOUL"}));
  EXPECT_EQ(w.store.saves, 1);
  EXPECT_EQ(w.store.commitsAtSave, static_cast<int>(before + 1)) << "saved after the payment";
}

// Each balance is limited on its own: INT_MAX - 10 plus 499 stops at INT_MAX while the souls still
// rise from 0 to 49. Zero prizes change no balance but must still make the commit.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrizeSave,
    ::testing::Values(SaveCase{"empty_balances", std::nullopt, std::nullopt, 123, 45, 123, 45},
                      SaveCase{"adds_to_balances", 1000, 7, 20, 99, 1020, 106},
                      SaveCase{"zero_prizes_still_written", 5, 6, 0, 0, 5, 6},
                      SaveCase{"money_held_at_the_limit", INT_MAX - 10, 0, 499, 49, INT_MAX, 49},
                      SaveCase{"soul_held_at_the_limit", 0, INT_MAX, 10, 10, 10, INT_MAX},
                      SaveCase{"negative_balance_rises", -500, -5, 100, 10, -400, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Prize, EverySavePaysAgain) {
  PrizeWorld w(std::nullopt);
  reef::Prize& p = w.open();
  p.Save();
  p.Save();
  // goldprize is read after both saves, so this also checks that Save leaves the prize as it was:
  // a prize of 120 ends as a balance of 240.
  EXPECT_EQ(reef::keys::MONEY.get(w.store), 2 * p.goldprize);
  EXPECT_EQ(reef::keys::SOUL.get(w.store), 2 * p.soulprize);
  EXPECT_EQ(w.store.saves, 2);
}

}  // namespace
