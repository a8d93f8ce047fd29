// Free swimmers turn at random intervals until they die.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/arena/FishControl.h"
#include "game/fish/FishSignFreeControl.h"
#include "game/fish/Swim.h"

using namespace eng;
using reef::FishSignFreeControl;
using reef::Swim;

namespace {
// Checks when free swimmers ask for a turn, by how much, and that death ends it. FreeWorld builds
// one fish and binds a Counter to its Swim's rotation event, so each turn is noted with its frame
// and angle. The fish stays inactive until its intervals are set and the Counter is listening.
constexpr float kDt = 1.0f / 60.0f;

struct Counter final : Behaviour<Counter> {
  std::vector<std::uint64_t> turnFrames;
  std::vector<float> angles;
  void onTurn(float a) {
    turnFrames.push_back(engine().time().frameCount);
    angles.push_back(a);
  }
};

struct FreeWorld {
  Engine e;
  GameObject* g;
  Counter* c;
  FishSignFreeControl* f;
  FreeWorld(float interval, float intervalRange, float angleRange) {
    g = &e.createObject("fish");
    g->setActive(false);
    g->setTag("fish");
    auto& s = g->addComponent<Swim>();
    g->addComponent<reef::FishControl>();
    f = &g->addComponent<FishSignFreeControl>();
    f->RotateInterval = interval;
    f->RotateIntervalRndRange = intervalRange;
    f->RotateAngleRndRange = angleRange;
    c = &g->addComponent<Counter>();
    s.addRotateHandler(Swim::Event_RotationStart::bind<Counter, &Counter::onTurn>(*c));
    g->setActive(true);
  }
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) e.step(kDt);
  }
};
}  // namespace

TEST(FishSignFree, FixedIntervalTurnsEveryIntervalPlusTheTurningFrame) {
  FreeWorld w(1.0f, 0.0f, 30.0f);
  w.run(3.2);
  // Counting starts with the first update (frame 2); 1 s of frame time is
  // passed after 61 counted frames, and the turning frame adds nothing.
  ASSERT_GE(w.c->turnFrames.size(), 2u);
  EXPECT_EQ(w.c->turnFrames[1] - w.c->turnFrames[0], 62u);
  for (float a : w.c->angles) {
    EXPECT_GE(a, -30.0f);
    EXPECT_LE(a, 30.0f);
  }
}

TEST(FishSignFree, DefaultsTurnBetweenFourAndSixSeconds) {
  for (int seed = 1; seed <= 20; ++seed) {
    FreeWorld w(5, 1, 30);
    w.e.random().setSeed(static_cast<std::uint64_t>(seed));
    // The world was activated before the seed was set, so the first wait is drawn again here from
    // the seeded generator: 5 plus or minus 1 s.
    w.f->TimeRotate = 5 + w.e.random().range(-1.0f, 1.0f);
    // Long enough for the longest first wait of 6 s, yet too short for a second turn, which cannot
    // come before 4 + 4 = 8 s.
    w.run(6.2);
    ASSERT_EQ(w.c->turnFrames.size(), 1u) << seed;
    const double t = static_cast<double>(w.c->turnFrames[0]) * kDt;
    EXPECT_GE(t, 4.0);
    EXPECT_LE(t, 6.1);
  }
}

TEST(FishSignFree, ZeroAngleRangeAsksForZeroAndDeathStopsTurning) {
  FreeWorld w(0.2f, 0.0f, 0.0f);
  w.run(0.5);
  ASSERT_FALSE(w.c->angles.empty());
  EXPECT_EQ(w.c->angles[0], 0.0f);
  const std::size_t before = w.c->angles.size();
  auto* fc = w.g->getComponent<reef::FishControl>();
  // One point left, so the hit of 5 kills. The 0.7 s that follow would have room for three more
  // turns at 0.2 s intervals.
  fc->_hp = 1;
  GameObject& net = w.e.createObject("net");
  fc->hitDame(5, net.handle());
  w.run(0.7);  // the fish is destroyed after 0.8 s
  EXPECT_EQ(w.c->angles.size(), before);
}
