// Timed sequences, delayed calls and tweens.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

using namespace eng;

namespace {
constexpr float kDt = 1.0f / 60.0f;

// Every sequence started on one Waiter writes to the same marks, so the tests read its order and
// its length as the record of what ran and when.
class Waiter final : public Behaviour<Waiter> {
public:
  std::vector<std::uint64_t> marks;  // frame numbers at which the sequence passed a point
  Task waitSeconds(double s) {
    // The body runs inside startCoroutine up to its first wait, so this mark carries the starting
    // frame. A marks size of 1 afterwards means the sequence is still waiting or was stopped.
    marks.push_back(engine().time().frameCount);
    co_await seconds(s);
    marks.push_back(engine().time().frameCount);
  }
  Task waitFrames(int n) {
    // Marks are made after each resume and not at the start: begun in frame 1 with n = 3, this
    // records 2, 3, 4.
    for (int i = 0; i < n; ++i) {
      co_await nextFrame();
      marks.push_back(engine().time().frameCount);
    }
  }
  Task waitUntil(bool* flag) {
    // The flag is read through the pointer whenever the condition is checked, so it has to outlive
    // the sequence.
    co_await until([flag] { return *flag; });
    marks.push_back(engine().time().frameCount);
  }
  // Restarts itself with a fresh sequence, as a spawner cycle does.
  Task cycle(int left) {
    co_await seconds(0);
    marks.push_back(engine().time().frameCount);
    // The successor runs at once up to its own zero wait, then this sequence ends. The marks
    // therefore fall one frame apart: cycle(2) begun in frame 1 gives 2, 3, 4.
    if (left > 0) startCoroutine(cycle(left - 1));
  }
};

// Each test starts with frame 1 already done, so after run(k) the frame count is 1 + k. The
// expected frame numbers below build on that.
struct SequenceFixture : ::testing::Test {
  Engine e;
  Waiter* w = nullptr;
  GameObject* g = nullptr;
  void SetUp() override {
    // Both pointers refer to what the engine holds; after a test destroys g, neither may be used
    // again.
    g = &e.createObject("w");
    w = &g->addComponent<Waiter>();
    e.step(kDt);  // frame 1
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) e.step(kDt);
  }
};
}  // namespace

TEST_F(SequenceFixture, ZeroSecondsStillWaitsOneFrame) {
  w->startCoroutine(w->waitSeconds(0));
  ASSERT_EQ(w->marks.size(), 1u) << "runs at once until the first wait";
  run(1);
  EXPECT_EQ(w->marks, (std::vector<std::uint64_t>{1, 2}));
}

TEST_F(SequenceFixture, SecondsWaitThatMuchFrameTime) {
  // Started in frame 1 at 60 frames a second, 1.0 s takes 60 frames and ends in frame 61. 0.01 s
  // is shorter than one frame and still ends in frame 2.
  const struct {
    double seconds;
    std::uint64_t expectedFrame;
  } cases[] = {{1.0, 61}, {0.5, 31}, {2.0, 121}, {0.01, 2}};
  for (const auto& c : cases) {
    // A new engine for each case starts the frame count afresh, so the cases do not shift one
    // another.
    Engine en;
    auto& o = en.createObject("w");
    auto& wt = o.addComponent<Waiter>();
    en.step(kDt);
    wt.startCoroutine(wt.waitSeconds(c.seconds));
    // 200 steps go past the longest case, which ends in frame 121.
    for (int i = 0; i < 200; ++i) en.step(kDt);
    ASSERT_EQ(wt.marks.size(), 2u);
    EXPECT_EQ(wt.marks[1], c.expectedFrame) << c.seconds;
  }
}

TEST_F(SequenceFixture, NextFrameAndUntil) {
  bool flag = false;
  w->startCoroutine(w->waitFrames(3));
  w->startCoroutine(w->waitUntil(&flag));
  run(3);
  // Frames 2 to 4 have run and left the three marks of waitFrames. The condition first holds in
  // frame 5, which adds the fourth mark.
  flag = true;
  run(2);
  EXPECT_EQ(w->marks, (std::vector<std::uint64_t>{2, 3, 4, 5}));
}

TEST_F(SequenceFixture, StoppedWhenObjectIsDeactivatedAndNotResumedOnReactivation) {
  w->startCoroutine(w->waitSeconds(0.1));
  g->setActive(false);
  // No step lies between, so the sequence must be gone as soon as setActive returns.
  EXPECT_EQ(e.coroutineCount(), 0u);
  run(20);
  g->setActive(true);
  // The wait was 0.1 s, or 6 frames; 20 active frames would show a second mark if the sequence had
  // been resumed.
  run(20);
  EXPECT_EQ(w->marks.size(), 1u);
}

