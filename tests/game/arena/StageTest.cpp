// The level-up sweep and the bonus stage's life, on the real arena.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Ui.h"
#include "game/arena/WaveControl.h"
#include "game/arena/WaveQuadControl.h"
#include "support/PlayScene.h"

using testing_support::PlayWorld;

namespace {
// Walks all objects, inactive ones included: the sweep test relies on this to find the wave after
// it has been deactivated. Returns the first match, or null.
eng::GameObject* findAny(eng::Engine& e, const std::string& name) {
  for (eng::GameObject* g : e.allObjects())
    if (g->name() == name) return g;
  return nullptr;
}
struct Stage {
  eng::GameObject* normal;
  eng::GameObject* bonus;
};
Stage roots(PlayWorld& w) { return {w.manager->Normal.get(), w.manager->Bonus.get()}; }
}  // namespace

// Both roots are off during the sweep, so neither stage runs until the wave has passed. The two
// waits bracket the effect's delay: still hidden at 0.15 s, shown by 0.25 s.
TEST(Stage, ChangeToBonusStopsBothRootsSendsTheWaveAndShowsTheEffectLater) {
  PlayWorld w(true);
  Stage s = roots(w);
  w.manager->ChangeToBonus();
  EXPECT_FALSE(s.normal->activeSelf());
  EXPECT_FALSE(s.bonus->activeSelf());
  eng::GameObject* wave = w.engine.find("Wave(Clone)");
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(wave->transform().position(), (eng::Vec3{8, 0, 0}));
  EXPECT_EQ(w.manager->_stt, reef::FishManage::stastus::bonus);
  eng::GameObject* fx = w.manager->effwave.get();
  w.seconds(0.15);
  EXPECT_FALSE(fx->activeSelf());
  w.seconds(0.1);
  EXPECT_TRUE(fx->activeSelf());
}

// Being swept is not a kill: the fish go, but gold stays at 200 and EXP at 0. The bonus root opens
// only when the wave has left the view, well after the last fish is gone.
TEST(Stage, WaveMovesBySmoothedTimeSweepsFishWithoutPayAndOpensTheBonusWhenGone) {
  PlayWorld w;
  reef::FishControl& a = w.placeFish(3, {2, 0.5f, 0}, 5, 20);
  reef::FishControl& b = w.placeFish(5, {-3, -1, 0}, 5, 20);
  eng::ObjectHandle ha = a.handle(), hb = b.handle();
  w.step(2);
  ASSERT_EQ(w.manager->_FishMange.size(), 2u);
  w.manager->ChangeToBonus();
  eng::GameObject* wave = w.engine.find("Wave(Clone)");
  auto* wc = wave->getComponent<reef::WaveControl>();
  // The start is read from the wave instead of being assumed. 30 frames at 60 a second are 0.5 s,
  // so the wave must have moved left by half its speed.
  const float x0 = wave->transform().position().x;
  w.step(30);
  EXPECT_NEAR(wave->transform().position().x, x0 - wc->speed * 30 / 60.0f, 1e-3);
  w.seconds(2.0);
  EXPECT_FALSE(ha);
  EXPECT_FALSE(hb);
  EXPECT_TRUE(w.manager->_FishMange.empty());
  EXPECT_FALSE(roots(w).bonus->activeSelf()) << "still sweeping";
  w.seconds(3.0);
  EXPECT_TRUE(roots(w).bonus->activeSelf()) << "the wave left the view";
  EXPECT_FALSE(wave->activeSelf());
  EXPECT_EQ(findAny(w.engine, "Wave(Clone)"), wave) << "only deactivated, never destroyed";
  EXPECT_EQ(w.gold(), 200);
  EXPECT_FLOAT_EQ(w.store.getFloat("EXP", 0), 0.0f);
}

