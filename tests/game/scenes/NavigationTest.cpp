// Moving between the splash, the home menu, the arena and the shop: the
// splash's two seconds, the back key in every scene, the music restart of the
// home menu, the button cue, the outside pages and the shop's pop-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "content/Game.h"
#include "engine/platform/Platform.h"
#include "engine/render/Ui.h"
#include "game/progression/ButtonBuyControl.h"
#include "game/scenes/openShop.h"
#include "game/sound/AudioControl.h"
#include "support/Arena.h"

namespace {

struct MenuWorld : testing_support::ArenaWorld {
  eng::Platform platform;

  MenuWorld() {
    reef::AudioControl::_isSound = true;
    reef::AudioControl::_isMusic = true;
    engine.setPlatform(&platform);
    reef::registerResources(engine);
    reef::registerScenes(engine);
  }
  /// Loads a scene and runs its first frame.
  void open(const std::string& scene) {
    engine.loadSceneNow(scene);
    step();
  }
  /// Clicks the button on the active object of that name; false when there is none.
  bool press(const std::string& name) {
    for (eng::GameObject* g : engine.activeObjects())
      if (g->name() == name)
        if (auto* b = g->getComponent<eng::UiButton>(); b && b->isActiveAndEnabled()) {
          b->click();
          return true;
        }
    return false;
  }
  /// The back key goes down in the next frame.
  void back() {
    engine.input().queueBack();
    step();
  }
  const std::string& scene() const { return engine.sceneName(); }
  int plays(const std::string& entry) const {
    const auto& h = audio->history();
    return static_cast<int>(std::count(h.begin(), h.end(), entry));
  }
};

std::string splashName() {
  MenuWorld w;
  return w.engine.sceneNames().front();
}

TEST(Splash, IsTheFirstSceneOfTheBuildAndOpensHomeAfterTwoSeconds) {
  MenuWorld w;
  const std::vector<std::string>& names = w.engine.sceneNames();
  ASSERT_GE(names.size(), 4u);
  for (const char* s : {"Home", "Play", "Shop"}) EXPECT_TRUE(w.engine.hasScene(s)) << s;
  EXPECT_NE(names.front(), "Home");
  EXPECT_NE(names.front(), "Play");
  w.open(names.front());
  w.seconds(1.9);
  EXPECT_EQ(w.scene(), names.front()) << "still the splash just before two seconds";
  w.seconds(0.2);
  EXPECT_EQ(w.scene(), "Home");
  EXPECT_FALSE(w.platform.quitRequested());
}

// Back on the splash or the home menu ends the game; on the splash it happens
// before the home menu was ever loaded.
TEST(BackKey, QuitsFromTheSplashAndFromHome) {
  struct Case {
    std::string scene;
    double after;
  };
  for (const Case& c : {Case{splashName(), 1.0}, Case{"Home", 0.5}, Case{"Home", 3.0}}) {
    MenuWorld w;
    w.open(c.scene);
    w.seconds(c.after);
    ASSERT_FALSE(w.platform.quitRequested()) << c.scene;
    w.back();
    EXPECT_TRUE(w.platform.quitRequested()) << c.scene << " after " << c.after << " s";
    EXPECT_EQ(w.scene(), c.scene) << "quitting loads nothing";
  }
}

TEST(BackKey, ReturnsHomeFromTheArenaAndTheShopAndOnlyOnItsOwnFrame) {
  for (const char* scene : {"Play", "Shop"}) {
    MenuWorld w;
    w.open(scene);
    w.seconds(0.5);
    EXPECT_EQ(w.scene(), scene) << "nothing leaves without the key";
    w.back();
    w.step();  // the load asked for takes effect in the next frame
    EXPECT_EQ(w.scene(), "Home") << scene;
    w.seconds(1.0);
    EXPECT_EQ(w.scene(), "Home") << "the key press is not seen again on Home";
    EXPECT_FALSE(w.platform.quitRequested()) << scene;
  }
}

TEST(HomeMenu, RestartsTheMusicEachTimeItOpens) {
  MenuWorld w;
  reef::AudioControl::_indexMusic = 1;  // as at start-up
  w.open("Home");
  const std::vector<std::string> first = w.audio->history();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0], "stop bg1") << "the track of the initial index stops first";
  EXPECT_EQ(first[1], "play bg" + std::to_string(reef::AudioControl::_indexMusic));
  // Into the arena and back: the track then playing stops and a new one starts.
  for (int visit = 0; visit < 5; ++visit) {
    ASSERT_TRUE(w.press("Play"));
    w.step();
    ASSERT_EQ(w.scene(), "Play");
    const int playing = reef::AudioControl::_indexMusic;
    w.audio->clearHistory();
    w.back();
    w.step();
    ASSERT_EQ(w.scene(), "Home");
    const std::vector<std::string>& h = w.audio->history();
    ASSERT_EQ(h.size(), 2u) << "visit " << visit;
    EXPECT_EQ(h[0], "stop bg" + std::to_string(playing));
    EXPECT_EQ(h[1], "play bg" + std::to_string(reef::AudioControl::_indexMusic));
  }
}

