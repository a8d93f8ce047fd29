// Wallet arithmetic, experience and level-up, and the rocket gauge.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/RecordingPrefStore.h"

#include "engine/render/Ui.h"
#include "game/fish/Swim.h"
#include "support/PlayScene.h"

using testing_support::PlayWorld;

// Drives gold, experience and the rocket gauge through kills and charges, then compares the stored
// values with the labels and bars that show them. Most tests write the preference store directly
// and then call CallTextEff, because the wallet works from what is stored at the moment of the
// call. The commit tests first move the engine onto a recording store, so that the grouping and
// order of the writes can be checked. The last test goes the other way round: it fills a store
// with bad values and loads the arena on it.
TEST(Wallet, EmptyStoreShowsTwoHundredAndArithmeticHasNoFloor) {
  PlayWorld w;
  EXPECT_EQ(w.wallet->TextGold->text, "200");
  w.wallet->PushGold(5);
  EXPECT_EQ(w.store.getInt("gold", -999), 205);
  EXPECT_EQ(w.wallet->TextGold->text, "205");
  w.store.setInt("gold", 2);
  // The charge starts from the stored 2, not from the 205 still on the label: 2 - 3 = -1, which is
  // stored and shown without being held at zero.
  w.wallet->MinusGold(3);
  EXPECT_EQ(w.store.getInt("gold", 0), -1);
  EXPECT_EQ(w.wallet->TextGold->text, "-1");
}

TEST(Wallet, ZeroGoldKillStillMakesAScoreTextAndChangesNothingElse) {
  PlayWorld w;
  // Read beforehand so that the check does not depend on how full the gauge is at the start.
  const float rocketBefore = w.wallet->RocketImg->fillAmount();
  w.wallet->CallTextEff({0, 0, 0}, 0);
  EXPECT_FLOAT_EQ(w.store.getFloat("EXP", -1), 0.0f);
  EXPECT_FLOAT_EQ(w.wallet->RocketImg->fillAmount(), rocketBefore);
  eng::GameObject* text = w.engine.find("TextScore(Clone)");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getComponent<eng::UiText>()->text, "+0");
}

TEST(Wallet, LevelUpAtThresholdLosesTheRestAndLeavesTheBarFull) {
  struct Case {
    int gold;
  } cases[] = {{10}, {100}};
  // With 940 stored, 10 gold gives 950 and already levels up, while 100 gives 1040. Both must end
  // at zero experience, so the 90 that 1040 has over 950 is not carried into level 2.
  for (const auto& c : cases) {
    PlayWorld w;
    w.store.setInt("level", 1);
    w.store.setFloat("EXP", 940);
    w.wallet->CallTextEff({0, 0, 0}, c.gold);
    EXPECT_EQ(w.store.getInt("level", 0), 2) << c.gold;
    EXPECT_FLOAT_EQ(w.store.getFloat("EXP", -1), 0.0f) << "experience beyond the threshold is lost";
    EXPECT_EQ(w.wallet->TextLevel->text, "2");
    EXPECT_FLOAT_EQ(w.wallet->EXPbar->fillAmount(), 1.0f) << "the bar is not redrawn until the next kill";
    EXPECT_FALSE(w.engine.find("Normal")) << "the bonus sweep started";
    // Level 2 needs 1450, and experience restarted from zero, so 29 gold redraws the bar at 29 /
    // 1450 = 0.02.
    w.wallet->CallTextEff({0, 0, 0}, 29);
    EXPECT_FLOAT_EQ(w.wallet->EXPbar->fillAmount(), 29.0f / 1450.0f);
  }
  EXPECT_FLOAT_EQ(reef::UiTextSpawmControl::threshold(3), 1950.0f);
}

// A kill adds its gold divided by 1000 to the gauge. Fifty kills of 20 would make exactly 1 on
// paper, but the rounded float sums stay just below it, so the 51st kill arms the rocket; 50 gold
// gets there in 20. The 1500 case overshoots and must still leave an empty gauge.
TEST(Wallet, RocketGaugeFillsInSinglePrecision) {
  struct Case {
    int gold;
    int killThatArms;
  } cases[] = {{20, 51}, {50, 20}, {1000, 1}, {1500, 1}};
  for (const auto& c : cases) {
    PlayWorld w;
    w.store.setInt("level", 99);  // keep the level-up out of the way
    int armedAt = 0;
    // Stops at the first kill that arms the rocket. If none does within 60, armedAt stays 0 and
    // the comparison fails instead of the loop running on.
    for (int k = 1; k <= 60 && !armedAt; ++k) {
      w.wallet->CallTextEff({0, 0, 0}, c.gold);
      if (!w.gun->_checkfire) armedAt = k;  // ChangtoRocket started the shrink
    }
    EXPECT_EQ(armedAt, c.killThatArms) << c.gold;
    EXPECT_FLOAT_EQ(w.wallet->RocketImg->fillAmount(), 0.0f) << "nothing carried over";
  }
}

