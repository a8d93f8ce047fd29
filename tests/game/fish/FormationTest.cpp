// Flocks and schools: building, steering, relayed turns and clean-up.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Engine.h"
#include "game/arena/FishControl.h"
#include "game/fish/FishFlockControl.h"
#include "game/fish/FishFlockLeaderControl.h"
#include "game/fish/FishFollowControl.h"
#include "game/fish/FishFollowLeaderControl.h"
#include "game/fish/Swim.h"

using namespace eng;
using namespace reef;

namespace {
// Checks the two kinds of group a leader can build. Flock members steer by the leader's heading
// and position with a swinging push added, while school followers stand in file and repeat the
// turns announced by the leader's Swim. FormationWorld only prepares a leader and its member
// template; members appear when the test calls FlockStart or FollowStart. In both kinds the leader
// must disappear once none of its members is left alive on screen.
constexpr float kDt = 1.0f / 60.0f;

struct FormationWorld {
  Engine e;
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) e.step(kDt);
  }
  // Builds a template, not a live fish; flock picks which of the two member controls it gets. With
  // Hp at 1, the hits of 5 used in these tests kill at once.
  GameObject& member(const std::string& name, bool flock) {
    GameObject& m = e.createTemplate(name);
    m.setTag("fish");
    m.addComponent<Swim>().Speed = 1;
    auto& fc = m.addComponent<FishControl>();
    fc.Hp = 1;
    if (flock) m.addComponent<FishFlockControl>();
    else m.addComponent<FishFollowControl>();
    return m;
  }
  FishFlockLeaderControl& flockLeader(int minC, int maxC) {
    GameObject& m = member("Member", true);
    GameObject& l = e.createObject("FlockLeader");
    l.transform().setPosition({2, 1, 0});
    l.transform().setEulerZ(30);
    l.addComponent<Swim>().Speed = 1;
    auto& f = l.addComponent<FishFlockLeaderControl>();
    f._FishPre = m.handle();
    f.minCount = minC;
    f.maxCount = maxC;
    return f;
  }
  // The members' template speed is 1, so a leader with another speed shows whether followers take
  // over the leader's. Distan is the gap between neighbours in the file.
  FishFollowLeaderControl& schoolLeader(int minC, int maxC, float speed, Vec3 at = {-10, 0, 0}) {
    GameObject& m = member("Follower", false);
    GameObject& l = e.createObject("SchoolLeader");
    l.transform().setPosition(at);
    auto& s = l.addComponent<Swim>();
    s.Speed = speed;
    auto& f = l.addComponent<FishFollowLeaderControl>();
    f._FishPre = m.handle();
    f.Distan = 0.5f;
    f.minCount = minC;
    f.maxCount = maxC;
    return f;
  }
};

FishFlockControl& flockOf(const TransformList& l, std::size_t i) {
  return *l[i]->getComponent<FishFlockControl>();
}
}  // namespace

TEST(Flock, MemberCountStaysInTheHalfOpenRangeAndEmptyRangeGivesMin) {
  // Each seed gets a fresh world. The set must equal {3, 4, 5}, so every allowed count has to turn
  // up at least once in 60 draws and 6 never.
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    FormationWorld w;
    w.e.random().setSeed(static_cast<std::uint64_t>(i + 1));
    auto& l = w.flockLeader(3, 6);
    l.FlockStart();
    seen.insert(l.countFish);
    EXPECT_EQ(l._fish.size(), static_cast<std::size_t>(l.countFish));
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
  FormationWorld w;
  auto& l = w.flockLeader(4, 4);
  l.FlockStart();
  EXPECT_EQ(l.countFish, 4) << "maxCount not above minCount gives minCount";
  // The range -2 to -1 can only give -2, and a negative count must build no members at all.
  auto& none = w.flockLeader(-2, -1);
  none.FlockStart();
  EXPECT_TRUE(none._fish.empty());
}

