// The loading screens and the level flow's scene buttons: the 3 s wait of
// game time, presses during the wait, the caption's alpha ping-pong, the map
// caption that waits for the map, the story counter and its explicit save,
// the level map opened at once, and the stored level that names no built
// level scene.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Ui.h"
#include "game/persistence/PrefKeys.h"
#include "game/scenes/LoadLevel.h"
#include "game/scenes/LoadMenu.h"
#include "game/scenes/LoadNewScene.h"
#include "game/scenes/LoadScene.h"
#include "game/scenes/LoadingPulse.h"
#include "game/scenes/LoadingText.h"
#include "game/scenes/SceneControl.h"
#include "game/scenes/SceneLoader.h"

namespace {

// Every frame in these tests has this length, so the 3 s wait is 180 frames and expected times can
// be counted exactly.
constexpr float kDt = 1.0f / 60.0f;
// The alpha differs from 0, 0.5 and 1, the values the pulse is checked at, so an untouched caption
// can be told from a pulsing one.
const eng::Color kEditorColour{0.2f, 0.6f, 0.9f, 0.75f};

// An engine with an in-memory store and a build list of empty scenes, plus
// the scene under test "Loading", whose objects a test sets up.
struct Flow {
  // Declared before the engine, which is given a pointer to it: members are destroyed in reverse
  // order, so the store outlives its user.
  eng::MemoryPrefStore store;
  eng::Engine engine;
  // Called through this each time "Loading" is loaded, so a test can swap the contents without
  // registering the scene again. The registered callback holds the address of this Flow, which
  // therefore must stay where it was built.
  std::function<void(eng::Engine&)> loading = [](eng::Engine&) {};