TEST_F(SequenceFixture, StoppedWhenObjectIsDestroyed) {
  w->startCoroutine(w->waitSeconds(0.1));
  e.destroy(g);
  run(20);
  EXPECT_EQ(e.coroutineCount(), 0u);
}

TEST_F(SequenceFixture, ASequenceMayStartItsSuccessor) {
  w->startCoroutine(w->cycle(2));
  // One frame more than the three marks need, so a cycle that failed to stop at left == 0 would
  // show.
  run(4);
  EXPECT_EQ(w->marks, (std::vector<std::uint64_t>{2, 3, 4}));
  EXPECT_EQ(e.coroutineCount(), 0u);
}

TEST_F(SequenceFixture, DelayedCallsRunOnTimeAndCancelByName) {
  int a = 0, b = 0;
  w->invoke("encheck", 2.0, [&] { ++a; });
  w->invoke("other", 0.5, [&] { ++b; });
  w->invoke("encheck", 1.0, [&] { ++a; });
  EXPECT_TRUE(w->isInvoking("encheck"));
  // 30 frames are 0.5 s: "other" is due, while the "encheck" calls are due after 60 and 120
  // frames.
  run(30);
  EXPECT_EQ(b, 1);
  w->cancelInvoke("encheck");  // cancels both pending calls of that name
  EXPECT_FALSE(w->isInvoking("encheck"));
  // Runs past both cancelled due times, so a call that survived the cancel would be counted.
  run(200);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

TEST_F(SequenceFixture, DelayedCallsDieWithTheirComponent) {
  int a = 0;
  w->invoke("x", 0.2, [&] { ++a; });
  e.destroy(g);
  run(30);
  EXPECT_EQ(a, 0);
}

TEST(Tween, DurationAndCurveEndPoints) {
  for (Ease ease : {Ease::Linear, Ease::EaseOutBack, Ease::EaseOutElastic}) {
    // Every curve has to meet 0 and 1 at its ends, whatever it does between, or a tween would
    // start with a jump or miss its target.
    EXPECT_FLOAT_EQ(easeValue(ease, 0), 0);
    EXPECT_FLOAT_EQ(easeValue(ease, 1), 1);
  }
  EXPECT_GT(easeValue(Ease::EaseOutBack, 0.7f), 1.0f) << "ease-out-back overshoots";
  EXPECT_FLOAT_EQ(easeValue(Ease::Linear, 0.25f), 0.25f);

  Engine e;
  auto& g = e.createObject("g");
  int done = 0;
  std::uint64_t doneFrame = 0;
  // The tween is made before the first step, so 0.5 s covers frames 1 to 30: x is 3 after 15
  // frames and 6 after 30.
  e.tweenMove(g, {6, 0, 0}, 0.5f, Ease::Linear, [&] {
    ++done;
    doneFrame = e.time().frameCount;
  });
  for (int i = 0; i < 15; ++i) e.step(kDt);
  EXPECT_NEAR(g.transform().position().x, 3, 1e-3);
  for (int i = 0; i < 15; ++i) e.step(kDt);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(doneFrame, 30u);
  EXPECT_FLOAT_EQ(g.transform().position().x, 6);
  // One step past the end shows that the completion is not called again.
  e.step(kDt);
  EXPECT_EQ(done, 1);
}

TEST(Tween, ZeroDurationCompletesNextFrameAndGoneTargetIsDropped) {
  Engine e;
  auto& g = e.createObject("g");
  auto& h = e.createObject("h");
  int done = 0;
  e.tweenScale(g, {0, 0, 0}, 0, Ease::Linear, [&] { ++done; });
  e.tweenMove(h, {1, 1, 0}, 1, Ease::Linear, [&] { ++done; });
  // The target goes before the first step. Its one-second tween would end within the 80 frames
  // below, so done staying at 1 shows that its completion was dropped with it.
  e.destroy(&h);
  e.step(kDt);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(g.transform().localScale(), (Vec3{0, 0, 0}));
  for (int i = 0; i < 80; ++i) e.step(kDt);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(e.tweenCount(), 0u);
}

TEST(RandomTest, IntegerDrawsExcludeUpperBoundFloatDrawsIncludeBoth) {
  Random r(42);
  bool sawLo = false;
  for (int i = 0; i < 2000; ++i) {
    // The int overload draws from 3 to 6 here; the float one below may return either bound.
    int v = r.range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    sawLo |= v == 3;
    float f = r.range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLo);
  EXPECT_EQ(r.range(5, 5), 5) << "equal bounds give that bound";
  // Equal seeds must give equal draws, so that a run can be repeated.
  Random a(7), b(7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.range(0, 1000000), b.range(0, 1000000));
}

TEST_F(SequenceFixture, StoppingOneSequenceLeavesTheOthersRunning) {
  const SequenceId a = w->startCoroutine(w->waitSeconds(0.1));
  const SequenceId b = w->startCoroutine(w->waitSeconds(0.2));
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_FALSE(a == b);
  ASSERT_EQ(w->marks.size(), 2u);  // both ran to their first wait
  // The waits are 6 and 12 frames. With a stopped, the marks are the two starts and the end of b,
  // three in all.
  w->stopCoroutine(a);
  EXPECT_EQ(e.coroutineCount(), 1u);
  run(20);
  EXPECT_EQ(w->marks.size(), 3u) << "only the second sequence finished";
  w->stopCoroutine(a);  // stopping a stopped or finished sequence is harmless
  w->stopCoroutine(b);
  EXPECT_EQ(e.coroutineCount(), 0u);
}

TEST_F(SequenceFixture, DelayedCallsFollowTheirOwnerNotWhateverReusesItsSlot) {
  // The owner is destroyed and its slot reused at once by a new object with a
  // component at the same place: the old owner's delayed call must not run.
  int fired = 0;
  w->invoke("late", 0.1, [&] { ++fired; });
  const std::uint32_t slot = g->id().index;
  e.destroy(g);
  // The step carries out the destruction; the slot has to be free before the next object is
  // created.
  run(1);
  GameObject& again = e.createObject("w2");
  Waiter& w2 = again.addComponent<Waiter>();
  // The rest proves nothing unless the slot really is the same one, so this is asserted first.
  ASSERT_EQ(again.id().index, slot) << "the freed slot is reused";
  EXPECT_FALSE(w2.isInvoking("late"));
  run(20);
  EXPECT_EQ(fired, 0);
}

// A paused game (time scale 0) holds every clock the game runs on: delayed
// calls, sequences, tweens, delayed destroys; resuming goes on from where they
// stood, without a jump.
TEST_F(SequenceFixture, TimeScaleZeroHoldsEveryClockAndResumesWithoutAJump) {
  int called = 0;
  std::uint64_t calledAt = 0;
  w->invoke("later", 1.0, [&] {
    ++called;
    calledAt = e.time().frameCount;
  });
  w->startCoroutine(w->waitSeconds(1.0));
  auto& mover = e.createObject("mover");
  e.tweenMove(mover, {6, 0, 0}, 1.0f, Ease::Linear, nullptr);
  auto& doomed = e.createObject("doomed");
  e.destroy(&doomed, 1.0);
  // The reference dangles once the object is destroyed, so the later checks go through a handle.
  const ObjectHandle doomedHandle = doomed.handle();

  run(30);  // half a second of play
  e.setTimeScale(0);
  const double pausedAt = e.time().time;
  run(600);  // ten real seconds paused
  EXPECT_EQ(called, 0);
  EXPECT_EQ(w->marks.size(), 1u);
  EXPECT_NEAR(mover.transform().position().x, 3, 1e-3);
  EXPECT_TRUE(doomedHandle) << "a delayed destroy waits too";
  EXPECT_DOUBLE_EQ(e.time().time, pausedAt);
  EXPECT_EQ(e.time().deltaTime, 0.0f);
  EXPECT_FLOAT_EQ(e.time().unscaledDeltaTime, kDt);

  e.setTimeScale(1);
  // With the 30 frames before the pause this makes 59 of the 60 that one second needs. The next
  // frame is 1 + 30 + 600 + 30 = 661, and there everything set to one second comes due.
  run(29);
  EXPECT_EQ(called, 0) << "the half second left is still to run";
  run(2);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(calledAt, 1u + 30 + 600 + 30);
  EXPECT_EQ(w->marks.size(), 2u);
  EXPECT_FLOAT_EQ(mover.transform().position().x, 6);
  EXPECT_FALSE(doomedHandle);
}

TEST(TimeScale, OutOfRangeValuesAreHeldAndASceneLoadRestoresIt) {
  Engine e;
  e.registerScene("A", [](Engine&) {});
  // Finite values are held to 0 to 100, while NaN and infinity give 1 and not the nearest limit.
  for (auto [in, out] : {std::pair{-1.0f, 0.0f}, {0.5f, 0.5f}, {1e9f, 100.0f}, {NAN, 1.0f}, {INFINITY, 1.0f}}) {
    e.setTimeScale(in);
    EXPECT_EQ(e.timeScale(), out) << in;
  }
  e.setTimeScale(0);
  ASSERT_TRUE(e.loadSceneNow("A"));
  EXPECT_EQ(e.timeScale(), 1.0f) << "a pause belongs to the scene it was made in";
}