TEST(Flock, MembersStartNearTheLeaderAndFirstSteerHasNoPush) {
  FormationWorld w;
  auto& l = w.flockLeader(5, 6);
  l.FlockStart();
  const Vec3 lp = l.transform().position();
  for (std::size_t i = 0; i < l._fish.size(); ++i) {
    const Vec3 p = l._fish[i]->transform().position();
    EXPECT_LE(std::hypot(p.x - lp.x, p.y - lp.y), 0.8f + 1e-5f);
    EXPECT_EQ(p.z, 0);
  }
  FishFlockControl& m = flockOf(l._fish, 0);
  EXPECT_EQ(m.DirectionRndForce, (Vec3{0, 0, 0}));
  // Taken before the step because the heading is worked out from where the member stood before it
  // moved.
  const Vec3 before = m.transform().position();
  w.run(1.0 / 60);  // the first steering frame
  const Vec3 d{lp.x - before.x, lp.y - before.y, 0};
  // The leader's direction weighted by 384, plus a pull towards the leader that grows with the
  // square of the distance: at twice the CohesionDistance the pull is four times as strong. The
  // random push is still zero, so it does not appear in the sum.
  const Vec3 expect = l.transform().right() * 384 + d * (d.length() / m.CohesionDistance);
  const float heading = std::atan2(expect.y, expect.x) * kRad2Deg;
  EXPECT_NEAR(m.transform().eulerZ(), wrapDegrees(heading), 0.05);
}

TEST(Flock, SwingSweepsHalfACircleThenRestsAndDeathStopsSteering) {
  FormationWorld w;
  auto& l = w.flockLeader(1, 2);
  l.FlockStart();
  FishFlockControl& m = flockOf(l._fish, 0);
  w.run(0.5);
  EXPECT_TRUE(m.IsRotating);
  // The sweep covers 180 degrees in about one second, so it is halfway after 0.5 s. The absolute
  // value is compared because it may swing either way.
  EXPECT_NEAR(std::fabs(m.AngleActiveRotate), 90, 2);
  w.run(0.55);
  EXPECT_FALSE(m.IsRotating);
  const float angle = m.AngleActiveRotate;
  EXPECT_NEAR(std::fabs(angle), 180, 4);
  EXPECT_NEAR(m.DirectionRndForce.length(), 96, 1e-2);
  // Stops 0.1 s before the rest is over, so that the next swing cannot have started.
  w.run(m.TimeIntervalRotate - 0.1);
  EXPECT_FLOAT_EQ(m.AngleActiveRotate, angle) << "resting";
  // Death: steering stops at once, the member stays listed.
  auto* fc = m.gameObject().getComponent<FishControl>();
  GameObject& net = w.e.createObject("net");
  fc->hitDame(5, net.handle());
  EXPECT_FALSE(m.enabled());
  const float heading = m.transform().eulerZ();
  // Turns the leader far from its old heading; a member that was still steering would visibly
  // follow.
  l.transform().setEulerZ(200);
  w.run(0.5);
  EXPECT_FLOAT_EQ(m.transform().eulerZ(), heading);
  EXPECT_EQ(l._fish.size(), 1u);
}

TEST(Flock, LeaderGoesWhenItsListEmpties) {
  FormationWorld w;
  auto& l = w.flockLeader(2, 3);
  l.FlockStart();
  ObjectHandle leader = l.handle();
  l.destroyOnList(ObjectHandle());  // not in the list: nothing changes
  EXPECT_EQ(l._fish.size(), 2u);
  // Both handles are copied first, since removing one shifts the places in the list.
  ObjectHandle a = l._fish[0], b = l._fish[1];
  l.destroyOnList(a);
  w.run(0.05);
  EXPECT_TRUE(leader);
  l.destroyOnList(b);
  w.run(0.05);
  EXPECT_FALSE(leader);
}

TEST(Flock, LeaderDoesNotOutliveMembersThatWereShotDead) {
  FormationWorld w;
  auto& l = w.flockLeader(2, 3);
  l.FlockStart();
  ObjectHandle leader = l.handle();
  GameObject& net = w.e.createObject("net");
  // Loops over a copy, so the walk does not depend on what a death does to the leader's own list.
  for (auto& h : TransformList(l._fish)) h->getComponent<FishControl>()->hitDame(5, net.handle());
  w.run(1.0);  // dead members are destroyed after 0.8 s
  EXPECT_FALSE(leader);
}

