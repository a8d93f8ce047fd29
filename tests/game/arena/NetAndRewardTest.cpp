// Bullet flight, the net's 0.1 s of harm, score texts and coin bursts.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Ui.h"
#include "game/arena/BulletControl.h"
#include "game/arena/effScoreTextControl.h"
#include "support/PlayScene.h"

using testing_support::PlayWorld;

namespace {
// Null while no net is open, which is what lets a test poll for the landing.
eng::GameObject* net(PlayWorld& w) { return w.engine.find("Web(Clone)"); }
}  // namespace

// Three time limits are checked on one net: it harms on opening, has stopped harming after 0.1 s,
// and is gone after 0.9 s. The second fish waits 4 units away until it is moved in.
TEST(Net, OpensWhereTheBulletLandsAndHarmsOnlyAtFirstOncePerFish) {
  PlayWorld w;
  reef::FishControl& hit = w.placeFish(12, {1, 1, 0}, 50, 1);
  reef::FishControl& late = w.placeFish(12, {5, 1, 0}, 50, 1);
  w.step(2);
  // The flight of about 0.075 * 4.2 = 0.315 s is some 19 frames at 60 a second. The limit of 40 in
  // the loop below leaves room, and a net that never opens fails the assert instead of hanging the
  // test.
  w.tapAt({1, 1, 0});
  // Fly: 0.075 s a unit over ~4.2 units.
  for (int i = 0; i < 40 && !net(w); ++i) w.step();
  eng::GameObject* n = net(w);
  ASSERT_NE(n, nullptr);
  EXPECT_NEAR(n->transform().position().x, 1, 1e-3);
  EXPECT_NEAR(n->transform().position().y, 1, 1e-3);
  w.step(3);
  EXPECT_EQ(hit._hp, 49) << "one hit from the net, not one per frame";
  // A fish that swims in after 0.1 s is not hurt.
  w.seconds(0.15);
  late.transform().setPosition({1, 1, 0});
  w.step(3);
  EXPECT_EQ(late._hp, 50);
  // Taken while the net still exists, because the raw pointer must not be used once it is
  // destroyed. By the last check about 0.05 + 0.15 + 0.05 + 0.75 = 1.0 s have passed since it
  // opened.
  eng::ObjectHandle hn = n->handle();
  w.seconds(0.75);
  EXPECT_FALSE(hn) << "the net is gone 0.9 s after it opened";
}

// The limit of one hit per fish belongs to each net, not to the fish. Both taps come with no frame
// between them, so the two nets overlap in time, and 50 must still drop to 48.
TEST(Net, TwoShotsOnOneFishBothCount) {
  PlayWorld w;
  reef::FishControl& f = w.placeFish(12, {0, 1, 0}, 50, 1);
  w.step(2);
  w.tapAt({0, 1, 0});
  w.tapAt({0, 1, 0});
  w.seconds(1.0);
  EXPECT_EQ(f._hp, 48);
}

TEST(Net, TapOnTheMuzzleOpensTheNetAtOnce) {
  PlayWorld w;
  eng::Transform& g = w.gun->transform();
  // The muzzle sits half a unit above the gun's position. A tap there leaves almost no distance to
  // fly, so a single step is enough for the net to open.
  const eng::Vec3 muzzle = g.position() + eng::Vec3::up() * 0.5f;
  w.tapAt(muzzle);
  w.step();
  eng::GameObject* n = net(w);
  ASSERT_NE(n, nullptr);
  EXPECT_NEAR(n->transform().position().y, muzzle.y, 0.05);
}

