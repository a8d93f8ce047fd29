// Exact overlap of each pair of shapes (circles, turned, scaled and offset
// boxes) at the edge of touching, both in the sweep among ungrouped colliders
// and in the grid that holds the largest group, in either creation order.
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace physics_test;

namespace {

struct ShapeSpec {
  bool circle;
  Vec2 at;
  Vec2 size;  // boxes: full size; circles: size.x is the radius
  float degrees = 0;
  Vec2 scale{1, 1};
  Vec2 offset{0, 0};
};

ShapeSpec C(Vec2 at, float r) { return {true, at, {r, 0}}; }
ShapeSpec B(Vec2 at, Vec2 size, float degrees = 0) { return {false, at, size, degrees}; }
ShapeSpec scaled(ShapeSpec s, Vec2 scale) { return s.scale = scale, s; }
ShapeSpec offset(ShapeSpec s, Vec2 o) { return s.offset = o, s; }

struct PairCase {
  const char* label;
  ShapeSpec a, b;
  bool touch;
};

// Where the two colliders are looked at.
enum class Path { Sweep, Grid, GridReversed };

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.label; }

const float kHalfDiagonal = std::sqrt(0.5f);  // a unit square turned by 45 degrees reaches this far

const PairCase kPairs[] = {
    {"CircleCircleApart", C({0, 0}, 0.5f), C({1.01f, 0}, 0.5f), false},
    {"CircleCircleTangent", C({0, 0}, 0.5f), C({1.0f, 0}, 0.5f), true},
    {"CircleCircleDiagonalApart", C({0, 0}, 0.5f), C({0.72f, 0.72f}, 0.5f), false},  // 1.018 apart
    {"CircleCircleDiagonalIn", C({0, 0}, 0.5f), C({0.7f, 0.7f}, 0.5f), true},          // 0.990 apart
    {"CircleInsideCircle", C({0, 0}, 2.0f), C({0.3f, 0.1f}, 0.1f), true},
    {"BoxBoxEdgeGap", B({0, 0}, {1, 1}), B({1.01f, 0.3f}, {1, 1}), false},
    {"BoxBoxSharedEdge", B({0, 0}, {1, 1}), B({1.0f, 0.3f}, {1, 1}), true},
    {"BoxBoxCornerGap", B({0, 0}, {1, 1}), B({1.01f, 1.01f}, {1, 1}), false},
    {"BoxInsideBox", B({0, 0}, {4, 4}), B({0.2f, -0.3f}, {0.5f, 0.5f}, 30), true},
    // The turned square's corner reaches x = 0.7071.
    {"TurnedCornerShort", B({0, 0}, {1, 1}, 45), B({kHalfDiagonal + 0.51f, 0}, {1, 1}), false},
    {"TurnedCornerIn", B({0, 0}, {1, 1}, 45), B({kHalfDiagonal + 0.49f, 0}, {1, 1}), true},
    // Bounds overlap; only the diagonal separates the two diamonds (0.414 apart).
    {"DiamondsBoundsMeetShapesApart", B({0, 0}, {1, 1}, 45), B({1, 1}, {1, 1}, 45), false},
    {"DiamondsEdgeToEdge", B({0, 0}, {1, 1}, 45), B({0.7f, 0.7f}, {1, 1}, 45), true},
    // Only the turned box's own axis separates it from the upright one.
    {"OnlyTheTurnedAxisSeparates", B({0, 0}, {1, 1}), B({1.2f, 1.2f}, {1, 1}, 45), false},
    {"TurnedAxisOverlaps", B({0, 0}, {1, 1}), B({0.75f, 0.75f}, {1, 1}, 45), true},
    {"TurnedByMinus30BothWays", B({0, 0}, {2, 0.5f}, -30), B({1.2f, -0.3f}, {0.5f, 0.5f}, 60), true},
    // The nearest point of the box is its corner (0.5, 0.5), 0.4243 away.
    {"CircleNearBoxCornerApart", C({0.8f, 0.8f}, 0.41f), B({0, 0}, {1, 1}), false},
    {"CircleNearBoxCornerIn", C({0.8f, 0.8f}, 0.43f), B({0, 0}, {1, 1}), true},
    {"CircleOnBoxEdge", C({1.0f, 0.2f}, 0.5f), B({0, 0}, {1, 1}), true},
    {"CircleInsideBox", C({0.1f, 0.1f}, 0.05f), B({0, 0}, {1, 1}), true},
    {"PointInsideBox", C({0.1f, 0.1f}, 0.0f), B({0, 0}, {1, 1}), true},
    {"PointOutsideBox", C({0.51f, 0.1f}, 0.0f), B({0, 0}, {1, 1}), false},
    // Along the turned box's long axis (half length 1 at 30 degrees).
    {"CircleAlongTurnedBoxApart", C({1.21f * 0.8660254f, 1.21f * 0.5f}, 0.2f), B({0, 0}, {2, 0.5f}, 30), false},
    {"CircleAlongTurnedBoxIn", C({1.19f * 0.8660254f, 1.19f * 0.5f}, 0.2f), B({0, 0}, {2, 0.5f}, 30), true},
    // Scale (2, 0.5): half extents 1 and 0.25.
    {"ScaledBoxThinSideApart", C({0, 0.46f}, 0.2f), scaled(B({0, 0}, {1, 1}), {2, 0.5f}), false},
    {"ScaledBoxThinSideIn", C({0, 0.44f}, 0.2f), scaled(B({0, 0}, {1, 1}), {2, 0.5f}), true},
    {"ScaledBoxLongSideIn", C({1.19f, 0}, 0.2f), scaled(B({0, 0}, {1, 1}), {2, 0.5f}), true},
    {"ScaledBoxLongSideApart", C({1.21f, 0}, 0.2f), scaled(B({0, 0}, {1, 1}), {2, 0.5f}), false},
    {"MirroredBoxHasItsSize", C({1.19f, 0}, 0.2f), scaled(B({0, 0}, {1, 1}), {-2, 1}), true},
    {"MirroredBoxNoLarger", C({1.21f, 0}, 0.2f), scaled(B({0, 0}, {1, 1}), {-2, 1}), false},
    // A circle's radius takes the larger scale.
    {"ScaledCircleTakesTheLargerScale", scaled(C({0, 0}, 0.5f), {0.5f, 3}), C({1.89f, 0}, 0.4f), true},
    {"ScaledCircleJustShort", scaled(C({0, 0}, 0.5f), {0.5f, 3}), C({1.91f, 0}, 0.4f), false},
    // Offsets are scaled and turned with the object: centre (0, 2).
    {"OffsetTurnedAndScaledIn",
     [] {
       ShapeSpec s = offset(C({0, 0}, 0.25f), {1, 0});
       s.degrees = 90;
       s.scale = {2, 2};
       return s;
     }(),
     C({0, 2.85f}, 0.4f), true},
    {"OffsetNotLeftWhereItWas",
     [] {
       ShapeSpec s = offset(C({0, 0}, 0.25f), {1, 0});
       s.degrees = 90;
       s.scale = {2, 2};
       return s;
     }(),
     C({2, 0}, 0.9f), false},
    {"MirroredOffset", offset(scaled(B({0, 0}, {0.2f, 0.2f}), {-1, 1}), {1, 0}), C({-1.2f, 0}, 0.15f), true},
    // A box of no width still has an inside.
    {"FlatBoxApart", B({0, 0}, {0, 2}), C({0.1f, 0}, 0.09f), false},
    {"FlatBoxIn", B({0, 0}, {0, 2}), C({0.1f, 0}, 0.11f), true},
};