// Play and Shop load their scene and play the button cue; the shop's way home
// and the outside pages play none.
struct ButtonCase {
  const char* scene;
  const char* button;
  const char* loads;  // nullptr: stays
  bool cue;
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.scene << "/" << c.button; }

class MenuButton : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(MenuButton, LoadsItsSceneWithOrWithoutTheCue) {
  const ButtonCase& c = GetParam();
  MenuWorld w;
  w.open(c.scene);
  w.audio->clearHistory();
  ASSERT_TRUE(w.press(c.button));
  w.step();
  EXPECT_EQ(w.scene(), c.loads ? c.loads : c.scene);
  EXPECT_EQ(w.plays("play button"), c.cue ? 1 : 0);
}

TEST_P(MenuButton, WithSoundOffNeverPlaysTheCue) {
  const ButtonCase& c = GetParam();
  MenuWorld w;
  w.open(c.scene);
  reef::AudioControl::_isSound = false;
  ASSERT_TRUE(w.press(c.button));
  w.step();
  reef::AudioControl::_isSound = true;
  EXPECT_EQ(w.scene(), c.loads ? c.loads : c.scene);
  EXPECT_EQ(w.plays("play button"), 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MenuButton,
                         ::testing::Values(ButtonCase{"Home", "Play", "Play", true},
                                           ButtonCase{"Home", "Shop", "Shop", true},
                                           ButtonCase{"Shop", "HomeButoon", "Home", false},
                                           ButtonCase{"Home", "rate", nullptr, false},
                                           ButtonCase{"Home", "More", nullptr, false},
                                           ButtonCase{"Home", "Privacy", nullptr, false},
                                           ButtonCase{"Home", "Rate", nullptr, false}),
                         [](const auto& info) {
                           return std::string(info.param.scene) + "_" + info.param.button;
                         });

// Each outside page opens the address the build configured for it, and the
// game stays on the home menu.
TEST(HomeMenu, EachPageButtonOpensItsConfiguredAddress) {
  const std::vector<std::string> all = {REEF_STORE_URL, REEF_STORE_URL_ALT, REEF_DEVELOPER_URL, REEF_PRIVACY_URL};
  std::vector<std::string> sorted = all;
  std::sort(sorted.begin(), sorted.end());
  ASSERT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "four distinct addresses tell a mix-up";
  struct Case {
    const char* button;
    std::string url;
  };
  for (const Case& c : {Case{"rate", REEF_STORE_URL}, Case{"Rate", REEF_STORE_URL_ALT},
                        Case{"More", REEF_DEVELOPER_URL}, Case{"Privacy", REEF_PRIVACY_URL}}) {
    MenuWorld w;
    w.open("Home");
    ASSERT_TRUE(w.press(c.button));
    w.seconds(0.5);
    EXPECT_EQ(w.platform.openedUrls(), std::vector<std::string>{c.url}) << c.button;
    EXPECT_EQ(w.scene(), "Home") << c.button;
  }
}

// The shop: every item has a buy button for its own key and a count label
// that follows the store; short gold opens the pop-up, whose close hides it.
TEST(ShopScreen, SellsEachItemAndShowsTheNotEnoughGoldPopup) {
  MenuWorld w;
  w.store.setInt("gold", 30);
  w.store.setInt("itemx3", 4);
  w.open("Shop");
  const char* items[] = {"itemnt", "itemcamap", "itemmuc", "itemx2", "itemx3", "itembom"};
  for (const char* key : items) {
    eng::GameObject* buy = w.engine.find(std::string("Buy") + key);
    ASSERT_NE(buy, nullptr) << key;
    auto* b = buy->getComponent<reef::ButtonBuyControl>();
    ASSERT_NE(b, nullptr) << key;
    EXPECT_EQ(b->_str, key);
    EXPECT_GT(b->price, 30) << key << ": dearer than the 30 gold of this test";
    eng::GameObject* count = w.engine.find(std::string("Count") + key);
    ASSERT_NE(count, nullptr) << key;
    EXPECT_EQ(count->getComponent<eng::UiText>()->text, key == std::string("itemx3") ? "4" : "0") << key;
  }
  EXPECT_EQ(w.engine.find("TextGold")->getComponent<eng::UiText>()->text, "30");
  EXPECT_EQ(w.engine.find("PopupNoGold"), nullptr) << "hidden at first";

  ASSERT_TRUE(w.press("Buyitembom"));
  w.step();
  eng::GameObject* popup = w.engine.find("PopupNoGold");
  ASSERT_NE(popup, nullptr) << "short gold opens the pop-up";
  EXPECT_EQ(w.store.getInt("gold", 200), 30);
  EXPECT_EQ(w.store.getInt("itembom", 0), 0);
  ASSERT_TRUE(w.press("ClosePopup"));
  w.step();
  EXPECT_EQ(w.engine.find("PopupNoGold"), nullptr);

  // With gold, a purchase updates the wallet label at once and the count on the next frame.
  w.store.setInt("gold", 500);
  const int price = w.engine.find("Buyitembom")->getComponent<reef::ButtonBuyControl>()->price;
  ASSERT_TRUE(w.press("Buyitembom"));
  EXPECT_EQ(w.engine.find("TextGold")->getComponent<eng::UiText>()->text, std::to_string(500 - price));
  w.step();
  EXPECT_EQ(w.engine.find("Countitembom")->getComponent<eng::UiText>()->text, "1");
  EXPECT_EQ(w.engine.find("PopupNoGold"), nullptr);
}

TEST(OpenShop, ShowsItsPopupAndAClonePointsAtItsOwn) {
  MenuWorld w;
  eng::GameObject& t = w.engine.createTemplate("ShopButton");
  eng::GameObject& inner = w.engine.createObject("Panel", &t);
  inner.setActive(false);
  t.addComponent<reef::openShop>().popUp = inner.handle();
  eng::GameObject* clone = w.engine.instantiate(t.handle(), {0, 0, 0});
  ASSERT_NE(clone, nullptr);
  auto* o = clone->getComponent<reef::openShop>();
  ASSERT_NE(o->popUp.get(), &inner);
  ASSERT_NE(o->popUp.get(), nullptr);
  EXPECT_FALSE(o->popUp->activeSelf());
  o->OpenShop();
  EXPECT_TRUE(o->popUp->activeSelf());
  EXPECT_FALSE(inner.activeSelf()) << "the template's panel stays hidden";
}

}  // namespace

namespace {

TEST(Navigation, RoundTripsBetweenHomeAndTheArenaKeepOneSoundController) {
  MenuWorld w;
  w.open("Home");
  for (int trip = 0; trip < 3; ++trip) {
    ASSERT_TRUE(w.press("Play"));
    w.step();
    ASSERT_EQ(w.scene(), "Play");
    w.back();
    w.step();
    ASSERT_EQ(w.scene(), "Home");
  }
  int controllers = 0;
  for (eng::GameObject* g : w.engine.allObjects())
    if (g->getComponent<reef::AudioControl>()) ++controllers;
  EXPECT_EQ(controllers, 1) << "the controller lives across loads; a scene must not add another";
}

}  // namespace
