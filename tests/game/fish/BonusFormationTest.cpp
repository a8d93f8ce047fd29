// Bonus rows and columns: where they start, how they swim, how they end.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/FishControl.h"
#include "game/fish/Bonus1Control.h"
#include "game/fish/Bonus2Control.h"
#include "game/fish/Bonus3Control.h"
#include "game/fish/Bonus4Control.h"
#include "game/fish/FishFollowBonusControl.h"
#include "game/fish/FishFollowLeaderBonusControl.h"
#include "game/fish/FishSwimBonus4.h"
#include "game/fish/Swim.h"
#include "game/fish/SwinRotationBonus.h"
#include "support/Arena.h"

using namespace eng;
using namespace reef;

namespace {
// Checks where bonus rows and columns start, which way they head and when their leaders or pilots
// are removed. The spawners are built inactive, given their templates and a seeded generator, and
// only then activated, because activation draws the side and places the first fish. Row tests
// share RowWorld and compare rowFor with the expected table; column tests read the fish straight
// after activation, before a step can move them.
constexpr float kDt = 1.0f / 60.0f;

// Seeds the generator so that the side draw comes out as wanted.
void seedForSide(Engine& e, int side) {
  // Tries seeds on a throwaway generator until its first draw gives the wanted side, then hands
  // that seed to the engine. This holds only while the side is the engine's first draw after
  // seeding, so call it right before activation. A side other than 0 or 1 would loop for ever.
  for (std::uint64_t seed = 1;; ++seed) {
    Random r(seed);
    if (r.range(0, 2) == side) {
      e.random().setSeed(seed);
      return;
    }
  }
}

// A world with one inactive spawner of type T, which must have _prefab and _distance lists. The
// constructor fills one entry in each per row and then activates it, so row 0 already exists when
// the constructor returns.
template <class T>
struct RowWorld {
  Engine e;
  GameObject* sp;
  T* rows;
  std::vector<std::pair<std::uint64_t, ObjectHandle>> made;
  RowWorld(int n, int side) {
    e.screen() = {1920, 1080};
    sp = &e.createObject("rows");
    sp->setActive(false);
    rows = &sp->template addComponent<T>();
    for (int i = 0; i < n; ++i) {
      GameObject& t = e.createTemplate("Row" + std::to_string(i));
      t.addComponent<Swim>();
      // No followers, so the rows consist of their leaders alone.
      t.addComponent<FishFollowLeaderBonusControl>().countFish = 0;
      rows->_prefab.push_back(t.handle());
      rows->_distance.push_back(2.0f * static_cast<float>(i));
    }
    seedForSide(e, side);
    sp->setActive(true);
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) e.step(kDt);
  }
  // Matches on the prefix with a capital R, which keeps the spawner itself, named "rows", out of
  // the result.
  std::vector<GameObject*> leaders() {
    std::vector<GameObject*> out;
    for (GameObject* g : e.allObjects())
      if (g->name().rfind("Row", 0) == 0) out.push_back(g);
    return out;
  }
};
}  // namespace

TEST(BonusRows, Bonus1RowsFromOneSideHalfASecondApart) {
  for (int side : {0, 1}) {
    RowWorld<Bonus1Control> w(4, side);
    // The first leader is placed within the activation, before it swims.
    auto first = w.leaders();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_FLOAT_EQ(first[0]->transform().position().x, side == 0 ? -10.0f : 10.0f);
    EXPECT_NEAR(first[0]->transform().eulerZ(), side == 0 ? 0.0f : 180.0f, 1e-4);
    // Two seconds, enough for the fourth row, which is due 1.5 s after activation.
    w.run(120);
    auto ls = w.leaders();
    ASSERT_EQ(ls.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      // Positions before they swam: rebuild from the row table.
      const auto r = w.rows->rowFor(i, side);
      // Row 3 from side 0 starts at x = -10 - 2 x 3 = -16 and y = 3 - 2.1 = 0.9; side 1 mirrors x
      // and keeps y.
      const float x = side == 0 ? -10.0f - 2.0f * i : 10.0f + 2.0f * i;
      EXPECT_FLOAT_EQ(r.position.x, x);
      EXPECT_FLOAT_EQ(r.position.y, static_cast<float>(i) - 2.1f);
      EXPECT_FLOAT_EQ(r.heading, side == 0 ? 0.0f : 180.0f);
    }
    EXPECT_EQ(w.rows->limitWith, 9);
  }
}

