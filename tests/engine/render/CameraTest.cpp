// Orthographic camera: framing by the screen, conversions both ways, and
// which camera counts as the main or the UI camera.
#include "tests/engine/render/RenderFixture.h"

using namespace render_test;

namespace {

// Checks how a Camera maps between world units and screen pixels, and how the static lookups
// choose among several cameras. Each conversion case sets the screen size and camera position on a
// bare engine, sends a world point to the screen and brings the result back. The lookup tests
// switch cameras on and off and ask again after each change, first with the render system and then
// on an engine that has none.
struct ViewCase {
  const char* label;
  int w, h;
  Vec3 camera;
  Vec3 world;
  Vec2 screen;  // where world must land, pixels from the top-left
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.label; }

class CameraConversions : public ::testing::TestWithParam<ViewCase> {};

TEST_P(CameraConversions, WorldLandsOnTheExpectedPixelAndComesBackAtTheCameraDepth) {
  const ViewCase& c = GetParam();
  Engine e;
  e.screen().width = c.w;
  e.screen().height = c.h;
  GameObject& g = e.createObject("cam");
  g.transform().setPosition(c.camera);
  Camera& cam = g.addComponent<Camera>();

  const Vec3 s = cam.worldToScreenPoint(c.world);
  EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
  EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
  EXPECT_NEAR(s.z, c.world.z - c.camera.z, 1e-5f) << "z is the distance in front of the camera";

  // Tapping that pixel gives the point on the camera's own plane; adding the
  // distance brings it back onto the object's plane.
  const Vec3 back = cam.screenToWorldPoint({s.x, s.y, 0});
  // Only x and y return to the world point here; a screen z of 0 means no distance from the
  // camera, so z is the camera's own.
  EXPECT_NEAR(back.x, c.world.x, 1e-4f);
  EXPECT_NEAR(back.y, c.world.y, 1e-4f);
  EXPECT_FLOAT_EQ(back.z, c.camera.z);
  // s still carries its distance as z. For the portrait case that is 5 - (-10) = 15, and -10 + 15
  // leads back to 5.
  const Vec3 onPlane = cam.screenToWorldPoint(s);
  EXPECT_NEAR(onPlane.z, c.world.z, 1e-5f);
}

// The scale is 100 pixels per unit around the middle of the screen, with y turned over. In the
// portrait case (1, -2) lands at 360 + 100 = 460 and 640 + 200 = 840.
INSTANTIATE_TEST_SUITE_P(
    Table, CameraConversions,
    ::testing::Values(ViewCase{"OriginIsTheMiddle", 1280, 720, {0, 0, -10}, {0, 0, 0}, {640, 360}},
                      ViewCase{"HundredPixelsPerUnitYDown", 1280, 720, {0, 0, -10}, {1, 1, 0}, {740, 260}},
                      ViewCase{"TopLeftCorner", 1280, 720, {0, 0, -10}, {-6.4f, 3.6f, 0}, {0, 0}},
                      ViewCase{"BottomRightCorner", 1280, 720, {0, 0, -10}, {6.4f, -3.6f, 0}, {1280, 720}},
                      ViewCase{"SmallScreenKeepsHundredPerUnit", 640, 360, {0, 0, -10}, {-2, 1, 0}, {120, 80}},
                      ViewCase{"MovedCamera", 1280, 720, {3, -1, -10}, {3, -1, 0}, {640, 360}},
                      ViewCase{"PortraitScreen", 720, 1280, {0, 0, -10}, {1, -2, 5}, {460, 840}}),
    [](const auto& info) { return std::string(info.param.label); });

// While it follows the screen, half the height is the pixel height / 2 / 100, so 720 gives 3.6 and
// 1080 gives 5.4.
TEST(Camera, HalfHeightFollowsTheScreenUnlessFixed) {
  Engine e;
  e.screen().height = 720;
  Camera& cam = e.createObject("cam").addComponent<Camera>();
  EXPECT_FLOAT_EQ(cam.halfHeight(), 3.6f);
  EXPECT_FLOAT_EQ(cam.pixelsPerUnit(), 100.0f);
  e.screen().width = 2400;
  e.screen().height = 1080;  // the window was resized
  // Read before any step, so halfHeight() has to work from the screen's present size; the field is
  // compared only after the step.
  EXPECT_FLOAT_EQ(cam.halfHeight(), 5.4f);
  e.step(kDt);
  EXPECT_FLOAT_EQ(cam.orthographicSize, 5.4f) << "the field reports the size in use";
  const Rect v = cam.viewRect();
  EXPECT_FLOAT_EQ(v.maxY, 5.4f);
  // Half the width, 2400 / 2 = 1200 pixels, at 100 pixels per unit.
  EXPECT_FLOAT_EQ(v.maxX, 12.0f);

  // With a fixed size the scale depends on the window: 1080 pixels over 2 * 2 units gives 270 per
  // unit, so x = 1 lies 270 pixels right of the middle at 1200.
  cam.followScreen = false;
  cam.orthographicSize = 2;
  EXPECT_FLOAT_EQ(cam.halfHeight(), 2.0f);
  EXPECT_FLOAT_EQ(cam.pixelsPerUnit(), 270.0f);
  const Vec3 s = cam.worldToScreenPoint({1, 0, 0});
  EXPECT_FLOAT_EQ(s.x, 1200 + 270);
}

class CameraLookup : public RenderFixture {};

TEST_F(CameraLookup, MainIsTheActiveTaggedCameraAndUiTheFirstActiveUiCamera) {
  EXPECT_EQ(Camera::main(engine), nullptr);
  EXPECT_EQ(Camera::ui(engine), nullptr);

  Camera& untagged = engine.createObject("plain").addComponent<Camera>();
  EXPECT_EQ(Camera::main(engine), nullptr) << "a camera without the tag is not the main camera";
  // Both UI cameras are active, so creation order decides and the first one wins until it is
  // switched off.
  Camera& ui1 = uiCamera();
  Camera& ui2 = uiCamera();
  Camera& main = mainCamera();
  EXPECT_EQ(Camera::main(engine), &main);
  EXPECT_EQ(Camera::ui(engine), &ui1);

  // An inactive object and a disabled component are tried one after the other, as either alone
  // must rule the camera out.
  main.gameObject().setActive(false);
  EXPECT_EQ(Camera::main(engine), nullptr);
  main.gameObject().setActive(true);
  main.setEnabled(false);
  EXPECT_EQ(Camera::main(engine), nullptr) << "a disabled camera does not count";
  main.setEnabled(true);
  EXPECT_EQ(Camera::main(engine), &main);

  ui1.gameObject().setActive(false);
  EXPECT_EQ(Camera::ui(engine), &ui2);
  engine.destroy(&ui2.gameObject());
  // The lookup is asked after a step, once the destroyed camera is gone; the other UI camera is
  // still inactive, so none is left.
  step();
  EXPECT_EQ(Camera::ui(engine), nullptr);
  ui1.gameObject().setActive(true);
  EXPECT_EQ(Camera::ui(engine), &ui1);
  (void)untagged;
}

// No render systems are added to this engine, so the lookup has only the scene's objects to go by
// and must still respect the tag, the UI flag and the active state.
TEST(CameraLookupWithoutRenderSystem, StillFindsCamerasByScanningTheScene) {
  Engine e;
  GameObject& g = e.createObject("cam");
  g.setTag("MainCamera");
  Camera& c = g.addComponent<Camera>();
  GameObject& u = e.createObject("ui");
  Camera& ui = u.addComponent<Camera>();
  ui.isUi = true;
  EXPECT_EQ(Camera::main(e), &c);
  EXPECT_EQ(Camera::ui(e), &ui);
  g.setActive(false);
  EXPECT_EQ(Camera::main(e), nullptr);
}

}  // namespace