  explicit Flow(std::vector<std::string> built = {"Home", "MyHome", "Shop", "Story1", "SelectLevel", "LV1", "LV2",
                                                  "LV3", "LV4"}) {
    engine.setPrefs(&store);
    engine.registerScene("Loading", [this](eng::Engine& e) { loading(e); });
    for (const std::string& s : built) engine.registerScene(s, [](eng::Engine&) {});
  }
  // Loads the scene but runs no frame, so tests step once before they call a component or expect
  // it to have read the store.
  void open(const std::function<void(eng::Engine&)>& build) {
    loading = build;
    ASSERT_TRUE(engine.loadSceneNow("Loading"));
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.step(kDt);
  }
  // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number
  // loses none: 2.9 s is 174 frames and 0.2 s is 12.
  void seconds(double s) { step(static_cast<int>(s * 60.0 + 0.5)); }
  // Press and release each get their own frame, so a tap moves game time on by two frames, which
  // the timing tests have to count.
  void tap() {
    engine.input().queueDown({100, 100});
    step();
    engine.input().queueUp({100, 100});
    step();
  }
  const std::string& scene() const { return engine.sceneName(); }
};

// The caption as a scene would leave it before any loading.
eng::UiText& caption(eng::Engine& e, const std::string& text = "Tap to go on") {
  // The object lives in the scene, so the returned reference is good only until the next load;
  // tests find it again by this name.
  auto& t = e.createObject("LoadingText").addComponent<eng::UiText>();
  t.text = text;
  t.color = kEditorColour;
  return t;
}

// ---- the four loading screens: wait, target, caption ----

struct LoaderCase {
  // Also becomes the test's name suffix, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::function<void(eng::Engine&, eng::UiText&)> add;  // puts the loader in the scene
  // True for a loader whose wait begins with a press; the others begin it by themselves.
  bool needsTap;
  const char* target;
};

// GoogleTest finds this by argument lookup and prints the name; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const LoaderCase& c, std::ostream* os) { *os << c.name; }

class Loader : public testing::TestWithParam<LoaderCase> {};

TEST_P(Loader, WaitsThreeSecondsOfGameTimeThenLoadsItsTarget) {
  Flow f;
  // Stored for each loader, though only the one that goes to a level should follow it; the other
  // targets must come out the same regardless.
  reef::keys::LEVEL.set(f.store, 3);
  f.open([](eng::Engine& e) { GetParam().add(e, caption(e)); });
  f.step();
  if (GetParam().needsTap) {
    f.seconds(5);
    EXPECT_EQ(f.scene(), "Loading") << "nothing loads before the first press";
    f.tap();
  }
  eng::UiText* label = f.engine.find("LoadingText")->getComponent<eng::UiText>();
  EXPECT_EQ(label->text, "Loading...");
  // Without a tap this makes 1 + 174 = 175 frames, with one it makes 2 + 174 = 176 since the
  // press, both short of 180. The next 12 frames pass the limit, and two more leave room for the
  // load.
  f.seconds(2.9);
  EXPECT_EQ(f.scene(), "Loading") << "still waiting just before 3 s";
  f.seconds(0.2);  // the wait ends, then the asynchronous load takes a frame
  f.step(2);
  EXPECT_EQ(f.scene(), GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(
    EachLoader, Loader,
    testing::Values(
        LoaderCase{"SceneLoader",
                   [](eng::Engine& e, eng::UiText& t) {
                     e.createObject("L").addComponent<reef::SceneLoader>().loadingText = t.refAs<eng::UiText>();
                   },
                   true, "LV3"},
        LoaderCase{"LoadMenu",
                   [](eng::Engine& e, eng::UiText& t) {
                     e.createObject("L").addComponent<reef::LoadMenu>().loadingText = t.refAs<eng::UiText>();
                   },
                   false, "MyHome"},
        LoaderCase{"LoadScene",
                   [](eng::Engine& e, eng::UiText& t) {
                     auto& l = e.createObject("L").addComponent<reef::LoadScene>();
                     l.loadingText = t.refAs<eng::UiText>();
                     // This loader takes its target from a field, while LoadMenu has its own and
                     // SceneLoader works it out from the stored level.
                     l.tscene = "Story1";
                   },
                   false, "Story1"}),
    [](const testing::TestParamInfo<LoaderCase>& info) { return std::string(info.param.name); });

TEST(SceneLoader, PressesDuringTheWaitChangeNothing) {
  Flow f;
  reef::keys::LEVEL.set(f.store, 2);
  // Points into the scene, so it is last read before the wait ends and the load destroys the
  // component.
  reef::SceneLoader* loader = nullptr;
  f.open([&loader](eng::Engine& e) {
    loader = &e.createObject("L").addComponent<reef::SceneLoader>();
    loader->loadingText = caption(e).refAs<eng::UiText>();
  });
  f.step();
  f.tap();
  EXPECT_TRUE(loader->loadScene);
  EXPECT_EQ(loader->levelx, 2);
  // Taken after the first press, so the running sequence is part of the baseline and any growth
  // means a second one.
  const std::size_t sequences = f.engine.coroutineCount();
  reef::keys::LEVEL.set(f.store, 4);  // read once, when the sequence started
  // Each round is 30 + 2 frames, so the last press comes 128 frames, about 2.1 s, after the first.
  // Had it restarted the wait, the load would come at about 5.1 s and the final scene check would
  // fail.
  for (int i = 0; i < 4; ++i) {
    f.seconds(0.5);
    f.tap();
    EXPECT_EQ(f.engine.coroutineCount(), sequences) << "a press during the wait starts no second sequence";
  }
  EXPECT_EQ(loader->levelx, 2);
  f.seconds(1.0);  // 3 s after the first press, counting the taps' frames
  f.step(2);
  EXPECT_EQ(f.scene(), "LV2");
}

// ---- the alpha ping-pong ----

TEST(LoadingPulse, PingPongRisesForOneSecondAndFallsForTheNext) {
  struct Case {
    double t;
    float alpha;
  };
  // The wave repeats every 2 s for a length of 1: 1.75 gives 2 - 1.75 = 0.25, and 11 gives 11 - 10
  // = 1. Negative times fold into the same wave, so -0.5 counts as 1.5 and gives 0.5.
  const Case cases[] = {{0, 0},      {1, 1},       {2, 0},     {3, 1},   {4, 0},   {11, 1},  {120, 0},
                        {0.25, 0.25f}, {0.5, 0.5f}, {1.5, 0.5f}, {1.75, 0.25f}, {2.25, 0.25f}, {-1, 1}, {-0.5, 0.5f}};
  for (const Case& c : cases) EXPECT_NEAR(reef::pingPong(c.t, 1.0), c.alpha, 1e-6) << "t = " << c.t;
  // The period is twice the length, here 4, so 3 is on the way down: 4 - 3 = 1.
  EXPECT_NEAR(reef::pingPong(3.0, 2.0), 1.0, 1e-6) << "a length of 2 s rises to 2 and back";
  // The product overflows to infinity, which has no remainder; the result has to be a plain 0 and
  // not a NaN that would end up in a colour.
  EXPECT_EQ(reef::pingPong(1e300 * 1e300, 1.0), 0.0f) << "no time, no glow";
}

TEST(LoadingPulse, TheCaptionFollowsGameTimeAndKeepsItsColour) {
  Flow f;
  f.open([](eng::Engine& e) {
    e.createObject("L").addComponent<reef::LoadMenu>().loadingText = caption(e).refAs<eng::UiText>();
  });
  const eng::UiText* label = f.engine.find("LoadingText")->getComponent<eng::UiText>();
  // Loaded at game time 0: at whole seconds the alpha is 0 when even, 1 when odd.
  for (int second = 1; second <= 2; ++second) {
    f.step(60);
    // Checks the clock first, so a drift in game time is not mistaken for a fault in the wave.
    EXPECT_NEAR(f.engine.time().time, second, 1e-3);
    EXPECT_NEAR(label->color.a, second % 2 == 1 ? 1.0f : 0.0f, 1e-3) << "at " << second << " s";
    EXPECT_FLOAT_EQ(label->color.r, kEditorColour.r);
    EXPECT_FLOAT_EQ(label->color.g, kEditorColour.g);
    EXPECT_FLOAT_EQ(label->color.b, kEditorColour.b);
  }
  f.step(30);
  EXPECT_NEAR(label->color.a, 0.5f, 1e-3) << "half-way up at 2.5 s";
}

// The screen jumps to the wave's current phase: the game time since start, not since the press.
TEST(LoadingPulse, ALateStartJoinsTheWaveWhereItIs) {
  Flow f;
  f.open([](eng::Engine& e) {
    e.createObject("L").addComponent<reef::SceneLoader>().loadingText = caption(e).refAs<eng::UiText>();
  });
  f.step(89);  // 1.5 s less the tap's first frame
  // Queued by hand because tap() would run a second frame: 89 + 1 frames is exactly 1.5 s.
  f.engine.input().queueDown({1, 1});
  f.step();
  const eng::UiText* label = f.engine.find("LoadingText")->getComponent<eng::UiText>();
  EXPECT_NEAR(f.engine.time().time, 1.5, 1e-3);
  // At 1.5 s the shared wave is half-way down. A wave counted from the press would be close to 0
  // here.
  EXPECT_NEAR(label->color.a, 0.5f, 1e-3);
}

// ---- the map's caption ----

TEST(LoadingText, AMapThatNeverSelectsLeavesTheLabelAsTheSceneLeftIt) {
  struct Case {
    const char* what;
    std::function<bool()> level;
  };
  // The first case holds an empty std::function, which throws when called, so the component has to
  // test it before asking.
  const Case cases[] = {{"not wired", {}}, {"never selecting", [] { return false; }}};
  for (const Case& c : cases) {
    Flow f;
    reef::LoadingText* lt = nullptr;
    f.open([&](eng::Engine& e) {
      lt = &e.createObject("Map").addComponent<reef::LoadingText>();
      lt->loadingText = caption(e, "").refAs<eng::UiText>();
      lt->Level = c.level;
    });
    f.seconds(5);
    const eng::UiText* label = f.engine.find("LoadingText")->getComponent<eng::UiText>();
    EXPECT_EQ(label->text, "") << c.what;
    // Compared exactly: the label must not have been written at all, not even with a nearby value.
    EXPECT_EQ(label->color.a, kEditorColour.a) << c.what;
    EXPECT_FALSE(lt->loadScene) << c.what;
    EXPECT_EQ(f.scene(), "Loading") << c.what;
  }
}

TEST(LoadingText, PulsesOnceTheMapHasSelectedAndLoadsNothingItself) {
  Flow f;
  bool selected = false;
  f.open([&](eng::Engine& e) {
    auto& lt = e.createObject("Map").addComponent<reef::LoadingText>();
    lt.loadingText = caption(e, "").refAs<eng::UiText>();
    // Captured by reference so the test can change the answer between frames; the variable must
    // outlive the frames that ask.
    lt.Level = [&selected] { return selected; };
  });
  f.step(59);
  // Set between frames 59 and 60, so the very next frame has to notice it and write both text and
  // alpha.
  selected = true;
  f.step(1);  // 1 s: the peak of the wave
  const eng::UiText* label = f.engine.find("LoadingText")->getComponent<eng::UiText>();
  EXPECT_EQ(label->text, "Loading...");
  EXPECT_NEAR(label->color.a, 1.0f, 1e-3);
  selected = false;  // the flag is not watched again
  f.step(60);
  // Game time is 2 s, the bottom of the wave. A pulse that stopped with the flag would have stayed
  // at 1.
  EXPECT_NEAR(label->color.a, 0.0f, 1e-3);
  f.seconds(5);
  EXPECT_EQ(f.scene(), "Loading") << "the map starts the level's load, not its caption";
}

// ---- the home buttons and the story ----

TEST(LoadNewScene, TolevelselectGoesThroughTheStoryUntilTwoStepsArePassed) {
  struct Case {
    // Serves as presence flag and failure label; the number written is the next field.
    const char* stored;  // nullptr: key absent
    int story;
    const char* expect;
  };
  // The limit is 2: smaller values, negative ones included, still go through the story, and 2 or
  // more goes to the map.
  const Case cases[] = {{nullptr, 0, "Story1"}, {"0", 0, "Story1"},       {"1", 1, "Story1"},
                        {"2", 2, "SelectLevel"}, {"7", 7, "SelectLevel"}, {"-4", -4, "Story1"}};
  for (const Case& c : cases) {
    Flow f;
    if (c.stored) reef::keys::Story.set(f.store, c.story);
    reef::LoadNewScene* home = nullptr;
    f.open([&home](eng::Engine& e) { home = &e.createObject("MyHome").addComponent<reef::LoadNewScene>(); });
    f.step();
    // Makes a late read visible: with 2 or 7 stored, a counter read at the press would now be 0
    // and lead to Story1.
    reef::keys::Story.set(f.store, 0);  // read on the first frame only
    home->Tolevelselect();
    EXPECT_EQ(f.scene(), "Loading") << "the load happens at the start of the next frame";
    f.step();
    EXPECT_EQ(f.scene(), c.expect) << "Story " << (c.stored ? c.stored : "absent");
  }
}

TEST(LoadNewScene, UpgradeRoomOpensTheShopAndLoadAnySceneTheNamedScene) {
  struct Case {
    const char* what;
    std::function<void(reef::LoadNewScene&)> press;
    const char* expect;
  };
  // The last case names a scene that is not in the build list, and such a request must leave the
  // current scene in place.
  const Case cases[] = {{"UpgradeRoom", [](reef::LoadNewScene& s) { s.UpgradeRoom(); }, "Shop"},
                        {"LoadAnyScene Home", [](reef::LoadNewScene& s) { s.LoadAnyScene("Home"); }, "Home"},
                        {"LoadAnyScene LV4", [](reef::LoadNewScene& s) { s.LoadAnyScene("LV4"); }, "LV4"},
                        {"LoadAnyScene unknown", [](reef::LoadNewScene& s) { s.LoadAnyScene("Attic"); }, "Loading"}};
  for (const Case& c : cases) {
    Flow f;
    reef::LoadNewScene* home = nullptr;
    f.open([&home](eng::Engine& e) { home = &e.createObject("MyHome").addComponent<reef::LoadNewScene>(); });
    f.step();
    c.press(*home);
    f.step(2);
    EXPECT_EQ(f.scene(), c.expect) << c.what;
  }
}

TEST(SceneControl, EachPressCountsOneStoryStepSavesAndLoads) {
  struct Case {
    const char* stored;  // nullptr: key absent
    int story;
    int expect;
  };
  // The counter stops at the largest int. Adding one there would overflow, and a wrap to a
  // negative value would bring the finished story back.
  const Case cases[] = {{nullptr, 0, 1}, {"0", 0, 1}, {"1", 1, 2}, {"huge", INT_MAX, INT_MAX}};
  for (const Case& c : cases) {
    Flow f;
    if (c.stored) reef::keys::Story.set(f.store, c.story);
    reef::SceneControl* step = nullptr;
    f.open([&step](eng::Engine& e) {
      step = &e.createObject("Story").addComponent<reef::SceneControl>();
      step->scene = "SelectLevel";
    });
    f.step();
    // Taken after the first frame, so a save made while starting up is not counted as the
    // button's.
    const int savesBefore = f.store.saveCount();
    step->LoadScene();
    EXPECT_TRUE(f.store.hasKey("Story")) << (c.stored ? c.stored : "absent");
    // Read before the next frame runs: the step is counted and saved inside the call, ahead of the
    // scene change it asks for.
    EXPECT_EQ(reef::keys::Story.get(f.store), c.expect) << (c.stored ? c.stored : "absent");
    EXPECT_EQ(f.store.saveCount(), savesBefore + 1) << "an explicit save";
    f.step();
    EXPECT_EQ(f.scene(), "SelectLevel");
  }
}

// Two story steps, each on its own visit, then Tolevelselect skips the story.
TEST(SceneControl, TwoStepsThenTheHomeSkipsTheStory) {
  Flow f;
  // Each load destroys the component, so the count can pass from one visit to the next only
  // through the store: 0, 1, then 2.
  for (int visit = 0; visit < 2; ++visit) {
    f.open([](eng::Engine& e) { e.createObject("Story").addComponent<reef::SceneControl>().scene = "MyHome"; });
    f.step();
    f.engine.find("Story")->getComponent<reef::SceneControl>()->LoadScene();
    f.step();
  }
  EXPECT_EQ(reef::keys::Story.get(f.store), 2);
  f.open([](eng::Engine& e) { e.createObject("MyHome").addComponent<reef::LoadNewScene>(); });
  f.step();
  f.engine.find("MyHome")->getComponent<reef::LoadNewScene>()->Tolevelselect();
  f.step();
  EXPECT_EQ(f.scene(), "SelectLevel");
}

// ---- the level map at once ----

TEST(LoadLevel, OpensTheLevelMapAsSoonAsItsSceneStarts) {
  Flow f;
  f.open([](eng::Engine& e) { e.createObject("LoadLevel").addComponent<reef::LoadLevel>(); });
  // No frame has run yet, so the component has had no chance to ask for the map.
  EXPECT_EQ(f.scene(), "Loading");
  // Three frames leave room for the component to start, the request to be made and the load to
  // happen.
  f.step(3);
  EXPECT_EQ(f.scene(), "SelectLevel");
}

// ---- a stored level with no built scene ----

TEST(LevelSceneName, AStoredLevelWithNoBuiltSceneTakesTheNearestBuiltLevel) {
  const std::vector<std::string> four = {"Splash", "SelectLevel", "Home", "LV1", "LV2", "LV3", "LV4", "Win"};
  // Holes on both sides, and a two-digit level that has to be compared as a number and not as
  // text.
  const std::vector<std::string> gap = {"LV1", "LV3", "LV10"};
  // Only the last name counts as a level. The others lack a number, carry extra characters or a
  // leading zero, or differ in case or sign.
  const std::vector<std::string> odd = {"LV", "LV0x", "LV01", "LVL2", "lv2", "LV-1", "LV2"};
  struct Case {
    const std::vector<std::string>* built;
    int level;
    const char* expect;
  };
  // The smallest distance wins and a tie goes to the lower level: in the list with gaps, 2 is one
  // away from both LV1 and LV3 and gives LV1. There 6 is 3 from LV3 and 4 from LV10, while 7 is 4
  // and 3 away and gives LV10. The extreme ints check that the distance survives values whose
  // difference does not fit an int.
  const Case cases[] = {
      {&four, 0, "LV1"},        {&four, 1, "LV1"},     {&four, 3, "LV3"},     {&four, 4, "LV4"},
      {&four, 5, "LV4"},        {&four, -7, "LV1"},    {&four, INT_MAX, "LV4"}, {&four, INT_MIN, "LV1"},
      {&gap, 2, "LV1"},         {&gap, 6, "LV3"},      {&gap, 7, "LV10"},     {&gap, 99, "LV10"},
      {&odd, 0, "LV2"},         {&odd, 1, "LV2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(reef::levelSceneName(*c.built, c.level), c.expect) << "level " << c.level;
  EXPECT_EQ(reef::levelSceneName({"Home", "Play"}, 1), "") << "no level built";
}

TEST(SceneLoader, TheLevelFallbackLoadsTheNearestBuiltLevelAndSaysSo) {
  struct Case {
    const char* what;
    std::function<void(eng::PrefStore&)> store;
    const char* expect;
    const char* line;  // the information line, or nullptr
  };
  const Case cases[] = {
      {"LEVEL absent", [](eng::PrefStore&) {}, "LV1", "Level scene LV0 is not built: loading LV1"},
      {"LEVEL past the last", [](eng::PrefStore& s) { reef::keys::LEVEL.set(s, 5); }, "LV4",
       "Level scene LV5 is not built: loading LV4"},
      {"LEVEL built", [](eng::PrefStore& s) { reef::keys::LEVEL.set(s, 4); }, "LV4", nullptr},
      {"LEVEL negative", [](eng::PrefStore& s) { reef::keys::LEVEL.set(s, -2); }, "LV1",
       "Level scene LV-2 is not built: loading LV1"},
  };
  for (const Case& c : cases) {
    Flow f;
    c.store(f.store);
    f.open([](eng::Engine& e) {
      e.createObject("L").addComponent<reef::SceneLoader>().loadingText = caption(e).refAs<eng::UiText>();
    });
    f.step();
    // Opened after the first frame, so it holds only what the tap, the wait and the load write.
    eng::LogCapture cap;
    f.tap();
    f.seconds(3.2);
    EXPECT_EQ(f.scene(), c.expect) << c.what;
    // The message is built only when the check fails, and then the list has a first entry to show.
    EXPECT_TRUE(cap.errors().empty()) << c.what << ": " << cap.errors().front();
    if (c.line) {
      EXPECT_TRUE(cap.has(eng::LogLevel::Info, c.line)) << c.what;
    }
  }
}

// With no level built, or a loading screen aimed at a scene that is not
// built, the one error line is logged and the player is taken to the home
// menu instead of a loading screen that pulses for ever.
TEST(Loader, AnUnknownTargetLogsOneLineAndLeavesForTheHomeMenu) {
  struct Case {
    const char* what;
    // Leaves out the one scene the loader wants and keeps Home, which the fallback itself needs.
    std::vector<std::string> built;
    std::function<void(eng::Engine&)> add;
    bool needsTap;
    const char* logged;
  };
  const Case cases[] = {
      {"SceneLoader, no level built", {"Home"},
       [](eng::Engine& e) {
         e.createObject("L").addComponent<reef::SceneLoader>().loadingText = caption(e).refAs<eng::UiText>();
       },
       true, "LV0"},
      {"LoadMenu, no home", {"Home"},
       [](eng::Engine& e) {
         e.createObject("L").addComponent<reef::LoadMenu>().loadingText = caption(e).refAs<eng::UiText>();
       },
       false, "MyHome"},
      {"LoadScene, a misspelt target", {"Home", "Story1"},
       [](eng::Engine& e) {
         auto& l = e.createObject("L").addComponent<reef::LoadScene>();
         l.loadingText = caption(e).refAs<eng::UiText>();
         // Differs from the built Story1 only in its first letter, so scene names have to match in
         // case too.
         l.tscene = "story1";
       },
       false, "story1"},
      {"LoadLevel, no map", {"Home"}, [](eng::Engine& e) { e.createObject("L").addComponent<reef::LoadLevel>(); },
       false, "SelectLevel"},
  };
  for (const Case& c : cases) {
    Flow f(c.built);
    // Opened before the scene loads, because a loader without a wait can fail within its first
    // frames.
    eng::LogCapture cap;
    f.open(c.add);
    f.step();
    if (c.needsTap) f.tap();
    f.seconds(3.5);
    EXPECT_EQ(f.scene(), "Home") << c.what;
    // Stops this test before the index below if the list is empty, and also catches an error that
    // is logged again on later frames.
    ASSERT_EQ(cap.errors().size(), 1u) << c.what;
    EXPECT_NE(cap.errors()[0].find(c.logged), std::string::npos) << c.what << ": " << cap.errors()[0];
  }
}

}  // namespace