// The multiplier is read once, when the text is created. With 2 at the kill and 1 at the landing,
// 15 * 2 = 30 is paid; with 1 and then 3, only 15. The label leaves out the factor when it is 1.
TEST(ScoreText, KillPaysInItsOwnFrameWithTheMultiplierOfTheKillAndLandingPaysNothing) {
  struct Case {
    int atKill, atLanding;
    const char* label;
    int paid;
  } cases[] = {
      {1, 1, "+15", 15}, {3, 3, "+15x3", 45}, {2, 1, "+15x2", 30}, {1, 3, "+15", 15},
  };
  for (const auto& c : cases) {
    PlayWorld w;
    // BonusCoin is static and outlives the world, so each case puts it back to 1 at its end;
    // otherwise the value would leak into later cases and tests.
    reef::GunControl::BonusCoin = c.atKill;
    w.wallet->CallTextEff({0, 0, 0}, 15);
    EXPECT_EQ(w.gold(), 200 + c.paid) << c.label << ": in the store from the frame of the kill";
    EXPECT_EQ(w.wallet->TextGold->text, std::to_string(200 + c.paid));
    eng::GameObject* t = w.engine.find("TextScore(Clone)");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getComponent<eng::UiText>()->text, c.label);
    reef::GunControl::BonusCoin = c.atLanding;
    w.seconds(0.85);
    EXPECT_EQ(w.engine.find("TextScore(Clone)"), nullptr) << "landed";
    EXPECT_EQ(w.gold(), 200 + c.paid) << c.label << ": the landing adds nothing";
    reef::GunControl::BonusCoin = 1;
  }
}

TEST(ScoreText, NeitherAnEarlyDestroyNorARestartPaysAgain) {
  struct Case {
    const char* what;
    // 10 frames are about 0.17 s, with the text still flying; 70 are about 1.17 s, past the 0.85 s
    // after which the test above finds it landed.
    int framesBeforeLeaving;
  } cases[] = {{"left mid-flight", 10}, {"left after landing", 70}};
  for (const auto& c : cases) {
    PlayWorld w;
    w.engine.registerScene("Home", [](eng::Engine& e) { e.createObject("home"); });
    reef::GunControl::BonusCoin = 2;
    w.wallet->CallTextEff({0, 0, 0}, 15);
    EXPECT_EQ(w.gold(), 230) << c.what;
    w.step(c.framesBeforeLeaving);
    w.engine.loadScene("Home");  // destroys a text still in flight
    w.step(60);
    EXPECT_EQ(w.gold(), 230) << c.what;
    // A restart: the arena opens again on the same store.
    w.engine.loadScene("Play");
    w.step(90);
    EXPECT_EQ(w.gold(), 230) << c.what;
    reef::GunControl::BonusCoin = 1;
  }
}

// The payment is in the store before the pause, so the pause has only to write it out, with
// exactly one save. The second after resuming gives the text time to land, and the gold must stay
// at 200 + 15 = 215.
TEST(ScoreText, PausingMidFlightWritesOutAPaymentThatIsAlreadyMade) {
  PlayWorld w;
  w.wallet->CallTextEff({0, 0, 0}, 15);
  const int saves = w.store.saveCount();
  w.wallet->onApplicationPause(true);
  EXPECT_EQ(w.store.saveCount(), saves + 1);
  EXPECT_EQ(w.gold(), 215);
  w.wallet->onApplicationPause(false);
  w.seconds(1);
  EXPECT_EQ(w.gold(), 215);
}

TEST(CoinBurst, FliesToTheWalletCornerPlaysOneCoinAndVanishes) {
  PlayWorld w;
  reef::FishControl& f = w.placeFish(3, {-2, 0, 0}, 1, 5);
  w.step(2);
  eng::GameObject& n = w.engine.createObject("n");
  f.hitDame(5, n.handle());
  eng::GameObject* coin = w.engine.find("coinEff(Clone)");
  ASSERT_NE(coin, nullptr);
  eng::ObjectHandle hc = coin->handle();
  w.seconds(0.5);
  // Half a second is half of the flight, so the coin should be midway between the fish at -2 and
  // the corner at 3.4: x = 0.7.
  EXPECT_NEAR(coin->transform().position().x, (-2 + 3.4) / 2, 0.05);
  w.seconds(0.55);
  EXPECT_FALSE(hc);
  int coins = 0;
  // Each comparison adds 0 or 1, so the sum is the number of times the coin sound was played.
  for (const auto& h : w.audio->history()) coins += h == "play coin";
  EXPECT_EQ(coins, 1);
}
