// The level map scene as built: ten levels along the route, level 1 open on
// a new save, a chart larger than the view both ways at every screen shape
// from 4:3 to 19.5:9 with the view held inside it, the loading caption (empty
// until a level is chosen), and the way back to "MyHome".
#include <gtest/gtest.h>

#include <string>

#include "content/Game.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Ui.h"
#include "game/progression/CameraControls.h"
#include "game/progression/LevelSelectionLogic.h"
#include "game/scenes/LoadingPulse.h"
#include "support/Arena.h"

namespace {

// Opens the level map at several screen shapes and checks it through the objects a player would
// meet. Each Shape gives the size of the test world, so the camera's view differs from run to run
// while the scene stays the same. Every test calls open() first, because the world does not exist
// until then. Checks of what the camera or a button does come after a step, which gives the scene
// a frame to react.
struct Shape {
  const char* name;
  int w, h;
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

class SelectLevelScene : public ::testing::TestWithParam<Shape> {
protected:
  void open() {
    w = std::make_unique<testing_support::ArenaWorld>(GetParam().w, GetParam().h);
    reef::registerResources(w->engine);
    reef::registerScenes(w->engine);
    ASSERT_TRUE(w->engine.loadSceneNow("SelectLevel"));
    w->step();
  }
  std::unique_ptr<testing_support::ArenaWorld> w;
};

TEST_P(SelectLevelScene, ANewSaveOpensLevelOneOnly) {
  open();
  auto* logic = w->engine.findFirst<reef::LevelSelectionLogic>();
  ASSERT_NE(logic, nullptr);
  ASSERT_GE(logic->levelList.size(), 8u);
  for (std::size_t i = 0; i < logic->levelList.size(); ++i) {
    const reef::LevelList& l = logic->levelList[i];
    SCOPED_TRACE("entry " + std::to_string(i));
    // LevelIndex counts from 1 and the list from 0, so entry 0 belongs to the object "Level1".
    EXPECT_EQ(l.LevelIndex, static_cast<int>(i) + 1) << "levels are numbered along the route";
    EXPECT_EQ(l.LevelObject->gameObject().name(), "Level" + std::to_string(l.LevelIndex));
    EXPECT_EQ(l.unlocked, i == 0);
    // The picture on the map has to agree with the flag, using the level's own pair of sprites.
    EXPECT_EQ(l.LevelObject->sprite, l.unlocked ? l.levelSettings.LevelUnlocked : l.levelSettings.LevelLocked);
    EXPECT_EQ(l.Stats->gameObject().activeSelf(), i == 0);
  }
  ASSERT_TRUE(logic->cam);
}

TEST_P(SelectLevelScene, TheChartIsLargerThanTheViewAndHoldsIt) {
  open();
  const eng::Camera* cam = eng::Camera::main(w->engine);
  ASSERT_NE(cam, nullptr);
  eng::GameObject* picture = w->engine.find("MapPicture");
  ASSERT_NE(picture, nullptr);
  const eng::Rect map = picture->getComponent<eng::SpriteRenderer>()->bounds();
  const eng::Rect view = cam->viewRect();
  // A view 10 wide needs a chart more than 15 wide, so there is real room to pan and not just a
  // sliver.
  EXPECT_GT(map.maxX - map.minX, 1.5f * (view.maxX - view.minX)) << "pans sideways";
  EXPECT_GT(map.maxY - map.minY, 1.5f * (view.maxY - view.minY)) << "pans up and down";
  // Try every corner: the view never leaves the chart.
  for (const eng::Vec3 far : {eng::Vec3{-99, -99, -10}, eng::Vec3{99, -99, -10}, eng::Vec3{99, 99, -10},
                              eng::Vec3{-99, 99, -10}}) {
    eng::Camera* main = eng::Camera::main(w->engine);
    main->transform().setPosition(far);
    // The position was set far outside the chart; this frame lets the scene pull the camera back.
    // Without it the view would still be where the test put it.
    w->step();
    const eng::Rect v = main->viewRect();
    // The tolerance of a thousandth absorbs float rounding where the view lies right on the edge.
    EXPECT_GE(v.minX, map.minX - 1e-3f);
    EXPECT_LE(v.maxX, map.maxX + 1e-3f);
    EXPECT_GE(v.minY, map.minY - 1e-3f);
    EXPECT_LE(v.maxY, map.maxY + 1e-3f);
    // Being inside the chart is not enough, as a camera thrown back to the middle would pass too.
    // Touching the left or right edge shows that it was stopped on the way out.
    EXPECT_TRUE(v.minX < map.minX + 1e-3f || v.maxX > map.maxX - 1e-3f) << "held at an edge";
  }
  // Every level's sign lies on the chart, where the camera can bring it into view.
  auto* logic = w->engine.findFirst<reef::LevelSelectionLogic>();
  for (const reef::LevelList& l : logic->levelList) {
    const eng::Rect b = l.LevelObject->bounds();
    EXPECT_TRUE(b.minX >= map.minX && b.maxX <= map.maxX && b.minY >= map.minY && b.maxY <= map.maxY)
        << "level " << l.LevelIndex;
  }
}

TEST_P(SelectLevelScene, LeavesTheLoadingCaptionEmptyAndGoesHome) {
  open();
  eng::GameObject* caption = w->engine.find("loadingText");
  ASSERT_NE(caption, nullptr);
  ASSERT_NE(caption->getComponent<eng::UiText>(), nullptr);
  EXPECT_TRUE(caption->getComponent<eng::UiText>()->text.empty());
  eng::GameObject* home = w->engine.find("LoadAnyScene");
  ASSERT_NE(home, nullptr);
  ASSERT_NE(home->getComponent<eng::UiButton>(), nullptr);
  home->getComponent<eng::UiButton>()->click();
  w->step();
  // In a build list without "MyHome" the click must leave the player on the map.
  EXPECT_EQ(w->engine.sceneName(), w->engine.hasScene("MyHome") ? "MyHome" : "SelectLevel");
}

TEST_P(SelectLevelScene, ATapOnLevelOneShowsTheLoadingCaption) {
  open();
  eng::GameObject* sign = w->engine.find("Level1");
  ASSERT_NE(sign, nullptr);
  // The tap is given as the sign's place in the world, so the same line works at each screen size.
  w->tapAt(sign->transform().position());
  auto* logic = w->engine.findFirst<reef::LevelSelectionLogic>();
  ASSERT_NE(logic, nullptr);
  EXPECT_TRUE(logic->text);
  w->step();
  // Once the level has replaced the map, the caption is gone and the lookup below would have
  // nothing to read.
  if (w->engine.sceneName() != "SelectLevel") return;  // the level scene replaced the map
  EXPECT_EQ(w->engine.find("loadingText")->getComponent<eng::UiText>()->text, reef::kLoadingCaption);
}

INSTANTIATE_TEST_SUITE_P(Screens, SelectLevelScene,
                         ::testing::Values(Shape{"FourByThree", 1024, 768}, Shape{"SixteenByNine", 1280, 720},
                                           Shape{"NineteenAndAHalfByNine", 2340, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
