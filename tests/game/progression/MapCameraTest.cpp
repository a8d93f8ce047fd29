// The map's camera: where it opens, how it is held inside the map picture,
// and how one finger (or the held mouse, which is the same pointer) pans it.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/persistence/SaveLevel.h"
#include "tests/game/progression/MapWorld.h"

namespace {
using map_test::MapWorld;

std::string caseName(std::string n) {
  for (char& ch : n)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

// ---- opening position and the clamp ----

struct ClampCase {
  const char* name;
  eng::Vec2 mapSize;            // the picture's size
  eng::Vec2 panCentre;          // centre of the pan rectangle
  eng::Vec3 scenePosition;      // where the scene puts the camera
  std::optional<eng::Vec3> saved;  // "currentCamPos"
  eng::Vec2 expected;           // after the first frame, and every frame after
};

void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

// The view at 1280x720 with a half height of 2 is 7.111 wide and 4 high.
constexpr float kHalfW = 2.0f * 1280.0f / 720.0f;
const float kInf = std::numeric_limits<float>::infinity();

class MapClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(MapClamp, HoldsTheViewInsideTheMap) {
  const ClampCase& c = GetParam();
  MapWorld m;
  if (c.saved) reef::keys::currentCamPos.set(m.w.store, *c.saved);
  m.addCamera(c.scenePosition, 2, c.mapSize, c.panCentre);
  m.addMap({{1, true, {0, 0}}});
  for (int frame = 1; frame <= 3; ++frame) {
    m.w.step();
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_NEAR(m.cameraAt().x, c.expected.x, 1e-4);
    EXPECT_NEAR(m.cameraAt().y, c.expected.y, 1e-4);
    EXPECT_FLOAT_EQ(m.cameraAt().z, -10);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapClamp,
    ::testing::Values(
        ClampCase{"inside: stays", {40, 20}, {0, 0}, {3, -2, -10}, std::nullopt, {3, -2}},
        ClampCase{"saved position inside: opens there", {40, 20}, {0, 0}, {3, -2, -10}, eng::Vec3{-5, 4, 7}, {-5, 4}},
        ClampCase{"saved (0,0,0) means none", {40, 20}, {0, 0}, {3, -2, -10}, eng::Vec3{0, 0, 0}, {3, -2}},
        ClampCase{"saved beyond the right and top edges is pulled in", {40, 20}, {0, 0}, {3, -2, -10},
                  eng::Vec3{500, 90, 0}, {20 - kHalfW, 10 - 2}},
        ClampCase{"saved beyond the left and bottom edges is pulled in", {40, 20}, {0, 0}, {3, -2, -10},
                  eng::Vec3{-500, -90, 0}, {-20 + kHalfW, -10 + 2}},
        ClampCase{"a saved infinity is no position", {40, 20}, {0, 0}, {3, -2, -10}, eng::Vec3{kInf, 1, 0}, {3, -2}},
        ClampCase{"the pan rectangle's centre places the map", {40, 20}, {100, 50}, {0, 0, -10}, std::nullopt,
                  {100 - 20 + kHalfW, 50 - 10 + 2}},
        ClampCase{"a map narrower than the view sits at the lower limit", {4, 20}, {0, 0}, {1, 1, -10},
                  std::nullopt, {-2 + kHalfW, 1}},
        ClampCase{"a map lower than the view sits at the lower limit", {40, 3}, {0, 0}, {1, -5, -10},
                  std::nullopt, {1, -1.5f + 2}}),
    [](const auto& info) { return caseName(info.param.name); });

TEST(MapClamp, ASavedRecordOfFewerThanThreeNumbersIsNoPosition) {
  MapWorld m;
  reef::SaveLevel(m.w.store).SetFloatArray("currentCamPos", {4, 4});
  m.addCamera({3, -2, -10});
  m.addMap({{1, true, {0, 0}}});
  m.w.step();
  EXPECT_FLOAT_EQ(m.cameraAt().x, 3);
  EXPECT_FLOAT_EQ(m.cameraAt().y, -2);
}

TEST(MapClamp, TheLimitsAreFixedOnTheFirstFrame) {
  MapWorld m;
  m.addCamera({30, 0, -10}, 2, {40, 20});
  m.addMap({{1, true, {0, 0}}});
  m.w.step();
  EXPECT_NEAR(m.cameraAt().x, 20 - kHalfW, 1e-4);
  m.w.engine.screen().width = 720;  // the window turns: the limits stay
  m.camera->transform().setPosition({30, 0, -10});
  m.w.step();
  EXPECT_NEAR(m.cameraAt().x, 20 - kHalfW, 1e-4);
}

// ---- the drag ----

struct DragCase {
  const char* name;
  reef::DragAxes axes;
  eng::Vec2 fingerMove;  // pixels, screen y down
  eng::Vec2 cameraMove;  // world units, y up
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class MapDrag : public ::testing::TestWithParam<DragCase> {};

// dragSpeed 3 at 60 frames a second: a pixel of finger motion moves the camera 0.05 units.
TEST_P(MapDrag, TheCameraMovesAgainstTheFinger) {
  const DragCase& c = GetParam();
  MapWorld m;
  reef::CameraControls& cam = m.addCamera({0, 0, -10}, 2, {400, 400});
  cam.dragSpeed = 3;
  cam.dragAxes = c.axes;
  m.addMap({{1, true, {50, 50}}});
  m.w.step();
  const eng::Vec2 p{640, 360};
  m.w.engine.input().queueDown(p);
  m.w.step();
  EXPECT_EQ(m.cameraAt(), (eng::Vec3{0, 0, -10})) << "the press itself does not pan";
  m.w.engine.input().queueMove(p + c.fingerMove);
  m.w.step();
  EXPECT_NEAR(m.cameraAt().x, c.cameraMove.x, 1e-4);
  EXPECT_NEAR(m.cameraAt().y, c.cameraMove.y, 1e-4);
  m.w.step();  // held still: no further motion
  EXPECT_NEAR(m.cameraAt().x, c.cameraMove.x, 1e-4);
  EXPECT_NEAR(m.cameraAt().y, c.cameraMove.y, 1e-4);
  m.w.engine.input().queueUp(p + c.fingerMove);
  m.w.step();
  m.w.engine.input().queueMove(p);  // a pointer moving while up (the mouse hovering) does not pan
  m.w.step();
  EXPECT_NEAR(m.cameraAt().x, c.cameraMove.x, 1e-4);
  EXPECT_NEAR(m.cameraAt().y, c.cameraMove.y, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapDrag,
    ::testing::Values(DragCase{"right and down, both axes", reef::DragAxes::XY, {20, 40}, {-1, 2}},
                      DragCase{"left and up, both axes", reef::DragAxes::XY, {-10, -30}, {0.5f, -1.5f}},
                      DragCase{"horizontal only", reef::DragAxes::X, {20, 40}, {-1, 0}},
                      DragCase{"vertical only", reef::DragAxes::y, {20, 40}, {0, 2}}),
    [](const auto& info) { return caseName(info.param.name); });

TEST(MapDrag, ADragPastTheEdgeStopsAtIt) {
  MapWorld m;
  reef::CameraControls& cam = m.addCamera({0, 0, -10}, 2, {40, 20});
  cam.dragSpeed = 60;  // a pixel a frame moves a unit
  m.addMap({{1, true, {0, 0}}});
  m.w.step();
  m.w.engine.input().queueDown({640, 360});
  m.w.step();
  m.w.engine.input().queueMove({140, 360});  // the finger sweeps left: the camera runs right
  m.w.step();
  EXPECT_NEAR(m.cameraAt().x, 20 - kHalfW, 1e-4);
}

}  // namespace
