// The dump's "camera": the main camera's position and half height in world
// units, so that a scenario can turn a world point into a tap; null without one.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/lib/Program.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"

namespace {

struct CameraCase {
  const char* name;
  const char* tag;             // the camera object's tag
  bool followScreen;
  eng::Vec3 at;
  std::optional<eng::Vec3> dumped;  // x, y, size; nullopt: "camera" is null
};

void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }

class DumpCamera : public ::testing::TestWithParam<CameraCase> {};

TEST_P(DumpCamera, ShowsTheMainCamera) {
  const CameraCase& c = GetParam();
  eng::MemoryPrefStore store;
  eng::Engine e;
  e.setPrefs(&store);
  e.screen() = {1280, 720};
  eng::GameObject& g = e.createObject("Main Camera");
  g.setTag(c.tag);
  g.transform().setPosition(c.at);
  auto& cam = g.addComponent<eng::Camera>();
  cam.followScreen = c.followScreen;
  cam.orthographicSize = 5;
  const nlohmann::json dump = nlohmann::json::parse(reef::dumpJson(e));
  ASSERT_TRUE(dump.contains("camera"));
  if (!c.dumped) {
    EXPECT_TRUE(dump["camera"].is_null()) << dump["camera"].dump();
    return;
  }
  EXPECT_FLOAT_EQ(dump["camera"]["x"].get<float>(), c.dumped->x);
  EXPECT_FLOAT_EQ(dump["camera"]["y"].get<float>(), c.dumped->y);
  EXPECT_FLOAT_EQ(dump["camera"]["size"].get<float>(), c.dumped->z);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DumpCamera,
    ::testing::Values(CameraCase{"FixedSize", "MainCamera", false, {-3, 2.5f, -10}, eng::Vec3{-3, 2.5f, 5}},
                      CameraCase{"FollowingTheScreen", "MainCamera", true, {1, 0, -10}, eng::Vec3{1, 0, 3.6f}},
                      CameraCase{"NoMainCamera", "Untagged", false, {1, 1, -10}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
