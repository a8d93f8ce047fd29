// The cannon's states: aim, pay, popup, levels, and the rocket.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Ui.h"
#include "game/arena/BulletControl.h"
#include "support/PlayScene.h"

using testing_support::PlayWorld;

namespace {
// Compares the whole name, so a spawned copy has to be asked for with its "(Clone)" suffix.
int countNamed(eng::Engine& e, const std::string& name) {
  int n = 0;
  for (eng::GameObject* g : e.allObjects())
    if (g->name() == name) ++n;
  return n;
}
eng::GameObject* popup(PlayWorld& w) { return w.gun->popUp.get(); }
// Counts shot cues in the audio history, not bullets, so it needs the sound switched on. Each test
// builds a new PlayWorld, so the count covers that test alone.
int shots(PlayWorld& w) {
  int n = 0;
  for (const auto& h : w.audio->history())
    if (h == "play shot") ++n;
  return n;
}
}  // namespace

TEST(Cannon, TapAimsPaysAndFiresOneBullet) {
  PlayWorld w;
  // Three gold is the price of one shot at level 3: 3 - 3 = 0, which also leaves the second tap
  // below unable to pay.
  w.store.setInt("gold", 3);
  w.gun->PlusGun();
  w.gun->PlusGun();  // level 3
  w.tapAt({4, 2, 0});
  EXPECT_EQ(w.gold(), 0) << "exactly the level is charged";
  EXPECT_EQ(countNamed(w.engine, "Bullet(Clone)"), 1);
  EXPECT_EQ(shots(w), 1);
  // The up axis points at the tap.
  const eng::Vec3 d = (eng::Vec3{4, 2, 0} - w.gun->transform().position()).normalized();
  // up() has length 1, so the direction to the tap is normalized before the two are compared.
  EXPECT_NEAR(w.gun->transform().up().x, d.x, 1e-3);
  EXPECT_NEAR(w.gun->transform().up().y, d.y, 1e-3);
  // Now the wallet cannot pay: the cannon still turns, the popup shows, nothing else.
  w.tapAt({-3, 1, 0});
  EXPECT_TRUE(popup(w)->activeSelf());
  EXPECT_EQ(w.gold(), 0);
  EXPECT_EQ(shots(w), 1);
  // The sign is enough: the tap lies to the left, and the cannon has turned there although no shot
  // followed.
  EXPECT_LT(w.gun->transform().up().x, 0);
}

TEST(Cannon, ATapOnALevelButtonChangesTheLevelAndDoesNotFire) {
  PlayWorld w;
  eng::GameObject* plus = w.engine.find("PlusGun");
  ASSERT_NE(plus, nullptr);
  eng::Camera* ui = eng::Camera::ui(w.engine);
  // The button is drawn by the UI camera, so its world position has to go through that camera to
  // give the pixel the input queue expects.
  const eng::Vec3 s = ui->worldToScreenPoint(plus->transform().position());
  w.engine.input().queueDown({s.x, s.y});
  w.step();
  w.engine.input().queueUp({s.x, s.y});
  w.step();
  EXPECT_EQ(w.gun->_levelGun, 2);
  // 200 is the gold a world has when none was stored, so an unchanged 200 means no shot was
  // charged.
  EXPECT_EQ(w.gold(), 200);
  EXPECT_EQ(countNamed(w.engine, "Bullet(Clone)"), 0);
}

TEST(Cannon, LevelsWrapBothWaysAndButtonsAreIgnoredWhileBusy) {
  PlayWorld w;
  EXPECT_EQ(w.gun->_levelGun, 1);
  w.gun->MinusGun();
  EXPECT_EQ(w.gun->_levelGun, 9);
  w.gun->PlusGun();
  EXPECT_EQ(w.gun->_levelGun, 1);
  // No frame runs between this call and PlusGun, so the press surely falls within the shrink.
  w.gun->ChangtoRocket();
  w.gun->PlusGun();
  EXPECT_EQ(w.gun->_levelGun, 1) << "ignored during the shrink";
}