TEST(School, FollowersStandInFileBehindTheLeaderWithItsHeadingAndSpeed) {
  FormationWorld w;
  auto& l = w.schoolLeader(3, 4, 2.0f);
  l.FollowStart();
  ASSERT_EQ(l._fish.size(), 3u);
  // Follower i stands 0.5 x i behind the leader at x = -10, so follower 0 shares the leader's
  // place. DistanceToLeader keeps the same figures, 0, 0.5 and 1, and decides how late each one
  // repeats a turn.
  const float xs[] = {-10, -10.5f, -11};
  for (std::size_t i = 0; i < 3; ++i) {
    GameObject* f = l._fish[i].get();
    EXPECT_NEAR(f->transform().position().x, xs[i], 1e-5);
    EXPECT_NEAR(f->transform().position().y, 0, 1e-5);
    EXPECT_NEAR(f->transform().eulerZ(), 0, 1e-4);
    EXPECT_FLOAT_EQ(f->getComponent<Swim>()->Speed, 2.0f);
    EXPECT_NEAR(f->getComponent<FishFollowControl>()->DistanceToLeader, 0.5f * i, 1e-5);
  }
  std::set<int> seen;
  for (int s = 1; s <= 50; ++s) {
    FormationWorld v;
    v.e.random().setSeed(static_cast<std::uint64_t>(s));
    auto& k = v.schoolLeader(4, 7, 1.0f);
    k.FollowStart();
    seen.insert(k.countFish);
  }
  EXPECT_EQ(seen, (std::set<int>{4, 5, 6}));
}

TEST(School, FollowersRepeatEachLeaderTurnAfterTheirDistanceOverSpeed) {
  FormationWorld w;
  auto& l = w.schoolLeader(4, 5, 2.0f);
  l.FollowStart();
  w.run(0.1);
  Swim* leaderSwim = l.gameObject().getComponent<Swim>();
  std::vector<Swim*> f;
  for (auto& h : l._fish) f.push_back(h->getComponent<Swim>());
  const std::uint64_t t0 = w.e.time().frameCount;
  leaderSwim->Rotate(30);
  EXPECT_TRUE(f[0]->acpectRotate) << "follower 0 turns at once";
  EXPECT_FALSE(f[3]->acpectRotate);
  w.run(0.2);
  leaderSwim->Rotate(-20);  // a second turn 0.2 s later
  std::vector<std::vector<std::uint64_t>> starts(4);
  // A placeholder, so that index 1 is the first turn seen and index 2 the second.
  for (int i = 0; i < 4; ++i) starts[i].push_back(0);
  // Watch when each follower's record gets (re)written.
  std::vector<float> lastAngle(4, 30);
  for (int frame = 0; frame < 120; ++frame) {
    // Follower 0 is left out because it has no distance to cover and turned before the watching
    // began.
    for (int i = 1; i < 4; ++i) {
      const auto& r = f[i]->mCurRotateData;
      // True just while a single step of the turn has been added up, so each turn is noted once,
      // on its first frame.
      if (r.rotatedAngle == r.rotateDelta && r.rotateDelta > 0 && f[i]->acpectRotate)
        starts[i].push_back(w.e.time().frameCount - t0);
    }
    w.run(1.0 / 60);
  }
  // Follower 3 is 1.5 units behind at speed 2: 0.75 s (45 frames), then the
  // second turn 0.2 s (12 frames) later.
  ASSERT_GE(starts[3].size(), 3u);
  EXPECT_NEAR(static_cast<double>(starts[3][1]), 46, 2);
  EXPECT_NEAR(static_cast<double>(starts[3][2] - starts[3][1]), 12, 1);
  ASSERT_GE(starts[1].size(), 3u);
  // Follower 1 is 0.5 behind at speed 2: 0.25 s or 15 frames, plus the frame in which the turn is
  // first seen.
  EXPECT_NEAR(static_cast<double>(starts[1][1]), 16, 2);
}

TEST(School, DeadFollowersStopListeningButStayListedAndTheLeaderGoesWithTheLast) {
  FormationWorld w;
  auto& l = w.schoolLeader(3, 4, 1.0f);
  l.FollowStart();
  Swim* leaderSwim = l.gameObject().getComponent<Swim>();
  // One handler for each follower. The dead one's must go at once, or the leader's next turn would
  // still be passed to it.
  EXPECT_EQ(leaderSwim->EventRotate.size(), 3u);
  GameObject* dead = l._fish[1].get();
  GameObject& net = w.e.createObject("net");
  dead->getComponent<FishControl>()->hitDame(5, net.handle());
  EXPECT_EQ(leaderSwim->EventRotate.size(), 2u);
  EXPECT_EQ(l._fish.size(), 3u);
  ObjectHandle leader = l.handle();
  w.run(1.0);  // the dead one is destroyed
  EXPECT_TRUE(leader);
  l.destroyOnList(l._fish[0]);
  EXPECT_TRUE(leader);
  // The dead follower still holds index 0 after the removal above, so the last live one is at
  // index 1. The leader therefore has to go by live members, not by an empty list.
  l.destroyOnList(l._fish[1]);  // the last live follower left the screen
  w.run(0.05);
  EXPECT_FALSE(leader);
}
