// The circle overlap query: exact shapes (not bounding boxes), current
// transforms, enabled colliders only, creation order.
#include "tests/engine/physics/PhysicsFixture.h"

using namespace physics_test;

namespace {

struct QueryCase {
  const char* label;
  Vec2 at;
  float radius;
  // Compared as a sequence, so the order of the names counts as well as the names.
  Names expected;
};

void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.label; }

class OverlapCircle : public PhysicsFixture, public ::testing::WithParamInterface<QueryCase> {
protected:
  void SetUp() override {
    circle("ring", {0, 0}, 0.5f);
    box("crate", {3, 0}, {1, 1});                    // x 2.5..3.5, y -0.5..0.5
    // Disabled but left in the layout, so that a query right on top of it must come back empty.
    circle("ghost", {0, 3}, 0.5f).setEnabled(false);
    // Half the diagonal of a unit box is 0.707, and -3 + 0.707 gives the corner.
    box("diamond", {-3, 0}, {1, 1}).transform().setEulerZ(45);  // corner at x = -2.293
    box("wide", {0, -3}, {1, 1}).transform().setLocalScale({2, 1, 1});  // x -1..1
    auto& shifted = circle("shifted", {6, 0}, 0.5f);
    shifted.offset = {1, 0};
    shifted.transform().setEulerZ(90);  // the offset turns with it: centre (6, 1)
    step();
  }
};

TEST_P(OverlapCircle, ReturnsExactlyTheCollidersTheCircleReaches) {
  const QueryCase& c = GetParam();
  EXPECT_EQ(query(c.at, c.radius), c.expected);
}

// Most pairs sit just either side of a limit. The crate's corner (2.5, 0.5) is 0.424 from (2.2,
// 0.8), so radius 0.4 misses and 0.45 hits, though both reach its bounding box. The diamond's
// corner is 0.293 from (-2, 0), between 0.28 and 0.31.
INSTANTIATE_TEST_SUITE_P(
    Layout, OverlapCircle,
    ::testing::Values(QueryCase{"CircleJustOutside", {1.0f, 0}, 0.49f, {}},
                      QueryCase{"CircleJustInside", {1.0f, 0}, 0.51f, {"ring"}},
                      QueryCase{"BoxJustOutside", {2.0f, 0}, 0.49f, {}},
                      QueryCase{"BoxJustInside", {2.0f, 0}, 0.51f, {"crate"}},
                      QueryCase{"BoxCornerOutsideButWithinItsBounds", {2.2f, 0.8f}, 0.4f, {}},
                      QueryCase{"BoxCornerInside", {2.2f, 0.8f}, 0.45f, {"crate"}},
                      QueryCase{"PointInsideWithZeroRadius", {3, 0}, 0.0f, {"crate"}},
                      QueryCase{"DisabledExcluded", {0, 3}, 1.0f, {}},
                      QueryCase{"TurnedBoxJustOutside", {-2.0f, 0}, 0.28f, {}},
                      QueryCase{"TurnedBoxJustInside", {-2.0f, 0}, 0.31f, {"diamond"}},
                      QueryCase{"ScaledBoxJustOutside", {1.3f, -3}, 0.29f, {}},
                      QueryCase{"ScaledBoxJustInside", {1.3f, -3}, 0.31f, {"wide"}},
                      QueryCase{"OffsetTurnsWithTheObject", {6, 1.6f}, 0.11f, {"shifted"}},
                      QueryCase{"OffsetNotLeftUnturned", {7, 0}, 0.4f, {}},
                      QueryCase{"SeveralInCreationOrder", {1.5f, 0}, 1.01f, {"ring", "crate"}},
                      QueryCase{"NegativeRadiusFindsNothing", {0, 0}, -1.0f, {}}),
    [](const auto& info) { return std::string(info.param.label); });

class OverlapNow : public PhysicsFixture {};

TEST_F(OverlapNow, OrderIsCreationOrderWhateverTheEnableHistory) {
  auto& z = circle("z", {0, 0}, 1);
  circle("a", {0.1f, 0}, 1);
  circle("m", {-0.1f, 0}, 1);
  step();
  z.setEnabled(false);
  // A result listed in order of enabling would put z last here.
  z.setEnabled(true);  // back in the world last, still first by creation
  EXPECT_EQ(query({0, 0}, 0.5f), (Names{"z", "a", "m"}));
}

TEST_F(OverlapNow, SeesMovesRadiusAndScaleChangesOfThisFrameWithoutAStep) {
  auto& fish = circle("fish", {5, 0}, 0.5f);
  auto& crate = box("crate", {-5, 0}, {1, 1});
  step();
  EXPECT_EQ(query({0, 0}, 1.0f), Names{});

  // The near edge is now at 1.2 - 0.5 = 0.7, inside the query radius of 1. No step() follows, so
  // the query must read the transform itself.
  moveTo(fish, {1.2f, 0});
  EXPECT_EQ(query({0, 0}, 1.0f), Names{"fish"}) << "moved this frame";

  // The near edge moves out to 1.2 - 0.1 = 1.1, beyond the query radius.
  fish.setRadius(0.1f);
  EXPECT_EQ(query({0, 0}, 1.0f), Names{}) << "shrunk at once";

  moveTo(crate, {-2.0f, 0});  // near edge at -1.5
  EXPECT_EQ(query({0, 0}, 1.0f), Names{});
  crate.transform().setLocalScale({2, 2, 1});  // near edge at -1.0
  // The radius goes slightly past the edge at -1.0, so the result does not hang on exact touching.
  EXPECT_EQ(query({0, 0}, 1.01f), Names{"crate"}) << "scaled this frame";
  // The scale of 2 still applies: the half width is 0.5 and the near edge is back at -1.5.
  crate.setSize({0.5f, 0.5f});
  EXPECT_EQ(query({0, 0}, 1.01f), Names{}) << "resized at once";
}

TEST_F(OverlapNow, DisabledAndDestroyedCollidersDropOutAtOnce) {
  auto& a = circle("a", {0, 0}, 0.5f);
  auto& b = circle("b", {0.2f, 0}, 0.5f);
  auto& c = box("c", {-0.2f, 0}, {1, 1});
  step();
  ASSERT_EQ(query({0, 0}, 0.1f), (Names{"a", "b", "c"}));
  b.setEnabled(false);
  c.gameObject().setActive(false);
  // No step() since the two changes, so disabling a collider and deactivating its object must both
  // take effect at once.
  EXPECT_EQ(query({0, 0}, 0.1f), Names{"a"});
  engine.destroy(&a.gameObject());
  // Unlike disabling, the destruction is given a step before the query.
  step();
  EXPECT_EQ(query({0, 0}, 0.1f), Names{});
  // Coming back needs no step either.
  b.setEnabled(true);
  EXPECT_EQ(query({0, 0}, 0.1f), Names{"b"});
}

}  // namespace