// Two conditions end the stage: the 2 s hold has passed and no fish keeps it open. The only fish
// dies at the start, so the hold alone decides here.
TEST(Stage, BonusLastsAtLeastTwoSecondsAndEndsOnTheFirstEmptyFrame) {
  PlayWorld w;
  Stage s = roots(w);
  // No formations: the bonus root stays empty so that the test places the fish.
  for (auto& c : std::vector<eng::ObjectHandle>(s.bonus->children())) c->setActive(false);
  // Opens the bonus stage directly, without a sweep before it.
  w.manager->BonusTime();
  reef::FishControl& f = w.placeFish(3, {0, 0, 0}, 1, 5);
  w.step(2);
  eng::GameObject& net = w.engine.createObject("net");
  f.hitDame(5, net.handle());  // killed at once
  w.seconds(1.5);
  EXPECT_TRUE(s.bonus->activeSelf()) << "held for 2 s even though the sea is empty";
  // About 0.03 + 1.5 + 0.6 = 2.13 s after the opening, just past the hold.
  w.seconds(0.6);
  EXPECT_FALSE(s.bonus->activeSelf());
  EXPECT_TRUE(s.normal->activeSelf());
  EXPECT_FALSE(w.manager->_checkTimeBonus);
}

// A fish that has never been in view does not count as present. At y = 40 this one is far outside,
// so the stage must close right after the 2 s hold although the fish is alive.
TEST(Stage, UnseenBonusFishDoNotHoldTheStageOpen) {
  PlayWorld w;
  Stage s = roots(w);
  for (auto& c : std::vector<eng::ObjectHandle>(s.bonus->children())) c->setActive(false);
  w.manager->BonusTime();
  w.placeFish(3, {0, 40, 0}, 5, 5);  // never in view
  w.seconds(2.1);
  EXPECT_FALSE(s.bonus->activeSelf());
}

// The end test is armed by a delayed "encheck" call, so a new sweep must clear two things: the
// flag that is already set and the call that is still pending. The second BonusTime is there to
// leave such a call waiting.
TEST(Stage, ASecondLevelUpStartsANewSweepAndDisarmsTheEndTest) {
  PlayWorld w;
  Stage s = roots(w);
  w.manager->BonusTime();
  w.seconds(2.1);
  reef::FishControl& f = w.placeFish(12, {0, 0, 0}, 500, 5);  // keeps the stage open
  w.step(2);
  ASSERT_TRUE(w.manager->_checkTimeBonus);
  w.manager->BonusTime();  // a pending "encheck" from a stage...
  w.manager->ChangeToBonus();  // ...that a new sweep must cancel
  EXPECT_FALSE(s.bonus->activeSelf());
  EXPECT_FALSE(w.manager->_checkTimeBonus);
  EXPECT_FALSE(w.manager->isInvoking("encheck"));
  w.engine.destroy(&f.gameObject());
  // Longer than the 2 s delay, so an "encheck" that survived the sweep would have fired and set
  // the flag by now.
  w.seconds(3.0);
  EXPECT_FALSE(w.manager->_checkTimeBonus) << "never armed outside a bonus stage";
}

// The picture follows the stored level; with no stored level it is the same as for level 4. The
// checks at 4.0 s and 4.2 s bracket the 4.1 s fill, after which the background itself must carry
// the new picture.
TEST(Stage, BackgroundWipeUsesTheNextLevelsPictureAndFillsInFourPointOneSeconds) {
  const struct {
    bool stored;
    int level;
    const char* sprite;
  } cases[] = {{false, 0, "bg_deep"}, {true, 1, "bg_reef"}, {true, 2, "bg_wreck"}, {true, 3, "bg_kelp"},
               {true, 4, "bg_deep"}};
  for (const auto& c : cases) {
    PlayWorld w;
    if (c.stored) w.store.setInt("level", c.level);
    else w.store.deleteKey("level");
    eng::GameObject* wipe = findAny(w.engine, "BgWipe");
    ASSERT_NE(wipe, nullptr);
    // Activation starts the wipe, and the sprite is checked right after it, so the level has to be
    // in the store before this call.
    wipe->setActive(true);
    auto* img = wipe->getComponent<eng::UiImage>();
    EXPECT_EQ(img->sprite.name, c.sprite) << c.level;
    EXPECT_FLOAT_EQ(img->fillAmount(), 0);
    w.seconds(4.0);
    EXPECT_TRUE(wipe->activeSelf());
    w.seconds(0.2);
    EXPECT_FALSE(wipe->activeSelf());
    EXPECT_EQ(w.engine.find("Background")->getComponent<eng::SpriteRenderer>()->sprite.name, c.sprite);
  }
}

