// Spawn limits, entry table, cycle timing and formation start.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "game/fish/FishFlockLeaderControl.h"
#include "game/fish/FishFollowLeaderControl.h"
#include "game/fish/FishTypeSpawmControl.h"
#include "game/fish/Swim.h"

using namespace eng;
using reef::FishTypeSpawmControl;

namespace {
// Frames are stepped at a fixed 1/60 s, so a wait in seconds times 60 gives the frame counts
// checked below.
constexpr float kDt = 1.0f / 60.0f;

// Marks each clone's creation frame; formation starts are recorded by the
// leader components below.
std::vector<std::uint64_t>* g_created = nullptr;
// Writes nothing while g_created is null, so a Birth created outside a SpawnWorld is harmless.
struct Birth final : Behaviour<Birth> {
  void onCreate() override {
    if (g_created) g_created->push_back(engine().time().frameCount);
  }
};

// Holds an engine and one inactive spawner whose templates all carry Birth. Only one world may
// exist at a time, because each constructor redirects g_created to its own vector. That vector is
// declared before the engine, so it is destroyed after it.
struct SpawnWorld {
  std::vector<std::uint64_t> created;
  Engine e;
  GameObject* sp = nullptr;
  FishTypeSpawmControl* s = nullptr;
  SpawnWorld(int templates, float countTime, float startWait, int w = 1920, int h = 1080) {
    g_created = &created;
    e.screen() = {w, h};
    sp = &e.createObject("spawner");
    // The spawner must be inactive before the component is added: its cycle starts on activation,
    // and the waits and templates are filled in afterwards. Each test calls setActive(true) when
    // it is ready.
    sp->setActive(false);
    s = &sp->addComponent<FishTypeSpawmControl>();
    for (int i = 0; i < templates; ++i) {
      GameObject& t = e.createTemplate("T" + std::to_string(i));
      t.addComponent<Birth>();
      // The spawner is given handles, and the engine keeps the templates themselves.
      s->_pre.push_back(t.handle());
    }
    s->countTime = countTime;
    s->StartWaitTime = startWait;
    s->_distance = 1;
  }
  ~SpawnWorld() { g_created = nullptr; }
  void run(double seconds) {
    // Adding 0.5 rounds to the nearest frame. Without it, a product that lands just under a whole
    // number would lose a step; 7.2 s gives 432 steps.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) e.step(kDt);
  }
};
}  // namespace

// All the rows fit size / 200 with the remainder dropped: 1920 gives 9 rather than 9.6, 1080 gives
// 5, and 199 gives 0. A switch to floating-point division would fail here.
TEST(Spawner, LimitsComeFromThePixelSizeByIntegerDivision) {
  const struct {
    int w, h;
    float W, H;
  } cases[] = {{1920, 1080, 9, 5}, {2340, 1080, 11, 5}, {1280, 720, 6, 3}, {199, 199, 0, 0}};
  for (const auto& c : cases) {
    SpawnWorld w(1, 3, 1, c.w, c.h);
    w.sp->setActive(true);
    // Three frames are enough for the limits to be set, and they end well before the 1 s start
    // wait, so no spawn is involved.
    w.run(0.05);
    EXPECT_EQ(w.s->limitWith, c.W) << c.w;
    EXPECT_EQ(w.s->limitHieght, c.H) << c.h;
  }
}

// Edges 0 to 3 are left, top, bottom and right. The along value is y on the left and right edges
// and x on the top and bottom ones. Each edge has two outer parts and a middle one with its own
// heading range in degrees, and the middle part includes its boundaries: half of H is 2.5, so on
// the left edge 2.5 still gives -45 to 45 while 2.6 gives -65 to -25. Ranges such as -135 to -35
// must stay negative and not be moved into 0 to 360.
TEST(Spawner, EntryTableWithMiddleBoundariesAndNegativeRangesKept) {
  // With these values an entry lies two units beyond the limit: x is 11 or -11 for W = 9, and y is
  // 7 or -7 for H = 5.
  const float W = 9, H = 5, D = 1;
  const struct {
    int edge;
    float along;
    Vec3 pos;
    int lo, hi;
  } cases[] = {
      {0, -3, {-11, -3, 0}, 25, 65},    {0, -2.5f, {-11, -2.5f, 0}, -45, 45}, {0, 2.5f, {-11, 2.5f, 0}, -45, 45},
      {0, 2.6f, {-11, 2.6f, 0}, -65, -25}, {1, -5, {-5, 7, 0}, 295, 335},     {1, 0, {0, 7, 0}, -135, -35},
      {1, 4.5f, {4.5f, 7, 0}, -135, -35}, {1, 4.6f, {4.6f, 7, 0}, -155, -115}, {2, -4.6f, {-4.6f, -7, 0}, 25, 65},
      {2, 0, {0, -7, 0}, 35, 145},       {2, 8, {8, -7, 0}, 115, 155},        {3, -4, {11, -4, 0}, 115, 165},
      {3, 0, {11, 0, 0}, 135, 235},      {3, 4, {11, 4, 0}, 205, 245},
  };
  for (const auto& c : cases) {
    auto e = FishTypeSpawmControl::entryFor(c.edge, c.along, W, H, D);
    EXPECT_EQ(e.position, c.pos) << c.edge << " " << c.along;
    EXPECT_EQ(e.headingLo, c.lo) << c.edge << " " << c.along;
    EXPECT_EQ(e.headingHi, c.hi) << c.edge << " " << c.along;
  }
}