TEST(Cannon, NetDamageByLevel) {
  // Damage equals the level up to 7 and then stays there, while the price keeps rising: level 9
  // leaves the fish 100 - 7 = 93 health and the wallet 100 - 9 = 91 gold.
  const int expected[] = {1, 2, 3, 4, 5, 6, 7, 7, 7};
  for (int level = 1; level <= 9; ++level) {
    PlayWorld w;
    // 100 health outlasts the strongest net, so no kill gold mixes with the charge checked below.
    reef::FishControl& f = w.placeFish(12, {0, 1, 0}, 100, 1);
    w.step(2);
    while (w.gun->_levelGun != level) w.gun->PlusGun();
    w.store.setInt("gold", 100);
    w.tapAt({0, 1, 0});
    w.seconds(1.2);
    EXPECT_EQ(f._hp, 100 - expected[level - 1]) << "level " << level;
    EXPECT_EQ(w.gold(), 100 - level);
  }
}

TEST(Cannon, RocketStatesChargeNothingAndBlastOnce) {
  PlayWorld w;
  w.store.setInt("gold", 50);
  // Both fish have less health than the blast's 1000 damage, so distance alone decides: one rests
  // on the target, the other 6 units from it.
  reef::FishControl& near = w.placeFish(12, {2, 1, 0}, 500, 1);
  reef::FishControl& far = w.placeFish(12, {-4, 1, 0}, 500, 1);
  w.step(2);
  w.gun->ChangtoRocket();
  w.tapAt({0, 0, 0});  // during the 0.5 s shrink
  EXPECT_EQ(w.gold(), 50);
  EXPECT_EQ(countNamed(w.engine, "Bullet(Clone)"), 0);
  w.seconds(0.6);
  ASSERT_TRUE(w.gun->_tenlua);
  w.store.setInt("gold", 0);  // the armed rocket is free even with an empty wallet
  w.tapAt({2, 1, 0});
  EXPECT_FALSE(popup(w)->activeSelf());
  // _tenlua is the armed flag and drops at launch; tenlua without the underscore is the rocket
  // object itself.
  EXPECT_FALSE(w.gun->_tenlua);
  // Refilled so that a charge for the tap in flight would show; with an empty wallet it could not.
  w.store.setInt("gold", 50);
  w.tapAt({0, 2, 0});  // in flight: nothing fired, nothing charged
  EXPECT_EQ(w.gold(), 50);
  eng::GameObject* rocket = w.gun->tenlua.get();
  // The cap of 120 frames, 2 s, keeps a rocket that never explodes from hanging the test; the
  // assertion after the loop then reports it.
  for (int i = 0; i < 120 && rocket->activeSelf(); ++i) w.step();  // the flight ends with the blast
  ASSERT_FALSE(rocket->activeSelf());
  // Health is not clamped at zero: 500 - 1000 leaves -500.
  EXPECT_EQ(near._hp, 500 - 1000);
  EXPECT_TRUE(near.dying());
  EXPECT_FALSE(far.dying());
  EXPECT_EQ(far._hp, 500);
  EXPECT_EQ(w.gold(), 51) << "the blast's kill (1 gold) paid in the frame of the blast";
  w.tapAt({0, 2, 0});  // regrowing: nothing either
  EXPECT_EQ(w.gold(), 51);
  EXPECT_EQ(countNamed(w.engine, "Bullet(Clone)"), 0);
  w.seconds(0.5);
  EXPECT_TRUE(w.gun->_checkfire) << "ready again after the regrowth";
  w.tapAt({0, 2, 0});
  // 51 - 1 = 50: a normal level 1 shot is charged again.
  EXPECT_EQ(w.gold(), 50);
}

