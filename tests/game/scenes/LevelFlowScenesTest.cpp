// The level flow's scenes as the game builds them: the home menu's way into
// the player's home through its loading screen, the home's buttons, the two
// story steps and the loading screens after them. Scenes that other parts of
// the game build (the level map, the levels) stand in as empty scenes when
// this build has none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Game.h"
#include "engine/core/Log.h"
#include "engine/render/Ui.h"
#include "game/persistence/PrefKeys.h"
#include "support/Arena.h"

namespace {

// Drives the registered game scenes by object name: open and press each run a frame, then scene,
// text and picture read back what the player would see. A stored value a scene depends on is
// written before open, because the first frame may already read it.
struct FlowWorld : testing_support::ArenaWorld {
  FlowWorld() {
    reef::registerResources(engine);
    reef::registerScenes(engine);
    // Runs after the game's own registration, so hasScene is true for whatever the game built and
    // only the names left over get an empty scene.
    for (const char* s : {"SelectLevel", "LV1", "LV2", "LV3", "LV4"})
      if (!engine.hasScene(s)) engine.registerScene(s, [](eng::Engine&) {});
  }
  void open(const std::string& scene) {
    // A failed ASSERT returns from this helper only; the calling test carries on and its own
    // checks then fail too.
    ASSERT_TRUE(engine.loadSceneNow(scene));
    step();
  }
  /// Clicks the button on the active object of that name; false when there is none.
  bool press(const std::string& name) {
    // A disabled button is passed over and the search goes on to the next object of that name. The
    // frame after the click lets a requested load happen, and returning at once keeps the loop off
    // a list whose objects that load may have replaced.
    for (eng::GameObject* g : engine.activeObjects())
      if (g->name() == name)
        if (auto* b = g->getComponent<eng::UiButton>(); b && b->isActiveAndEnabled()) {
          b->click();
          step();
          return true;
        }
    return false;
  }
  const std::string& scene() const { return engine.sceneName(); }
  std::string text(const std::string& object) const {
    eng::GameObject* g = engine.find(object);
    const eng::UiText* t = g ? g->getComponent<eng::UiText>() : nullptr;
    return t ? t->text : "<none>";
  }
  std::string picture() const {
    eng::GameObject* g = engine.find("StoryPicture");
    const eng::UiImage* i = g ? g->getComponent<eng::UiImage>() : nullptr;
    return i ? i->sprite.name : "<none>";
  }
};

TEST(LevelFlowScenes, TheHomeMenusMyHomeButtonGoesThroughItsLoadingScreen) {
  FlowWorld w;
  w.open("Home");
  ASSERT_TRUE(w.press("MyHome"));
  w.step();
  EXPECT_EQ(w.scene(), "LoadMyHome");
  EXPECT_EQ(w.text("LoadingText"), "Loading...");
  // With the frames already run this is just under the 3 s wait; the further 0.4 s brings it to
  // about 3.2 s, enough for the wait and the load's own frame.
  w.seconds(2.8);
  EXPECT_EQ(w.scene(), "LoadMyHome");
  w.seconds(0.4);
  EXPECT_EQ(w.scene(), "MyHome");
}

TEST(LevelFlowScenes, MyHomesButtonsLeadWhereTheySay) {
  struct Case {
    int story;  // -1: absent
    const char* button;
    const char* expect;
  };
  const Case cases[] = {{-1, "Tolevelselect", "Story1"},      {1, "Tolevelselect", "Story1"},
                        {2, "Tolevelselect", "SelectLevel"}, {-1, "UpgradeRoom", "Shop"},
                        {5, "UpgradeRoom", "Shop"},          {-1, "LoadAnyScene", "Home"}};
  for (const Case& c : cases) {
    FlowWorld w;
    // Written before open, since the home reads the counter on its first frame. The value -1
    // writes nothing, which keeps an absent key apart from a stored 0.
    if (c.story >= 0) reef::keys::Story.set(w.store, c.story);
    w.open("MyHome");
    ASSERT_TRUE(w.press(c.button)) << c.button;
    EXPECT_EQ(w.scene(), c.expect) << c.button << " with Story " << c.story;
  }
}

TEST(LevelFlowScenes, TwoStoryStepsThenTheMapAndTheStoryIsSkippedAfterwards) {
  FlowWorld w;
  w.open("MyHome");
  ASSERT_TRUE(w.press("Tolevelselect"));
  ASSERT_EQ(w.scene(), "Story1");
  EXPECT_EQ(w.picture(), "story_1");
  EXPECT_EQ(reef::keys::Story.get(w.store), 0) << "absent, or set to 0 on first use";

  // Compared as a difference, because opening the earlier scenes may already have saved.
  int saves = w.store.saveCount();
  ASSERT_TRUE(w.press("LoadScene"));
  EXPECT_EQ(w.scene(), "Story1");
  EXPECT_EQ(w.picture(), "story_2") << "the second step";
  EXPECT_EQ(reef::keys::Story.get(w.store), 1);
  EXPECT_EQ(w.store.saveCount(), saves + 1) << "an explicit save per step";

  saves = w.store.saveCount();
  ASSERT_TRUE(w.press("LoadScene"));
  EXPECT_EQ(w.scene(), "LoadMap");
  EXPECT_EQ(reef::keys::Story.get(w.store), 2);
  EXPECT_EQ(w.store.saveCount(), saves + 1);
  w.seconds(3.2);
  EXPECT_EQ(w.scene(), "SelectLevel");

  // The same world keeps its store, so the counter of 2 outlives the scene change and the reopened
  // home reads it afresh.
  w.open("MyHome");
  ASSERT_TRUE(w.press("Tolevelselect"));
  EXPECT_EQ(w.scene(), "SelectLevel") << "two steps passed: straight to the map";
}

TEST(LevelFlowScenes, AStoredStoryPastTheEndShowsTheLastStep) {
  // Counters 0 and 1 have a picture each, so 2 is the first value past the end. The last value is
  // the largest int, where the press must still lead on although one more step would not fit.
  for (int stored : {2, 9, 2147483647}) {
    FlowWorld w;
    reef::keys::Story.set(w.store, stored);
    w.open("Story1");
    EXPECT_EQ(w.picture(), "story_2") << stored;
    ASSERT_TRUE(w.press("LoadScene"));
    EXPECT_EQ(w.scene(), "LoadMap") << stored;
  }
}

TEST(LevelFlowScenes, TheWaysBackToTheMapAndOnToTheStoredLevel) {
  {
    FlowWorld w;
    w.open("LoadSelectLevel");
    w.step(2);
    EXPECT_EQ(w.scene(), "SelectLevel");
  }
  struct Case {
    int level;  // -1: absent
    const char* expect;
  };
  // An absent level falls to the lowest built one and 40 to the highest, LV4.
  for (const Case& c : {Case{-1, "LV1"}, Case{3, "LV3"}, Case{40, "LV4"}}) {
    FlowWorld w;
    if (c.level >= 0) reef::keys::LEVEL.set(w.store, c.level);
    w.open("LoadNextLevel");
    EXPECT_EQ(w.text("LoadingText"), "Tap to start");
    // Longer than the 3 s wait, so a countdown that started without a tap would have left the
    // screen by now.
    w.seconds(4);
    EXPECT_EQ(w.scene(), "LoadNextLevel") << "waits for a tap";
    w.engine.input().queueDown({300, 300});
    w.step();
    EXPECT_EQ(w.text("LoadingText"), "Loading...");
    w.seconds(3.2);
    EXPECT_EQ(w.scene(), c.expect) << "LEVEL " << c.level;
  }
}

}  // namespace
