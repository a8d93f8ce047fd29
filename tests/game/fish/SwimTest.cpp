// Straight swimming, eased turns and the rotation-start event.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "game/fish/Swim.h"

using namespace eng;
using reef::Swim;

namespace {
// The step is the same for all tests here, so 60 frames make one second of swimming.
constexpr float kDt = 1.0f / 60.0f;

// One fish with a Swim, at rest by default so that turns can be watched without any movement. The
// heading is set before the component is added, and no frame runs until run is called.
struct SwimWorld {
  Engine e;
  GameObject* g = nullptr;
  Swim* s = nullptr;
  SwimWorld(float speed = 0, float heading = 0) {
    g = &e.createObject("fish");
    g->transform().setEulerZ(heading);
    s = &g->addComponent<Swim>();
    s->Speed = speed;
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) e.step(kDt);
  }
};

// Notes, for each rotation event, the signed angle received and what the turn record held at that
// moment. Set watched before the first event, because onAngle reads through it.
class Listener final : public Behaviour<Listener> {
public:
  std::vector<float> got;
  std::vector<float> recordAngleAtCall;
  Swim* watched = nullptr;
  void onAngle(float a) {
    got.push_back(a);
    recordAngleAtCall.push_back(watched->mCurRotateData.angleAbs);
  }
};
}  // namespace

// Heading 90 points along +y, so 60 frames at speed 2 must add 2 to y and leave x alone. The start
// position is read after the first frame, which keeps start-up out of the measured distance.
TEST(Swim, MovesAlongItsHeadingAtSpeed) {
  SwimWorld w(2, 90);
  w.run(1);  // first frame: start
  const Vec3 p0 = w.g->transform().position();
  w.run(60);
  const Vec3 p1 = w.g->transform().position();
  EXPECT_NEAR(p1.x - p0.x, 0, 1e-3);
  EXPECT_NEAR(p1.y - p0.y, 2, 1e-3);
}

// A turn stores its sign and size apart: -45 becomes direction -1 and 45 degrees, with the stop
// mark at 95%, which is 42.75. The turn slows as it nears its goal, so it ends between 42.75 and
// 45 and never reaches the full angle.
TEST(Swim, TurnRecordAndEasedTurnEndingStrictlyPastNinetyFivePercent) {
  SwimWorld w;
  w.run(1);
  w.s->Rotate(-45);
  EXPECT_EQ(w.s->mCurRotateData.rotateDir, -1);
  EXPECT_FLOAT_EQ(w.s->mCurRotateData.angleAbs, 45);
  EXPECT_FLOAT_EQ(w.s->mCurRotateData.stopRotateRadian, 42.75f);
  int frames = 0;
  // The cap keeps a turn that never ends from hanging the test; the time check below would then
  // fail.
  while (w.s->acpectRotate && frames < 1000) {
    w.run(1);
    ++frames;
  }
  EXPECT_GT(w.s->mCurRotateData.rotatedAngle, 42.75f);
  EXPECT_LT(w.s->mCurRotateData.rotatedAngle, 45.0f);
  // Headings read back in 0 to 360, so a turn of about -43 from 0 shows as about 317.
  EXPECT_NEAR(w.g->transform().eulerZ(), 360 - w.s->mCurRotateData.rotatedAngle, 1e-2) << "heading decreased";
  // About three time constants: 45/90 s each.
  EXPECT_NEAR(frames * kDt, 1.5, 0.1);
}

// Puts the turn exactly on its stop mark and freezes it there, so the outcome depends only on the
// comparison being strictly greater than.
TEST(Swim, EqualToTheStopAngleDoesNotStop) {
  SwimWorld w;
  w.run(1);
  w.s->Rotate(10);
  w.s->mCurRotateData.rotatedAngle = 9.5f;  // exactly 95%
  w.s->RotateSpeed = 0;                      // so the next step adds nothing
  w.run(1);
  EXPECT_TRUE(w.s->acpectRotate);
}

// After 20 frames the 30 degree turn has covered about 19. The second turn counts from there,
// drops the rest of the first and stops a little past 9.5 of its 10 degrees. The heading stays
// above 0 throughout, so the plain difference needs no wrap handling.
TEST(Swim, ANewTurnReplacesTheRunningOne) {
  SwimWorld w;
  w.run(1);
  w.s->Rotate(30);
  w.run(20);  // part of the way
  const float atSecond = w.g->transform().eulerZ();
  w.s->Rotate(-10);
  w.run(300);
  float diff = w.g->transform().eulerZ() - atSecond;
  EXPECT_NEAR(diff, -9.5f, 0.3f);
}

// Rotate calls the handlers first and writes the new record afterwards. The first call therefore
// sees the initial 0 and the second sees 30 from the turn before. Removing a handler that is
// already gone must do nothing.
TEST(Swim, HandlersGetTheSignedAngleBeforeTheRecordIsWrittenAndCanBeRemovedOnce) {
  SwimWorld w;
  auto& l = w.g->addComponent<Listener>();
  l.watched = w.s;
  // The bound handler is kept in a variable because removal needs the same one that was added.
  auto h = Swim::Event_RotationStart::bind<Listener, &Listener::onAngle>(l);
  w.s->addRotateHandler(h);
  w.s->Rotate(30);
  w.s->Rotate(-12.5f);
  EXPECT_EQ(l.got, (std::vector<float>{30, -12.5f}));
  EXPECT_EQ(l.recordAngleAtCall, (std::vector<float>{0, 30})) << "the old record is still in place";
  w.s->removeRotateHandler(h);
  w.s->removeRotateHandler(h);
  EXPECT_TRUE(w.s->EventRotate.empty());
  w.s->Rotate(5);
  EXPECT_EQ(l.got.size(), 2u);
}

// A turn's pace depends on its total angle, so an angle of zero could bring in a division by zero.
// The finite checks would catch a NaN spreading into the position or heading, and the turn must
// not be left running.
TEST(Swim, ZeroTurnReachesHandlersAndEndsAtOnce) {
  SwimWorld w(1, 0);
  auto& l = w.g->addComponent<Listener>();
  l.watched = w.s;
  w.s->addRotateHandler(Swim::Event_RotationStart::bind<Listener, &Listener::onAngle>(l));
  w.run(1);
  w.s->Rotate(0);
  EXPECT_EQ(l.got, (std::vector<float>{0}));
  EXPECT_FALSE(w.s->acpectRotate);
  w.run(10);
  const Vec3 p = w.g->transform().position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_TRUE(std::isfinite(w.g->transform().eulerZ()));
  EXPECT_NEAR(w.g->transform().eulerZ(), 0, 1e-4);
}

// The object is inactive and no frame has run, so Rotate cannot lean on start-up work: it has to
// fill _tr itself.
TEST(Swim, RotateOnANeverEnabledSwimStillWorks) {
  Engine e;
  GameObject& g = e.createObject("f");
  g.setActive(false);
  auto& s = g.addComponent<Swim>();
  s.Rotate(20);
  EXPECT_TRUE(s.acpectRotate);
  EXPECT_NE(s._tr, nullptr);
}