TEST(Cannon, RocketFlightTimeIsPointTwoSecondsPerUnit) {
  PlayWorld w;
  w.gun->ChangtoRocket();
  w.seconds(0.6);
  eng::GameObject* rocket = w.gun->tenlua.get();
  const eng::Vec3 start = rocket->transform().position();
  // A 3-4-5 triangle makes the distance exactly 5, so the flight should take 5 * 0.2 = 1 s. The
  // two waits below look at 0.9 s and 1.1 s, on either side of it.
  const eng::Vec3 target = start + eng::Vec3{3, 4, 0};  // 5 units away
  w.tapAt(target);
  w.seconds(0.9);
  EXPECT_TRUE(rocket->activeSelf()) << "still flying after 0.9 s";
  w.seconds(0.2);
  EXPECT_FALSE(rocket->activeSelf()) << "exploded at 1 s";
}

namespace {
// Enabled is not enough: a cannon halfway through its shrink or regrowth is still too small. The
// 0.99 limit leaves room for rounding at full size.
bool gunVisible(PlayWorld& w) {
  auto* r = w.gun->gameObject().getComponent<eng::SpriteRenderer>();
  return r && r->enabled() && w.gun->transform().localScale().x > 0.99f;
}
bool rocketVisible(PlayWorld& w) {
  eng::GameObject* rocket = w.gun->tenlua.get();
  return rocket && rocket->activeInHierarchy() && rocket->transform().localScale().x > 0.99f;
}
// Arms the rocket, sends it at a big fish and lets the blast and the regrowth run.
void blastAt(PlayWorld& w, eng::Vec3 at) {
  w.seconds(0.6);
  // A failed ASSERT returns from this helper only; the calling test carries on with its own
  // checks.
  ASSERT_TRUE(w.gun->_tenlua);
  w.tapAt(at);
  eng::GameObject* rocket = w.gun->tenlua.get();
  // Also stops when _tenlua turns true again, since the blast's kills can arm the next rocket. 240
  // frames, 4 s, is the upper limit.
  for (int i = 0; i < 240 && w.gun->_tenlua == false && rocket->activeSelf(); ++i) w.step();
}
}  // namespace

TEST(Cannon, AfterAnyBlastTheCannonOrTheRocketItsKillsArmedIsVisible) {
  struct Case {
    const char* what;
    float gaugeBefore;  // the rocket gauge when the blast kills a 20-gold fish
    bool rearms;
  } cases[] = {{"the kill leaves the gauge short", 0.5f, false}, {"the kill fills the gauge", 0.99f, true}};
  for (const auto& c : cases) {
    PlayWorld w;
    w.store.setInt("level", 99);
    w.placeFish(12, {2, 1, 0}, 10, 20);
    w.step(2);
    w.gun->ChangtoRocket();
    // Set after ChangtoRocket and before the blast, so the kill is what moves the gauge from here:
    // from 0.5 it stays short, from 0.99 it fills.
    w.wallet->RocketImg->setFillAmount(c.gaugeBefore);
    blastAt(w, {2, 1, 0});
    w.seconds(1.2);  // the regrowth, and an arming after it, are over
    if (!c.rearms) {
      EXPECT_TRUE(gunVisible(w)) << c.what;
      EXPECT_FALSE(w.gun->_tenlua) << c.what;
      EXPECT_TRUE(w.gun->_checkfire) << c.what;
      continue;
    }
    ASSERT_TRUE(w.gun->_tenlua) << c.what << ": the rocket is armed again";
    EXPECT_TRUE(rocketVisible(w)) << c.what << ": and it can be seen";
    // The next tap fires that rocket, and after its blast the cannon is back.
    w.placeFish(12, {-2, 1, 0}, 10, 1);
    w.step(2);
    w.tapAt({-2, 1, 0});
    EXPECT_FALSE(w.gun->_tenlua);
    EXPECT_TRUE(w.gun->tenlua.get()->activeSelf()) << "the rocket flies visibly";
    // Long enough for the flight, the blast and the regrowth together.
    w.seconds(2.0);
    EXPECT_FALSE(w.gun->tenlua.get()->activeSelf());
    EXPECT_TRUE(gunVisible(w)) << c.what;
    EXPECT_TRUE(w.gun->_checkfire) << c.what;
  }
}
