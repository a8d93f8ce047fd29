// The moving parts of a level: random fire, the player's steering, the
// camera that frames the play area, and the buttons after a lost level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Ui.h"
#include "game/progression/FinishLevel.h"
#include "game/progression/FireBullet.h"
#include "game/progression/GameEnd.h"
#include "game/progression/GameOverTimer.h"
#include "game/progression/LevelMenu.h"
#include "game/progression/LevelView.h"
#include "game/progression/PlayerMove.h"
#include "support/Arena.h"

namespace {

// ---- FireBullet ----

struct FireWorld {
  // Declared before the engine and so destroyed after it, because the engine is handed a pointer
  // to this store.
  eng::MemoryPrefStore store;
  eng::Engine engine;
  reef::FireBullet* fire = nullptr;
  eng::GameObject* muzzle = nullptr;
  explicit FireWorld(float rate, std::uint64_t seed = 7) {
    engine.setPrefs(&store);
    engine.random().setSeed(seed);
    eng::GameObject& bullet = engine.createTemplate("Torpedo");
    eng::GameObject& launcher = engine.createObject("Launcher");
    muzzle = &engine.createObject("BulletPoint", &launcher);
    muzzle->transform().setPosition({2, -1, 0});
    // Turned half round so that a bullet with the default heading would not pass for one that
    // copied the muzzle.
    muzzle->transform().setLocalEulerZ(180);
    fire = &launcher.addComponent<reef::FireBullet>();
    fire->bullet = bullet.handle();
    fire->bulletPoint = muzzle->handle();
    fire->shotsPerSeconds = rate;
  }
  int bullets() const {
    int n = 0;
    // The comparison adds 0 or 1. Only clones count; the template itself is named plain Torpedo.
    for (eng::GameObject* g : engine.allObjects()) n += g->name() == "Torpedo(Clone)";
    return n;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(1.0f / 60.0f);
  }
};

TEST(FireBullet, ZeroShotsPerSecondNeverFires) {
  FireWorld w(0);
  w.frames(20000);
  EXPECT_EQ(w.bullets(), 0);
}

TEST(FireBullet, NewBulletsTakeTheMuzzlesPositionAndHeading) {
  FireWorld w(0);
  w.fire->Fire();
  ASSERT_EQ(w.bullets(), 1);
  eng::GameObject* b = w.engine.find("Torpedo(Clone)");
  EXPECT_FLOAT_EQ(b->transform().position().x, 2);
  EXPECT_FLOAT_EQ(b->transform().position().y, -1);
  // 180 and -180 degrees are the same heading, so the sign is ignored.
  EXPECT_NEAR(std::fabs(b->transform().eulerZ()), 180, 1e-3);
}

struct RateCase {
  const char* name;
  float rate;
  std::uint64_t seed;
};
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class FireRate : public ::testing::TestWithParam<RateCase> {};

// 6000 frames of 1/60 s: the count is binomial with mean 100 x rate; the
// bounds are about four standard deviations either side.
TEST_P(FireRate, AveragesShotsPerSecondOverManyFrames) {
  const RateCase& c = GetParam();
  FireWorld w(c.rate, c.seed);
  w.frames(6000);
  // For rate 2, p is 2/60 or about 0.033, the mean is 200 and sd is about 13.9, so counts within
  // about 57 of 200 pass.
  const double mean = 100.0 * c.rate, p = c.rate / 60.0;
  const double sd = std::sqrt(6000.0 * p * (1 - p));
  EXPECT_NEAR(w.bullets(), mean, 4 * sd + 1);
}

INSTANTIATE_TEST_SUITE_P(Rates, FireRate,
                         ::testing::Values(RateCase{"half_a_second", 0.5f, 3}, RateCase{"two", 2, 11},
                                           RateCase{"ten", 10, 5}, RateCase{"ten_other_seed", 10, 99}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FireBullet, NeverMoreThanOneBulletAFrame) {
  FireWorld w(600);  // frame time x rate = 10
  w.frames(50);
  // A chance of 10 a frame cannot exceed certainty: 50 frames give 50 bullets, not 500.
  EXPECT_EQ(w.bullets(), 50);
}

// ---- PlayerMove ----

struct SteerWorld : testing_support::ArenaWorld {
  // Members are initialised in this order, after the ArenaWorld base that provides the engine;
  // move needs player to exist, so the declarations must not be reordered.
  eng::GameObject& player;
  reef::PlayerMove& move;
  eng::GameObject& panel;
  SteerWorld()
      : player(engine.createObject("Player")),
        move(player.addComponent<reef::PlayerMove>()),
        panel(engine.createObject("GameoverPanel")) {
    addMainCamera();  // 1280 x 720: 100 px a unit, the origin at the centre
    move.speed = 4;
    move.area = {-5, -3, 5, 3};
    move.stopWhenShown = panel.handle();
    panel.setActive(false);
  }
  eng::Vec3 at() const { return player.transform().position(); }
};

TEST(PlayerMove, HeadsForTheHeldPointerAtItsSpeedAndStopsOnIt) {
  SteerWorld w;
  w.engine.input().queueDown(w.screenOf({2, 0, 0}));
  w.seconds(0.25);
  EXPECT_NEAR(w.at().x, 1.0, 0.05) << "4 units a second";
  EXPECT_NEAR(w.at().y, 0.0, 1e-4);
  // Another second would carry the player 4 more units, so resting at 2 shows that it stops on the
  // pointer instead of passing it.
  w.seconds(1);
  EXPECT_NEAR(w.at().x, 2.0, 1e-3);
  w.engine.input().queueUp(w.screenOf({2, 0, 0}));
  w.step();
  w.engine.input().queueMove(w.screenOf({-2, 0, 0}));
  w.seconds(0.5);
  EXPECT_NEAR(w.at().x, 2.0, 1e-3) << "a pointer that is not held steers nothing";
}

TEST(PlayerMove, StaysInsideItsArea) {
  SteerWorld w;
  // At 100 pixels a unit from the centre (640, 360) this pixel is about (6.39, 3.59), outside the
  // limits of 5 and 3 on both axes.
  w.engine.input().queueDown({1279, 1});  // the top-right corner, beyond the area
  // Time enough for 16 units, so it is the area and not the clock that stops the player.
  w.seconds(4);
  EXPECT_NEAR(w.at().x, 5, 1e-4);
  EXPECT_NEAR(w.at().y, 3, 1e-4);
}

TEST(PlayerMove, AHoldThatBeganOnAButtonDoesNotSteer) {
  SteerWorld w;
  // A UI camera with an event camera is set up so that the button can take the press, which lands
  // on its centre at (3, 0).
  eng::GameObject& uiCam = w.engine.createObject("UICamera");
  uiCam.transform().setPosition({0, 0, -10});
  uiCam.addComponent<eng::Camera>().isUi = true;
  uiCam.addComponent<eng::UiEventCamera>();
  eng::GameObject& b = w.engine.createObject("Retry");
  b.setLayer("UI");
  b.transform().setPosition({3, 0, 0});
  b.addComponent<eng::UiButton>().size = {1, 1};
  w.engine.input().queueDown(w.screenOf({3, 0, 0}));
  w.seconds(0.5);
  EXPECT_NEAR(w.at().x, 0, 1e-4);
}

TEST(PlayerMove, NothingMovesWhileTheGameOverPanelIsUp) {
  SteerWorld w;
  w.engine.input().queueDown(w.screenOf({3, 0, 0}));
  w.seconds(0.25);
  const float x = w.at().x;
  // Proves that the hold was steering before the panel came up; otherwise standing still
  // afterwards would mean nothing.
  ASSERT_GT(x, 0.5f);
  w.panel.setActive(true);
  w.seconds(0.5);
  EXPECT_FLOAT_EQ(w.at().x, x);
  w.panel.setActive(false);
  // The pointer was never released, so the same press must not take effect again once the panel
  // closes.
  w.seconds(0.25);
  EXPECT_FLOAT_EQ(w.at().x, x) << "the hold in progress stays dropped";
}

// ---- LevelView ----

struct ViewCase {
  const char* name;
  int w, h;
  float halfHeight;
};
// The play area 16 x 9 and a band of 1.2 above it: centred at y = 0.6.
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class LevelViewFits : public ::testing::TestWithParam<ViewCase> {};

TEST_P(LevelViewFits, ShowsTheWholePlayArea) {
  const ViewCase& c = GetParam();
  testing_support::ArenaWorld w(c.w, c.h);
  eng::Camera& cam = w.addMainCamera();
  auto& view = cam.gameObject().addComponent<reef::LevelView>();
  view.area = {-8, -4.5f, 8, 5.7f};
  w.step();
  EXPECT_NEAR(cam.halfHeight(), c.halfHeight, 1e-4);
  EXPECT_NEAR(cam.transform().position().y, 0.6, 1e-5);
  EXPECT_NEAR(cam.transform().position().z, -10, 1e-5) << "the camera keeps its distance";
  const eng::Rect r = cam.viewRect();
  EXPECT_LE(r.minX, -8 + 1e-3);
  EXPECT_GE(r.maxX, 8 - 1e-3);
  EXPECT_LE(r.minY, -4.5 + 1e-3);
  EXPECT_GE(r.maxY, 5.7 - 1e-3);
}

// The half-height is the larger of 5.1, half the area's height, and 8 divided by the screen's
// aspect ratio. For 1024 x 768 the ratio is 1.333 and 8 / 1.333 is 6; for 1280 x 720 it gives only
// 4.5, so 5.1 wins; a square screen needs the full 8.
INSTANTIATE_TEST_SUITE_P(Screens, LevelViewFits,
                         ::testing::Values(ViewCase{"four_by_three", 1024, 768, 6},
                                           ViewCase{"sixteen_by_nine", 1280, 720, 5.1f},
                                           ViewCase{"phone_tall", 2340, 1080, 5.1f},
                                           ViewCase{"square", 900, 900, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- LevelMenu ----

struct MenuWorld {
  eng::MemoryPrefStore store;
  eng::Engine engine;
  reef::LevelMenu* menu = nullptr;
  explicit MenuWorld(bool withMyHome) {
    engine.setPrefs(&store);
    // Map must stay second: its build index of 1 is checked below. MyHome comes after it, so
    // adding it does not move Map.
    for (const char* n : {"Splash", "Map", "Home"}) engine.registerScene(n, [](eng::Engine&) {});
    if (withMyHome) engine.registerScene("MyHome", [](eng::Engine&) {});
    engine.registerScene("LV2", [](eng::Engine& e) {
      e.createObject("Level").addComponent<reef::FinishLevel>().levelNumber = 2;
    });
    engine.registerScene("GameOver", [](eng::Engine&) {});
    // The static index survives from earlier tests; -1 stands for no level played, which the
    // fallback to the map needs.
    reef::FinishLevel::lastLevelIndex = -1;
  }
  void at(const std::string& scene) {
    engine.loadSceneNow(scene);
    menu = &engine.createObject("Menu").addComponent<reef::LevelMenu>();
    // The frame lets FinishLevel, if the scene has one, note its build index for a later Retry.
    engine.step(0.1f);
  }
  std::string after(void (reef::LevelMenu::*op)()) {
    (menu->*op)();
    engine.step(0.1f);
    return engine.sceneName();
  }
};

TEST(LevelMenu, RetryInALevelPlaysItAgain) {
  MenuWorld w(false);
  w.at("LV2");
  // The rename marks the old object: if Retry did not reload the scene, find("Level") would return
  // null.
  w.engine.find("Level")->setName("Touched");
  EXPECT_EQ(w.after(&reef::LevelMenu::Retry), "LV2");
  EXPECT_NE(w.engine.find("Level"), nullptr) << "built afresh";
}

TEST(LevelMenu, RetryAfterTheLevelReturnsToTheLastLevelPlayed) {
  MenuWorld w(false);
  w.at("LV2");
  // GameOver has no FinishLevel, so the index noted in LV2 is still there for Retry to use.
  w.at("GameOver");
  EXPECT_EQ(w.after(&reef::LevelMenu::Retry), "LV2");
}

TEST(LevelMenu, RetryWithNoLevelPlayedGoesToTheMap) {
  MenuWorld w(false);
  w.at("GameOver");
  EXPECT_EQ(w.after(&reef::LevelMenu::Retry), "Map");
}

// Presses a menu button in its update, as a tap on the button does before
// the frame's updates.
class PressInUpdate final : public eng::Behaviour<PressInUpdate> {
public:
  eng::Ref<reef::LevelMenu> menu;
  void (reef::LevelMenu::*op)() = nullptr;
  void update() override {
    if (menu && op) (menu.get()->*op)();
    // Cleared after use so that the button is pressed once, not in every frame.
    op = nullptr;
  }
};

struct ChoiceCase {
  const char* name;
  void (reef::LevelMenu::*op)();
  const char* scene;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ChoiceBeatsTheCountdown : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceBeatsTheCountdown, InTheFrameTheCountdownRunsOut) {
  MenuWorld w(true);
  w.at("LV2");
  auto& press = w.engine.createObject("Press").addComponent<PressInUpdate>();
  press.menu = w.menu->refAs<reef::LevelMenu>();
  eng::GameObject& panel = w.engine.createObject("GameoverPanel");
  panel.addComponent<reef::GameEnd>();
  panel.addComponent<reef::GameOverTimer>().timeLeft = 0.05f;
  w.engine.step(0.01f);  // everything has started; the countdown has 0.04 s left
  // Set only now, so that the press falls in the next step, the one whose 0.1 s takes the
  // remaining 0.04 s below zero. Both the choice and the loss then want a scene in the same frame.
  press.op = GetParam().op;
  for (int i = 0; i < 6; ++i) w.engine.step(0.1f);
  EXPECT_EQ(w.engine.sceneName(), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(Choices, ChoiceBeatsTheCountdown,
                         ::testing::Values(ChoiceCase{"retry", &reef::LevelMenu::Retry, "LV2"},
                                           ChoiceCase{"map", &reef::LevelMenu::ToMap, "Map"},
                                           ChoiceCase{"home", &reef::LevelMenu::ToHome, "MyHome"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelMenu, ToMapLoadsBuildIndexOne) {
  MenuWorld w(false);
  w.at("GameOver");
  w.after(&reef::LevelMenu::ToMap);
  EXPECT_EQ(w.engine.sceneBuildIndex(), 1);
}

TEST(LevelMenu, ToHomePrefersTheSecondFlowsHome) {
  // The two worlds differ only in whether MyHome is registered; ToHome takes it when present and
  // falls back to Home.
  MenuWorld with(true), without(false);
  with.at("GameOver");
  without.at("GameOver");
  EXPECT_EQ(with.after(&reef::LevelMenu::ToHome), "MyHome");
  EXPECT_EQ(without.after(&reef::LevelMenu::ToHome), "Home");
}

}  // namespace