// The offset is the fractional part of t * speed / 20. For t = 25 and speed 1 that is 1.25, so
// 0.25; for t = 3 and speed 20 it is exactly 3, so 0. The last case gives 100000.5, where half a
// unit must survive the large time.
TEST(Stage, ScrollingOffsetWrapsIntoTheUnitInterval) {
  const struct {
    double t;
    float speed, expect;
  } cases[] = {{0, 1, 0}, {10, 1, 0.5f}, {20, 1, 0}, {25, 1, 0.25f}, {3, 20, 0}, {1e6 + 5, 2, 0.5f}};
  for (const auto& c : cases) {
    const float v = reef::WaveQuadControl::offsetAt(c.t, c.speed);
    EXPECT_GE(v, 0.0f);
    EXPECT_LT(v, 1.0f);
    EXPECT_NEAR(v, c.expect, 1e-3) << c.t;
  }
}

// The view's width changes with the screen shape, so the wave's start and the trigger's height
// have to follow it. A fixed start could lie inside a wide view, and a fixed height could miss
// fish near the top or bottom.
TEST(Stage, TheWaveStartsBeyondTheRightEdgeAndSweepsEveryFishAtEveryScreenShape) {
  struct Case {
    int w, h;
  } cases[] = {{1024, 768}, {1280, 720}, {1920, 1080}, {2340, 1080}, {2048, 1536}};
  for (const auto& c : cases) {
    PlayWorld w(false, c.w, c.h);
    const eng::Rect view = eng::Camera::main(w.engine)->viewRect();
    // Fish in every corner and along every edge, each just inside the view.
    std::vector<eng::ObjectHandle> fish;
    // Three columns by three rows give nine fish, including one in the centre.
    const float xs[] = {view.minX + 0.3f, 0.0f, view.maxX - 0.3f};
    const float ys[] = {view.minY + 0.2f, 0.0f, view.maxY - 0.2f};
    for (float x : xs)
      for (float y : ys) fish.push_back(w.placeFish(2, {x, y, 0}, 5, 3).handle());
    w.step(2);
    ASSERT_EQ(w.manager->_FishMange.size(), fish.size()) << c.w << "x" << c.h;
    w.manager->ChangeToBonus();
    eng::GameObject* wave = w.engine.find("Wave(Clone)");
    ASSERT_NE(wave, nullptr);
    const auto* box = wave->getComponent<eng::BoxCollider2D>();
    const eng::Vec3 p = wave->transform().position();
    // p.x is the trigger's centre, so half its width is taken off to get the left edge, the side
    // that reaches the fish first.
    EXPECT_GT(p.x - box->size().x / 2, view.maxX) << c.w << "x" << c.h << ": the trigger starts outside";
    EXPECT_GE(box->size().y, (view.maxY - view.minY) + 4.8f - 1e-3f) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(p.y, (view.minY + view.maxY) / 2);
    if (c.w == 1280 && c.h == 720) {
      EXPECT_EQ(p, (eng::Vec3{8, 0, 0})) << "the 16:9 values stay";
      EXPECT_EQ(box->size().y, 12.0f);
    }
    // Runs until the bonus stage opens, but for at most 60 * 12 frames, or 12 s, so a wave that
    // never leaves the view fails the next check instead of looping forever.
    for (int i = 0; i < 60 * 12 && !w.manager->Bonus.get()->activeSelf(); ++i) w.step();
    EXPECT_TRUE(w.manager->Bonus.get()->activeSelf()) << c.w << "x" << c.h << ": the bonus stage opened";
    for (const eng::ObjectHandle& h : fish) EXPECT_FALSE(h) << c.w << "x" << c.h << ": every fish was swept";
  }
}

TEST(Stage, TheLevelUpBannerShowsItsFullTimeHoweverSoonTheLevelUpComes) {
  struct Case {
    double openFor;  // seconds in the arena before the level-up
  } cases[] = {{0.1}, {3.0}, {4.4}, {8.0}};
  for (const auto& c : cases) {
    PlayWorld w;
    w.seconds(c.openFor);
    eng::GameObject* fx = w.manager->effwave.get();
    w.manager->ChangeToBonus();
    w.seconds(0.3);
    ASSERT_TRUE(fx->activeSelf()) << c.openFor;
    w.seconds(4.0);
    EXPECT_TRUE(fx->activeSelf()) << c.openFor << ": still showing 4.3 s after the level-up";
    // Now 4.9 s after the level-up. The banner appears 0.15 to 0.25 s after it and lasts 4.5 s, so
    // it ends by 4.75 s at the latest.
    w.seconds(0.6);
    EXPECT_FALSE(fx->activeSelf()) << c.openFor << ": gone after its 4.5 s";
  }
}