TEST(BonusRows, CreationTimesAreTheActivationThenEveryHalfSecond) {
  RowWorld<Bonus1Control> w(4, 0);
  EXPECT_EQ(w.leaders().size(), 1u) << "row 0 within the activation";
  // 29 frames are about 0.48 s, just short of the second row. Two more pass the half second with a
  // frame to spare for rounding, and 60 more reach 1.52 s, after the rows due at 1.0 and 1.5 s.
  w.run(29);
  EXPECT_EQ(w.leaders().size(), 1u);
  w.run(2);
  EXPECT_EQ(w.leaders().size(), 2u);
  w.run(60);
  EXPECT_EQ(w.leaders().size(), 4u);
  GameObject* first = w.leaders()[0];
  EXPECT_FLOAT_EQ(first->transform().position().y, -2.1f);
}

TEST(BonusRows, Bonus2AlternatesAndBonus3SplitsAfterHalf) {
  {
    // Even rows come from the drawn side and odd rows from the opposite one.
    RowWorld<Bonus2Control> w(3, 0);
    EXPECT_FLOAT_EQ(w.rows->rowFor(0, 0).heading, 0);
    EXPECT_LT(w.rows->rowFor(0, 0).position.x, 0);
    EXPECT_FLOAT_EQ(w.rows->rowFor(1, 0).heading, 180);
    EXPECT_GT(w.rows->rowFor(1, 0).position.x, 0);
    EXPECT_FLOAT_EQ(w.rows->rowFor(2, 0).heading, 0);
  }
  {
    RowWorld<Bonus3Control> w(5, 1);
    for (int i = 0; i < 5; ++i) {
      const auto r = w.rows->rowFor(i, 1);
      // With five rows the split falls after index 5 / 2 = 2: rows 0 to 2 keep the drawn side,
      // here the right, and rows 3 and 4 come from the other.
      const bool fromRight = i <= 2;
      EXPECT_FLOAT_EQ(r.heading, fromRight ? 180.0f : 0.0f) << i;
      EXPECT_EQ(r.position.x > 0, fromRight) << i;
    }
  }
}

TEST(BonusRows, RowLeaderGoesWhenAllFollowersDiedOrLeft) {
  Engine e;
  GameObject& follower = e.createTemplate("F");
  follower.setTag("fish");
  follower.addComponent<Swim>();
  follower.addComponent<FishControl>();
  follower.addComponent<FishFollowBonusControl>();
  GameObject& leader = e.createObject("Leader");
  leader.addComponent<Swim>().Speed = 1;
  auto& l = leader.addComponent<FishFollowLeaderBonusControl>();
  l._FishPre = follower.handle();
  l.countFish = 3;
  l.FollowStart();
  ASSERT_EQ(l._fish.size(), 3u);
  GameObject& net = e.createObject("net");
  auto kill = [&](ObjectHandle h) { h->getComponent<FishControl>()->hitDame(100, net.handle()); };
  kill(l._fish[0]);
  EXPECT_EQ(l._fish.size(), 2u) << "a dead follower leaves the row's list at once";
  // The dead follower has left the list, so index 0 now names the next one. The same shift makes
  // index 0 the last follower for the final kill below.
  l.destroyOnList(l._fish[0]);  // one leaves the screen
  // A handle rather than a reference, because it turns false once the leader has been destroyed.
  ObjectHandle hl = leader.handle();
  kill(l._fish[0]);
  e.step(kDt);
  EXPECT_FALSE(hl);
}