// Spawns fall on frames 60, 241 and 422. The gap is 181 rather than 180 because a cycle costs one
// frame on top of the 3 s wait.
TEST(Spawner, FirstSpawnAfterStartWaitThenEveryCountTimePlusAFrame) {
  SpawnWorld w(1, 3, 1);
  w.sp->setActive(true);  // frame 0: activation
  // 432 frames take in the third spawn at 422 but not a fourth, which would come at 603.
  w.run(7.2);
  ASSERT_EQ(w.created.size(), 3u);
  EXPECT_EQ(w.created[0], 60u) << "1 s after activation";
  EXPECT_EQ(w.created[1] - w.created[0], 181u) << "3 s plus one frame";
  EXPECT_EQ(w.created[2] - w.created[1], 181u);
}

// The first spawn comes at frame 60 and the spawner is switched off at frame 150. A surviving
// schedule would spawn again at frame 241, inside the 120 frames run while it is off, so an
// unchanged count shows that the cycle was dropped.
TEST(Spawner, DeactivationDropsThePendingCycleAndReactivationStartsAfresh) {
  SpawnWorld w(1, 3, 1);
  w.sp->setActive(true);
  w.run(2.5);
  ASSERT_EQ(w.created.size(), 1u);
  w.sp->setActive(false);
  w.run(2.0);  // the old schedule would have spawned at 4 s
  EXPECT_EQ(w.created.size(), 1u);
  // Taken before reactivation, so the last check measures a full new start wait of 60 frames from
  // here, not what was left of the old cycle.
  const std::uint64_t reactivated = w.e.time().frameCount;
  w.sp->setActive(true);
  w.run(1.1);
  ASSERT_EQ(w.created.size(), 2u);
  EXPECT_EQ(w.created[1] - reactivated, 60u);
}

// An empty list must neither crash the pick nor end the cycle. With a 0.1 s start and 0.5 s
// between cycles, 3 s passes through several empty picks, and the spawner stays the only object.
TEST(Spawner, EmptyTemplateListSpawnsNothingAndKeepsGoing) {
  SpawnWorld w(0, 0.5f, 0.1f);
  w.sp->setActive(true);
  w.run(3);
  EXPECT_TRUE(w.created.empty());
  EXPECT_EQ(w.e.objectCount(), 1u);
}

// Builds its own templates instead of using SpawnWorld, since each index needs different
// components. Index 0 is a plain swimmer, 1 a follow leader and 2 a flock leader.
TEST(Spawner, FormationsStartOnlyForIndicesOneAndTwoAfterPlacement) {
  Engine e;
  e.screen() = {1920, 1080};
  GameObject& sp = e.createObject("spawner");
  sp.setActive(false);
  auto& s = sp.addComponent<FishTypeSpawmControl>();
  s.countTime = 0.1f;
  s.StartWaitTime = 0.1f;
  GameObject& loner = e.createTemplate("Loner");
  loner.addComponent<reef::Swim>();
  // Member is left out of _pre, so the spawner itself never picks it; it is there for the two
  // leaders to clone.
  GameObject& member = e.createTemplate("Member");
  member.addComponent<reef::Swim>();
  GameObject& school = e.createTemplate("School");
  school.addComponent<reef::Swim>();
  auto& sl = school.addComponent<reef::FishFollowLeaderControl>();
  sl._FishPre = member.handle();
  // The bounds 2 and 3 must give exactly two followers, as the size check below expects, so
  // maxCount itself is excluded.
  sl.minCount = 2;
  sl.maxCount = 3;
  GameObject& flock = e.createTemplate("Flock");
  flock.addComponent<reef::Swim>();
  auto& fl = flock.addComponent<reef::FishFlockLeaderControl>();
  fl._FishPre = member.handle();
  fl.minCount = 2;
  fl.maxCount = 3;
  // The order matters, because the spawner starts formations by index in this list.
  s._pre = {loner.handle(), school.handle(), flock.handle()};
  sp.setActive(true);
  // Ten seconds at about seven frames a cycle makes roughly 85 spawns, enough for each of the
  // three templates to turn up.
  for (int i = 0; i < 600; ++i) e.step(kDt);
  int schools = 0, flocks = 0, loners = 0;
  for (GameObject* g : e.allObjects()) {
    // A clone carries its template's name with "(Clone)" added, which tells the spawned leaders
    // from the templates and the followers.
    if (g->name() == "School(Clone)") {
      ++schools;
      auto* l = g->getComponent<reef::FishFollowLeaderControl>();
      ASSERT_EQ(l->_fish.size(), 2u);
      // Built around the placed leader: follower 0 stands on it, with its heading.
      GameObject* f0 = l->_fish[0].get();
      // Followers are held through handles that can resolve to null, so this stops the test before
      // the pointer is used.
      ASSERT_NE(f0, nullptr);
      EXPECT_NEAR(f0->transform().position().x, g->transform().position().x, 1e-3);
      EXPECT_NEAR(f0->transform().position().y, g->transform().position().y, 1e-3);
      EXPECT_NEAR(f0->transform().eulerZ(), g->transform().eulerZ(), 1e-2);
    }
    if (g->name() == "Flock(Clone)") ++flocks;
    if (g->name() == "Loner(Clone)") ++loners;
  }
  // Only presence is checked, as the share of each kind is not fixed.
  EXPECT_GT(schools, 0);
  EXPECT_GT(flocks, 0);
  EXPECT_GT(loners, 0);
}
