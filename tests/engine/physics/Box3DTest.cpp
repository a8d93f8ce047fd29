// 3D axis-aligned box triggers: contacts among themselves and touch targets.
#include "tests/engine/physics/PhysicsFixture.h"

using namespace physics_test;

namespace {

class Box3D : public PhysicsFixture {
protected:
  // Moves the transform and nothing else; contacts change at the next step().
  static void move3D(BoxCollider3D& b, Vec3 at) { b.transform().setPosition(at); }
};

TEST_F(Box3D, ContactRaisedOnceOnBothSidesPerOverlapStart) {
  auto& player = box3D("player", {0, 0, 0}, {1, 1, 1});
  auto& door = box3D("door", {3, 0, 0}, {1, 1, 1});
  step();
  EXPECT_TRUE(contacts(player).enters3D.empty());

  // The centres are now 0.8, 0.3 and 0.4 apart, each under the 1.0 at which unit boxes part.
  move3D(player, {2.2f, 0.3f, -0.4f});
  // Five steps of unbroken overlap must still give one contact on each side.
  step(5);
  EXPECT_EQ(contacts(player).enters3D, Names{"door"});
  EXPECT_EQ(contacts(door).enters3D, Names{"player"});

  move3D(player, {0, 0, 0});
  // The step while apart ends the overlap. Without it the move back would continue the old contact
  // and raise no second one.
  step();
  move3D(player, {2.5f, 0, 0});
  step();
  EXPECT_EQ(contacts(player).enters3D, (Names{"door", "door"}));
  EXPECT_EQ(contacts(door).enters3D, (Names{"player", "player"}));
  EXPECT_TRUE(contacts(player).enters2D.empty()) << "3D boxes do not raise 2D contacts";
}

struct Apart {
  const char* label;
  Vec3 at;  // where the second unit box sits relative to the first
  bool touch;
};

void PrintTo(const Apart& c, std::ostream* os) { *os << c.label; }

class Box3DApart : public Box3D, public ::testing::WithParamInterface<Apart> {};

TEST_P(Box3DApart, OverlapIsTestedOnEveryAxis) {
  auto& a = box3D("a", {0, 0, 0}, {1, 1, 1});
  box3D("b", GetParam().at, {1, 1, 1});
  step();
  // Two unit boxes overlap when their centres are less than 1 apart on every axis: 0.9 on all
  // three touches, 1.05 on a single axis does not.
  EXPECT_EQ(contacts(a).enters3D.size(), GetParam().touch ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Offsets, Box3DApart,
                         ::testing::Values(Apart{"Inside", {0.9f, 0.9f, 0.9f}, true},
                                           Apart{"GapOnX", {1.05f, 0, 0}, false},
                                           Apart{"GapOnY", {0, 1.05f, 0}, false},
                                           Apart{"GapOnZ", {0, 0, 1.05f}, false},
                                           Apart{"GapOnNegativeX", {-1.05f, 0, 0}, false},
                                           Apart{"DiagonalAcrossXAndY", {1.05f, 1.05f, 0}, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Box3D, SizeScaleAndOffsetShapeTheBox) {
  auto& a = box3D("a", {0, 0, 0}, {1, 1, 1});
  auto& b = box3D("b", {3, 0, 0}, {1, 1, 1});
  step();
  b.offset = {-1.6f, 0, 0};  // centre 1.4, near face 0.9: still apart
  step();
  EXPECT_TRUE(contacts(a).enters3D.empty());
  // The half width grows from 0.5 to 1.0, which passes the near face of b at 0.9.
  a.transform().setLocalScale({2, 1, 1});  // a reaches 1.0
  step();
  EXPECT_EQ(contacts(a).enters3D, Names{"b"});
}

TEST_F(Box3D, DisabledBoxTakesPartInNothingAndReEnablingIsANewStart) {
  auto& a = box3D("a", {0, 0, 0}, {1, 1, 1});
  auto& b = box3D("b", {0.5f, 0, 0}, {1, 1, 1});
  b.setEnabled(false);
  step(2);
  EXPECT_TRUE(contacts(a).enters3D.empty());
  EXPECT_FALSE(b.hitByRay({0.5f, 0}));
  // The point lies in b (x 0 to 1) but outside a (x -0.5 to 0.5), so a cannot be the answer in its
  // place.
  EXPECT_EQ(world.touchTarget({0.9f, 0}), nullptr);

  b.setEnabled(true);
  step();
  EXPECT_EQ(contacts(a).enters3D, Names{"b"});
  b.gameObject().setActive(false);
  // The step while inactive lets the overlap end, so that activating the object again counts as a
  // new start and raises a second contact on both sides.
  step();
  b.gameObject().setActive(true);
  step();
  EXPECT_EQ(contacts(a).enters3D, (Names{"b", "b"}));
  EXPECT_EQ(contacts(b).enters3D, (Names{"a", "a"}));
}

TEST_F(Box3D, DestroyedByAHandlerTheOtherSideIsSkipped) {
  auto& zone = box3D("zone", {0, 0, 0}, {4, 4, 4});
  auto& player = box3D("player", {0, 0, 0}, {1, 1, 1});
  // The zone hears of the contact first and destroys the other object from inside its handler; the
  // player's own handler must then not be called.
  contacts(zone).on3D = [&](BoxCollider3D& other) { engine.destroy(&other.gameObject()); };
  bool playerHeard = false;
  contacts(player).on3D = [&](BoxCollider3D&) { playerHeard = true; };
  step(3);
  EXPECT_EQ(contacts(zone).enters3D, Names{"player"});
  EXPECT_FALSE(playerHeard);
  // By the end of the steps the destroyed player's box has left the world and the zone's remains.
  EXPECT_EQ(world.boxCount(), 1u);
}

struct TouchCase {
  const char* label;
  Vec2 at;
  const char* expected;  // nullptr: nothing hit
};

void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.label; }

class TouchTarget : public Box3D, public ::testing::WithParamInterface<TouchCase> {
protected:
  void SetUp() override {
    // Covers x and y from -2 to 2 and so lies under the whole of "front", but at z 5 it is farther
    // from the viewer.
    box3D("back", {0, 0, 5}, {4, 4, 1});
    box3D("front", {1, 0, 0}, {1, 1, 1});      // x 0.5..1.5, nearer the viewer
    box3D("scaled", {-3, 0, 0}, {1, 1, 1}).transform().setLocalScale({2, 0.5f, 1});  // x -4..-2, y -0.25..0.25
    box3D("off", {5, 0, 0}, {1, 1, 1}).setEnabled(false);
    step();
  }
};

TEST_P(TouchTarget, HitsTheNearestEnabledBoxUnderTheTouch) {
  const TouchCase& c = GetParam();
  BoxCollider3D* hit = world.touchTarget(c.at);
  if (!c.expected) {
    // The message is evaluated only when the check fails, and then hit is not null.
    EXPECT_EQ(hit, nullptr) << hit->gameObject().name();
  } else {
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject().name(), c.expected);
    // The box's own test has to agree with the world's choice.
    EXPECT_TRUE(hit->hitByRay(c.at));
  }
}

// FrontEdge touches the very corner (1.5, 0.5), so edges count as hit. The scaled box spans y
// -0.25 to 0.25: a touch at y 0 hits it and one at 0.3 passes by.
INSTANTIATE_TEST_SUITE_P(Touches, TouchTarget,
                         ::testing::Values(TouchCase{"FrontCoversBack", {1, 0}, "front"},
                                           TouchCase{"BackAlone", {-1, 1}, "back"},
                                           TouchCase{"FrontEdge", {1.5f, 0.5f}, "front"},
                                           TouchCase{"ScaledWide", {-3.9f, 0}, "scaled"},
                                           TouchCase{"ScaledThin", {-3.9f, 0.3f}, nullptr},
                                           TouchCase{"DisabledNotHit", {5, 0}, nullptr},
                                           TouchCase{"Empty", {10, 10}, nullptr}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Box3D, HitByRayFollowsTheObjectAndItsEnabledState) {
  auto& button = box3D("button", {0, 0, 0}, {1, 1, 1});
  EXPECT_TRUE(button.hitByRay({0.4f, -0.4f}));
  EXPECT_FALSE(button.hitByRay({0.6f, 0}));
  // The box now spans x 0.5 to 1.5, and the test calls no step(): the ray test reads the current
  // transform. The new z makes no difference to it.
  move3D(button, {1, 0, 3});
  EXPECT_TRUE(button.hitByRay({1.4f, 0}));
  EXPECT_FALSE(button.hitByRay({0, 0}));
  button.setEnabled(false);
  EXPECT_FALSE(button.hitByRay({1, 0}));
  button.setEnabled(true);
  EXPECT_EQ(world.touchTarget({1, 0}), &button);
}

}  // namespace
