// Selecting a level on the map: a tap shorter than 0.25 s on an unlocked
// level loads "LV" + its number and remembers where the camera was; longer
// presses, locked levels and taps beside the signs do nothing.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include <cctype>
#include <string>
#include <vector>

#include "engine/render/CameraSystem.h"
#include "engine/render/Ui.h"
#include "game/persistence/SaveLevel.h"
#include "tests/game/progression/MapWorld.h"

namespace {
using map_test::MapWorld;

struct SelectCase {
  const char* name;
  eng::Vec2 at;     // world point pressed
  int heldFrames;   // frames the pointer is held before it lifts (at 60 a second)
  const char* loads;  // the scene that follows, or "" for none
};

void PrintTo(const SelectCase& c, std::ostream* os) { *os << c.name; }

// Level 4 (open) at (-2, 0), level 7 (open) at (2, 0), level 9 (locked) at (0, 2).
struct SelectWorld : MapWorld {
  std::vector<std::string> built;
  SelectWorld() {
    for (const char* s : {"Map", "LV4", "LV7", "LV9"})
      w.engine.registerScene(s, [this, s](eng::Engine&) { built.push_back(s); });
    w.engine.loadSceneNow("Map");
    addCamera({0.5f, -0.25f, -10}, 2, {40, 20});
    addMap({{4, true, {-2, 0}}, {7, true, {2, 0}}, {9, false, {0, 2}}});
    w.step();
  }
  void press(eng::Vec2 world, int heldFrames) {
    const eng::Vec2 p = w.screenOf({world.x, world.y, 0});
    w.engine.input().queueDown(p);
    w.step(heldFrames);
    w.engine.input().queueUp(p);
    w.step();
  }
};

class LevelSelect : public ::testing::TestWithParam<SelectCase> {};

TEST_P(LevelSelect, LoadsOnlyOnAShortTapOnAnOpenLevel) {
  const SelectCase& c = GetParam();
  SelectWorld m;
  m.press(c.at, c.heldFrames);
  const bool selected = *c.loads != '\0';
  EXPECT_EQ(m.logic->text, selected);
  EXPECT_EQ(m.w.store.hasKey("currentCamPos"), selected);
  EXPECT_FLOAT_EQ(m.logic->touchTime, 0) << "the release starts the next press afresh";
  m.w.step(2);  // the asynchronous load takes effect
  EXPECT_EQ(m.w.engine.sceneName(), selected ? c.loads : "Map");
  if (!selected) return;
  // The camera's place, as the three-float record.
  const std::vector<float> saved = reef::SaveLevel(m.w.store).GetFloatArray("currentCamPos");
  EXPECT_EQ(saved, (std::vector<float>{0.5f, -0.25f, -10}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelSelect,
    ::testing::Values(SelectCase{"a tap on level 4", {-2, 0}, 1, "LV4"},
                      SelectCase{"a tap on the edge of level 7", {2.45f, 0.45f}, 1, "LV7"},
                      SelectCase{"held 14 frames still a tap", {2, 0}, 14, "LV7"},
                      SelectCase{"held 15 frames (0.25 s) is not", {2, 0}, 15, ""},
                      SelectCase{"held a second is not", {-2, 0}, 60, ""},
                      SelectCase{"a tap on a locked level", {0, 2}, 1, ""},
                      SelectCase{"a tap between the levels", {0, 0}, 1, ""}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(LevelSelect, APressOfExactlyAQuarterSecondDoesNothing) {
  SelectWorld m;
  const eng::Vec2 p = m.w.screenOf({-2, 0, 0});
  m.w.engine.input().queueDown(p);
  m.w.engine.step(0.125f);
  m.w.engine.step(0.125f);
  m.w.engine.input().queueUp(p);
  m.w.step();
  EXPECT_FALSE(m.logic->text);
}

TEST(LevelSelect, TheLastHeldPositionIsTheOneTested) {
  SelectWorld m;
  m.controls->dragSpeed = 0;  // the camera holds still, so screen and world points keep agreeing
  // Down on level 4, slide onto level 7 while held, lift beside both.
  m.w.engine.input().queueDown(m.w.screenOf({-2, 0, 0}));
  m.w.step();
  m.w.engine.input().queueMove(m.w.screenOf({2, 0, 0}));
  m.w.step();
  m.w.engine.input().queueUp(m.w.screenOf({0, -3, 0}));
  m.w.step(3);
  EXPECT_EQ(m.w.engine.sceneName(), "LV7");
}

TEST(LevelSelect, APressAndReleaseInOneFrameTestsWhereItHappened) {
  SelectWorld m;
  // Nothing was held before, so no earlier position stands in for this one.
  const eng::Vec2 p = m.w.screenOf({-2, 0, 0});
  m.w.engine.input().queueDown(p);
  m.w.engine.input().queueUp(p);
  m.w.step(3);
  EXPECT_EQ(m.w.engine.sceneName(), "LV4");
}

// The finger that tapped the button which opened the map lifts on the map: no level is chosen.
TEST(LevelSelect, APressThatBeganBeforeTheMapIsNotATap) {
  MapWorld m;
  for (const char* s : {"Map", "LV4"}) m.w.engine.registerScene(s, [](eng::Engine&) {});
  m.w.engine.loadSceneNow("Map");
  m.addCamera({0, 0, -10}, 2, {40, 20});
  const eng::Vec2 p = m.w.screenOf({0, 0, 0});
  m.w.engine.input().queueDown(p);
  m.w.step();
  m.addMap({{4, true, {0, 0}}});  // a sign right under the finger
  m.w.step(2);
  m.w.engine.input().queueUp(p);
  m.w.step(3);
  EXPECT_FALSE(m.logic->text);
  EXPECT_EQ(m.w.engine.sceneName(), "Map");
  // The next tap on the same sign is one.
  m.w.engine.input().queueDown(p);
  m.w.step();
  m.w.engine.input().queueUp(p);
  m.w.step(3);
  EXPECT_EQ(m.w.engine.sceneName(), "LV4");
}

TEST(LevelSelect, AnUnknownLevelSceneKeepsTheMapWithoutALoadingText) {
  SelectWorld m;
  m.logic->levelList[0].LevelIndex = 12;  // no "LV12" in the build
  eng::LogCapture log;
  m.press({-2, 0}, 1);
  m.w.step(3);
  EXPECT_EQ(m.w.engine.sceneName(), "Map");
  EXPECT_FALSE(m.logic->text) << "a loading text would pulse for ever";
  EXPECT_FALSE(m.w.store.hasKey("currentCamPos"));
  EXPECT_FALSE(log.errors().empty());
}

TEST(LevelSelect, APressOnAButtonOverASignIsNotATap) {
  SelectWorld m;
  eng::GameObject& uiCam = m.w.engine.createObject("UICamera");
  uiCam.transform().setPosition({0, 0, -10});
  uiCam.addComponent<eng::Camera>().isUi = true;
  uiCam.addComponent<eng::UiEventCamera>();
  const eng::Vec2 p = m.w.screenOf({-2, 0, 0});
  eng::GameObject& button = m.w.engine.createObject("LoadAnyScene");
  button.setLayer("UI");
  button.transform().setPosition(eng::CameraSystem::uiView(m.w.engine).toWorld({p.x, p.y, 0}));
  int clicks = 0;
  auto& b = button.addComponent<eng::UiButton>();
  b.size = {1, 1};
  b.onClick = [&] { ++clicks; };
  m.w.step();
  m.press({-2, 0}, 1);
  m.w.step(2);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(m.logic->text);
  EXPECT_EQ(m.w.engine.sceneName(), "Map");
}

}  // namespace