namespace {
// Stands in for the wave: records, when the sweep creates it, whether the
// cannon had already started arming its rocket.
class SweepProbe final : public eng::Behaviour<SweepProbe> {
public:
  // Static because the sweep makes the probe from a template, which leaves the test without a
  // pointer to the instance.
  static int created;
  static bool rocketArmingAtSweep;
  void onCreate() override {
    ++created;
    rocketArmingAtSweep = reef::GunControl::Instance && !reef::GunControl::Instance->_checkfire;
  }
};
int SweepProbe::created = 0;
bool SweepProbe::rocketArmingAtSweep = false;
}  // namespace

TEST(Wallet, OneKillThatArmsTheRocketAndLevelsUpArmsFirst) {
  PlayWorld w;
  eng::GameObject& probe = w.engine.createTemplate("ProbeWave");
  probe.addComponent<SweepProbe>();
  w.manager->wave = probe.handle();
  // Cleared after the template is built and right before the kill, so that only what the kill
  // creates is counted.
  SweepProbe::created = 0;
  SweepProbe::rocketArmingAtSweep = false;
  // Both limits are put within reach of one 20 gold kill: 940 + 20 passes the level-up threshold,
  // and 0.99 + 0.02 fills the gauge.
  w.store.setFloat("EXP", 940);
  w.wallet->RocketImg->setFillAmount(0.99f);
  w.wallet->CallTextEff({0, 0, 0}, 20);
  EXPECT_EQ(SweepProbe::created, 1);
  EXPECT_TRUE(SweepProbe::rocketArmingAtSweep);
  EXPECT_EQ(w.store.getInt("level", 0), 2);
}

namespace {
// Hands the engine its own store back however the test ends.
struct RestorePrefs {
  PlayWorld& w;
  // Declare the guard after the replacement store. Locals are destroyed in reverse order, so the
  // engine gets its own store back while both stores and the world still exist.
  ~RestorePrefs() { w.engine.setPrefs(&w.store); }
};
// Moves the world onto a recording store holding the same values.
testing_support::RecordingPrefStore& record(PlayWorld& w, testing_support::RecordingPrefStore& rec) {
  for (const eng::PrefEntry& e : w.store.entries()) {
    if (e.kind == eng::PrefKind::Int) rec.setInt(e.key, std::get<int>(e.value));
    if (e.kind == eng::PrefKind::Float) rec.setFloat(e.key, std::get<float>(e.value));
    if (e.kind == eng::PrefKind::String) rec.setString(e.key, std::get<std::string>(e.value));
  }
  // The copying above is itself recorded, so it is dropped before the engine starts using the
  // store.
  rec.commits.clear();
  w.engine.setPrefs(&rec);
  return rec;
}
}  // namespace

TEST(WalletCommits, EveryKillIsOneCommitAndALevelUpArrivesWhole) {
  struct Case {
    const char* what;
    float expBefore;
    int gold;
    // Keys in the order they were written, repeats included. A level-up writes EXP twice, once
    // before the level and once after it, within the same commit.
    std::vector<std::string> keys;
  } cases[] = {
      {"plain kill", 0, 20, {"gold", "EXP"}},
      {"level-up", 940, 20, {"gold", "EXP", "level", "EXP"}},
  };
  for (const auto& c : cases) {
    PlayWorld w;
    testing_support::RecordingPrefStore rec;
    RestorePrefs restore{w};
    record(w, rec);
    rec.setFloat("EXP", c.expBefore);
    // Setting up the experience is recorded too and would otherwise count as a commit of the kill.
    rec.commits.clear();
    w.wallet->CallTextEff({0, 0, 0}, c.gold);
    ASSERT_EQ(rec.commits.size(), 1u) << c.what;
    EXPECT_EQ(rec.commits[0], c.keys) << c.what;
    EXPECT_EQ(rec.depth(), 0);
    EXPECT_EQ(rec.unbalancedEnds(), 0);
    EXPECT_EQ(rec.getInt("gold", 0), 200 + c.gold) << c.what;
    // The score text lands and is gone: no further commit.
    w.seconds(1.0);
    EXPECT_EQ(rec.commits.size(), 1u) << c.what;
  }
}

TEST(WalletCommits, AKillOnScreenPaysInTheFrameItDies) {
  PlayWorld w;
  testing_support::RecordingPrefStore rec;
  RestorePrefs restore{w};
  record(w, rec);
  reef::FishControl& f = w.placeFish(3, {1, 0, 0}, 1, 25);
  w.step(2);
  rec.commits.clear();
  eng::GameObject& net = w.engine.createObject("n");
  f.hitDame(5, net.handle());
  // No frame is stepped between the hit and this check, so the 25 gold must reach the store inside
  // hitDame: 200 + 25 = 225.
  EXPECT_EQ(rec.getInt("gold", 0), 225) << "in the store before the score text moves";
  ASSERT_EQ(rec.commits.size(), 1u);
}