class ShapePair : public PhysicsFixture, public ::testing::WithParamInterface<std::tuple<PairCase, Path>> {
protected:
  Collider2D& make(const std::string& name, const ShapeSpec& s, int group) {
    GameObject& g = object(name, s.at);
    g.transform().setEulerZ(s.degrees);
    g.transform().setLocalScale({s.scale.x, s.scale.y, 1});
    Collider2D* c;
    if (s.circle) {
      auto& circle = g.addComponent<CircleCollider2D>();
      circle.setRadius(s.size.x);
      c = &circle;
    } else {
      auto& box = g.addComponent<BoxCollider2D>();
      box.setSize(s.size);
      c = &box;
    }
    c->group = group;
    c->offset = s.offset;
    return *c;
  }
};

TEST_P(ShapePair, TouchesExactlyWhenTheShapesMeet) {
  const auto& [c, path] = GetParam();
  // In the grid paths the first shape is one of a crowd of group 1 (far
  // fillers make it the largest group) and the second is ungrouped.
  const int crowd = path == Path::Sweep ? 0 : 1;
  if (path != Path::Sweep)
    for (int i = 0; i < 3; ++i) box("filler" + std::to_string(i), {50.0f + 3.0f * i, 50}, {1, 1}, 1);
  Collider2D* a;
  Collider2D* b;
  if (path == Path::GridReversed) {
    b = &make("b", c.b, 0);
    a = &make("a", c.a, crowd);
  } else {
    a = &make("a", c.a, crowd);
    b = &make("b", c.b, 0);
  }
  step(2);
  EXPECT_EQ(contacts(*a).enters2D, c.touch ? Names{"b"} : Names{});
  EXPECT_EQ(contacts(*b).enters2D, c.touch ? Names{"a"} : Names{});
  // The query sees the same shapes: a point-sized probe at b's centre when b is a circle.
  if (c.b.circle && c.b.scale.x == 1 && c.b.offset.x == 0 && c.b.offset.y == 0) {
    Names expected = c.touch ? Names{"a"} : Names{};
    Names got;
    for (Collider2D* hit : world.overlapCircle(c.b.at, c.b.size.x))
      if (hit == a) got.push_back("a");
    EXPECT_EQ(got, expected) << "overlapCircle";
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, ShapePair,
                         ::testing::Combine(::testing::ValuesIn(kPairs),
                                            ::testing::Values(Path::Sweep, Path::Grid, Path::GridReversed)),
                         [](const auto& info) {
                           const Path p = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param).label) +
                                  (p == Path::Sweep ? "_Sweep" : p == Path::Grid ? "_Grid" : "_GridReversed");
                         });

}  // namespace