TEST(BonusColumns, PilotsPlaceColumnsWithSpeedsAndTargetsThenVanish) {
  for (int side : {0, 1}) {
    testing_support::ArenaWorld w(1920, 1080);
    GameObject& fish = w.engine.createTemplate("Fish6FollowBonus");
    fish.setTag("fish");
    fish.addComponent<Swim>();
    fish.addComponent<FishControl>();
    fish.addComponent<FishFollowBonusControl>();
    GameObject& sp = w.engine.createObject("cols");
    sp.setActive(false);
    auto& b4 = sp.addComponent<Bonus4Control>();
    seedForSide(w.engine, side);
    std::vector<ObjectHandle> pilots;
    for (int j = 0; j < 3; ++j) {
      GameObject& p = w.engine.createTemplate("P" + std::to_string(j));
      p.addComponent<Swim>();
      auto& f = p.addComponent<FishSwimBonus4>();
      f._FishPre = fish.handle();
      f.countFish = 4;
      f.Distan = 0.5f;
      pilots.push_back(p.handle());
    }
    b4._prefab = pilots;
    sp.setActive(true);
    EXPECT_EQ(b4.limitHieght, 5);
    std::vector<GameObject*> col;
    for (GameObject* g : w.engine.allObjects())
      if (g->name() == "Fish6FollowBonus(Clone)") col.push_back(g);
    // Three pilots with four fish each.
    ASSERT_EQ(col.size(), 12u);
    const float y0 = side == 0 ? -7.5f : 7.5f;
    const float dir = side == 0 ? 1.0f : -1.0f;
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 4; ++i) {
        // Relies on the fish being listed column by column in creation order: index 6 is fish 2 of
        // column 1.
        GameObject* f = col[static_cast<std::size_t>(j * 4 + i)];
        EXPECT_NEAR(f->transform().position().x, j + 2, 1e-4);
        // Each further fish stands 0.5 deeper outside the screen, behind the one before it. From
        // below, fish 3 is at -7.5 - 1.5 = -9.
        EXPECT_NEAR(f->transform().position().y, y0 - dir * 0.5f * i, 1e-4);
        EXPECT_NEAR(f->transform().eulerZ(), side == 0 ? 90 : 270, 1e-3);
        auto* s = f->getComponent<Swim>();
        // Speed is radius x pi / 5, so every column needs 5 s for its half circle whatever its
        // radius, and the columns stay level with each other. The target angle below is the
        // starting heading turned by 180 degrees.
        EXPECT_NEAR(s->Speed, (j + 2) * 3.1415927f / 5, 1e-5);
        EXPECT_FLOAT_EQ(s->RotateSpeed, 38);
        EXPECT_FLOAT_EQ(f->getComponent<SwinRotationBonus>()->a, side == 0 ? 270.0f : 90.0f);
      }
    w.step();
    for (GameObject* g : w.engine.allObjects()) EXPECT_EQ(g->getComponent<FishSwimBonus4>(), nullptr) << "pilot destroyed";
  }
}

TEST(BonusColumns, ColumnFishTraceAHalfCircleOfRadiusJPlusTwo) {
  testing_support::ArenaWorld w(1920, 1080);
  w.addMainCamera();
  GameObject& fish = w.engine.createTemplate("F");
  fish.addComponent<eng::SpriteRenderer>().size = {0.5f, 0.5f};
  fish.addComponent<Swim>();
  fish.addComponent<FishFollowBonusControl>();
  GameObject& p = w.engine.createTemplate("Pilot");
  p.addComponent<Swim>();
  auto& fsb = p.addComponent<FishSwimBonus4>();
  fsb._FishPre = fish.handle();
  fsb.countFish = 1;
  GameObject* pilot = w.engine.instantiate(p.handle(), {3, -3, 0}, 90);  // inside the view already
  pilot->getComponent<FishSwimBonus4>()->StartBonus4(3, 0);
  GameObject* f = nullptr;
  for (GameObject* g : w.engine.allObjects())
    if (g->name() == "F(Clone)") f = g;
  ASSERT_NE(f, nullptr);
  w.step();  // becomes visible
  float maxY = -100;
  // 330 frames are 5.5 s: 5 s for the half circle and half a second of leeway.
  for (int i = 0; i < 5 * 60 + 30; ++i) {
    w.step();
    maxY = std::max(maxY, f->transform().position().y);
  }
  const Vec3 end = f->transform().position();
  EXPECT_NEAR(end.x, -3, 0.25) << "half a circle of radius 3 round x = 0";
  // The fish sets off at y = -3, so the top of a circle of radius 3 lies at -3 + 3 = 0. It then
  // comes down on the far side, heading 270.
  EXPECT_NEAR(maxY, 0, 0.3);
  EXPECT_NEAR(f->transform().eulerZ(), 270, 1.0);
}