TEST(WalletSaturation, PayoutsAndChargesStopAtTheIntLimits) {
  struct Case {
    // The wanted total is stored + kill x multiplier, held at the int limit. In the third case the
    // product alone is already too large for an int, so limiting just the final sum would not be
    // enough; the last case, 100 + 20 x 3 = 160, shows normal payouts unchanged.
    int stored, kill, multiplier, want;
  } cases[] = {
      {std::numeric_limits<int>::max() - 5, 20, 1, std::numeric_limits<int>::max()},
      {std::numeric_limits<int>::max(), 1, 3, std::numeric_limits<int>::max()},
      {100, std::numeric_limits<int>::max(), 3, std::numeric_limits<int>::max()},
      {100, 20, 3, 160},
  };
  for (const auto& c : cases) {
    PlayWorld w;
    w.store.setInt("level", 99);
    w.store.setInt("gold", c.stored);
    reef::GunControl::BonusCoin = c.multiplier;
    w.wallet->CallTextEff({0, 0, 0}, c.kill);
    // The multiplier is static and outlives this world, so it is put back before the next case or
    // test reads it.
    reef::GunControl::BonusCoin = 1;
    EXPECT_EQ(w.gold(), c.want) << c.stored << " + " << c.kill << " x " << c.multiplier;
    EXPECT_EQ(w.wallet->TextGold->text, std::to_string(c.want));
  }
  PlayWorld w;
  // Taking 9 from one above the minimum would land 8 below it; the charge has to stop at the
  // minimum instead of wrapping to a large positive value.
  w.store.setInt("gold", std::numeric_limits<int>::min() + 1);
  w.wallet->MinusGold(9);
  EXPECT_EQ(w.gold(), std::numeric_limits<int>::min());
  // Both values sit at the top of their types: the payout must not push experience to infinity,
  // nor a level-up wrap the level to a negative number.
  w.store.setFloat("EXP", std::numeric_limits<float>::max());
  w.store.setInt("level", std::numeric_limits<int>::max());
  w.wallet->CallTextEff({0, 0, 0}, std::numeric_limits<int>::max());
  EXPECT_TRUE(std::isfinite(w.store.getFloat("EXP", 0)));
  EXPECT_GE(w.store.getInt("level", 0), 1);
}

TEST(WalletStartUp, BadStoredValuesAreRepairedBeforeTheArenaUsesThem) {
  struct Case {
    const char* key;
    bool isFloat;
    // Only one of i and f is used, chosen by isFloat.
    int i;
    float f;
    const char* goldLabel;
    const char* levelLabel;
  } cases[] = {
      {"level", false, -3, 0, "200", "1"},
      {"level", false, std::numeric_limits<int>::min(), 0, "200", "1"},
      {"level", false, std::numeric_limits<int>::max(), 0, "200", "1000000"},
      {"gold", false, -50, 0, "0", "1"},
      {"EXP", true, 0, std::numeric_limits<float>::quiet_NaN(), "200", "1"},
      {"EXP", true, 0, -std::numeric_limits<float>::infinity(), "200", "1"},
      {"itemnt", false, -7, 0, "200", "1"},
  };
  for (const auto& c : cases) {
    // Declared before the world and the guard so that it outlives them both.
    eng::MemoryPrefStore store;
    if (c.isFloat) store.setFloat(c.key, c.f);
    else store.setInt(c.key, c.i);
    eng::LogCapture log;
    PlayWorld w;
    RestorePrefs restore{w};
    // PlayWorld has already opened the arena on its own store, so the scene is loaded again after
    // the swap. From here the wallet is reached through Instance, since w.wallet was obtained
    // before the reload.
    w.engine.setPrefs(&store);
    w.engine.loadSceneNow("Play");  // the arena opens on the bad save
    w.step(2);
    ASSERT_NE(reef::UiTextSpawmControl::Instance, nullptr) << c.key;
    EXPECT_EQ(reef::UiTextSpawmControl::Instance->TextGold->text, c.goldLabel) << c.key;
    EXPECT_EQ(reef::UiTextSpawmControl::Instance->TextLevel->text, c.levelLabel) << c.key;
    EXPECT_EQ(log.errors().size(), 1u) << c.key << ": the correction is logged once";
    // One kill after the repair: a NaN or infinity left in the store would survive the addition
    // and show up here.
    reef::UiTextSpawmControl::Instance->CallTextEff({0, 0, 0}, 10);
    EXPECT_TRUE(std::isfinite(store.getFloat("EXP", 0))) << c.key;
    EXPECT_GE(store.getInt("level", 1), 1) << c.key;
  }
}
