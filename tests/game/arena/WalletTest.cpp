// Wallet arithmetic, experience and level-up, and the rocket gauge.
#include <gtest/gtest.h>

#include "engine/render/Ui.h"
#include "game/fish/Swim.h"
#include "support/PlayScene.h"

using testing_support::PlayWorld;

TEST(Wallet, EmptyStoreShowsTwoHundredAndArithmeticHasNoFloor) {
  PlayWorld w;
  EXPECT_EQ(w.wallet->TextGold->text, "200");
  w.wallet->PushGold(5);
  EXPECT_EQ(w.store.getInt("gold", -999), 205);
  EXPECT_EQ(w.wallet->TextGold->text, "205");
  w.store.setInt("gold", 2);
  w.wallet->MinusGold(3);
  EXPECT_EQ(w.store.getInt("gold", 0), -1);
  EXPECT_EQ(w.wallet->TextGold->text, "-1");
}

TEST(Wallet, ZeroGoldKillStillMakesAScoreTextAndChangesNothingElse) {
  PlayWorld w;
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
    w.wallet->CallTextEff({0, 0, 0}, 29);
    EXPECT_FLOAT_EQ(w.wallet->EXPbar->fillAmount(), 29.0f / 1450.0f);
  }
  EXPECT_FLOAT_EQ(reef::UiTextSpawmControl::threshold(3), 1950.0f);
}

TEST(Wallet, RocketGaugeFillsInSinglePrecision) {
  struct Case {
    int gold;
    int killThatArms;
  } cases[] = {{20, 51}, {50, 20}, {1000, 1}, {1500, 1}};
  for (const auto& c : cases) {
    PlayWorld w;
    w.store.setInt("level", 99);  // keep the level-up out of the way
    int armedAt = 0;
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
  SweepProbe::created = 0;
  SweepProbe::rocketArmingAtSweep = false;
  w.store.setFloat("EXP", 940);
  w.wallet->RocketImg->setFillAmount(0.99f);
  w.wallet->CallTextEff({0, 0, 0}, 20);
  EXPECT_EQ(SweepProbe::created, 1);
  EXPECT_TRUE(SweepProbe::rocketArmingAtSweep);
  EXPECT_EQ(w.store.getInt("level", 0), 2);
}
