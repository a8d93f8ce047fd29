// How a level ends: the door wins (recording the result first), a dead zone
// shows the game-over panel, the game-over timer loses; the level is cleared
// but what the game keeps across loads (the sound controller, its music)
// goes on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Ui.h"
#include "game/progression/Collide.h"
#include "game/progression/DoorWin.h"
#include "game/progression/FinishLevel.h"
#include "game/progression/GameEnd.h"
#include "game/progression/GameOverTimer.h"
#include "game/progression/LevelStars.h"
#include "game/sound/AudioControl.h"
#include "support/Arena.h"
#include "support/RecordingPrefStore.h"

using reef::AudioControl;

namespace {

// A world with a level scene "Level" (a camera, a parent with a child, a
// hidden object) and the end scenes "Win" and "GameOver".
struct LevelWorld : testing_support::ArenaWorld {
  LevelWorld() {
    // Both flags are static and outlive the engine, so setting them here gives each test sound and
    // music whatever the test before it left behind.
    AudioControl::_isSound = true;
    AudioControl::_isMusic = true;
    // Registration order gives the build index: Splash takes 0 and Level 1, which the FinishLevel
    // test at the end relies on. A scene added before Level would shift it.
    engine.registerScene("Splash", [](eng::Engine&) {});
    engine.registerScene("Level", [](eng::Engine& e) {
      e.createObject("Main Camera").setTag("MainCamera");
      eng::GameObject& parent = e.createObject("Reef");
      e.createObject("Rock", &parent);
      e.createObject("Hidden").setActive(false);
    });
    engine.registerScene("Win", [](eng::Engine& e) { e.createObject("WinScreen"); });
    engine.registerScene("GameOver", [](eng::Engine& e) { e.createObject("GameOverScreen"); });
    engine.loadSceneNow("Splash");
    engine.createObject("AudioControl").addComponent<AudioControl>();  // kept across loads
    engine.loadSceneNow("Level");
    AudioControl::Instance->openbg();
  }
  std::string music() const { return "bg" + std::to_string(AudioControl::_indexMusic); }
  // Lists inactive objects too, in the engine's order. Tests that compare the whole vector
  // therefore depend on that order as well as on the names.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (eng::GameObject* g : engine.allObjects()) out.push_back(g->name());
    return out;
  }
  // Gives the object a collider of default size at depth 0. Callers make two boxes touch by
  // placing them 0.2 or 0.3 apart.
  eng::GameObject& box(const std::string& name, const std::string& tag, eng::Vec2 at) {
    eng::GameObject& g = engine.createObject(name);
    g.setTag(tag);
    g.transform().setPosition({at.x, at.y, 0});
    g.addComponent<eng::BoxCollider3D>();
    return g;
  }
};

bool has(const std::vector<std::string>& v, const std::string& s) {
  for (const auto& x : v)
    if (x == s) return true;
  return false;
}

// ---- the game-over timer ----

TEST(GameOverTimer, LosesAboutFiveSecondsInHavingClearedTheLevel) {
  LevelWorld w;
  eng::GameObject& timer = w.engine.createObject("GameoverPanel");
  // The timer acts through a GameEnd on the same object; the next test shows that it does nothing
  // without one.
  timer.addComponent<reef::GameEnd>();
  timer.addComponent<reef::GameOverTimer>();
  w.seconds(4.9);
  EXPECT_EQ(w.engine.sceneName(), "Level");
  EXPECT_TRUE(has(w.names(), "Rock"));
  // The frame the countdown falls below zero clears the level at its end.
  while (has(w.names(), "Rock")) {
    // The assertion also bounds the loop: if the countdown never fired, the test would fail at 5.2
    // seconds instead of stepping forever.
    ASSERT_LT(w.engine.time().timeSinceLevelLoad, 5.2) << "the level was never cleared";
    w.step();
  }
  EXPECT_GT(w.engine.time().timeSinceLevelLoad, 4.99);
  EXPECT_EQ(w.engine.sceneName(), "Level") << "the load is asynchronous";
  // Comparing the full list also proves that the camera, the Reef parent, its child and the panel
  // that ran the timer are gone, since each was active.
  EXPECT_EQ(w.names(), (std::vector<std::string>{"AudioControl", "Hidden"}))
      << "every active object is gone; only the inactive one and the one kept across loads stay";
  w.step(3);
  EXPECT_EQ(w.engine.sceneName(), "GameOver");
  EXPECT_TRUE(has(w.names(), "GameOverScreen"));
}

TEST(GameOverTimer, WithoutAGameEndBesideItDoesNothing) {
  LevelWorld w;
  w.engine.createObject("Lonely").addComponent<reef::GameOverTimer>();
  w.seconds(6);
  EXPECT_EQ(w.engine.sceneName(), "Level");
  EXPECT_TRUE(has(w.names(), "Rock"));
}

// ---- a level's end spares what is kept across loads ----

struct EndCase {
  const char* name;
  bool byDoor;  // the door's contact, else GameEnd.GameLose
  const char* scene;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct. The other PrintTo functions here work the same way.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class LevelEndKeepsTheSound : public ::testing::TestWithParam<EndCase> {};

TEST_P(LevelEndKeepsTheSound, TheControllerSurvivesAndTheMusicGoesOn) {
  const EndCase& c = GetParam();
  LevelWorld w;
  AudioControl* before = AudioControl::Instance;
  ASSERT_NE(before, nullptr);
  ASSERT_TRUE(w.audio->isGroupPlaying(w.music()));
  if (c.byDoor) {
    w.box("Door", "Untagged", {0, 0}).addComponent<reef::DoorWin>();
    w.box("Player", "Player", {0.2f, 0});
  } else {
    w.engine.createObject("Ender").addComponent<reef::GameEnd>().GameLose();
  }
  w.step(4);
  ASSERT_EQ(w.engine.sceneName(), c.scene);
  EXPECT_TRUE(w.audio->isGroupPlaying(w.music()));
  ASSERT_EQ(AudioControl::Instance, before) << "the same controller, never destroyed";
  EXPECT_FALSE(before->beingDestroyed());
  // Drops the earlier entries, so the exact comparison below sees only what clickButton plays.
  w.audio->clearHistory();
  AudioControl::Instance->clickButton();
  EXPECT_EQ(w.audio->history(), (std::vector<std::string>{"play button"}));
}

// The last argument turns the case's name into the test's suffix, such as /door or /lose.
// GoogleTest accepts only letters, digits and underscores there, and the names must differ within
// a suite.
INSTANTIATE_TEST_SUITE_P(Endings, LevelEndKeepsTheSound,
                         ::testing::Values(EndCase{"door", true, "Win"}, EndCase{"lose", false, "GameOver"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameEnd, GameWinClearsTheLevelAndLoadsWin) {
  LevelWorld w;
  w.engine.createObject("Ender").addComponent<reef::GameEnd>().GameWin();
  w.step();
  EXPECT_FALSE(has(w.names(), "Rock"));
  w.step(3);
  EXPECT_EQ(w.engine.sceneName(), "Win");
}

// ---- trigger contacts ----

struct ContactCase {
  const char* name;
  const char* otherTag;
  bool wins;       // the door ends the level in "Win"
  bool showsPanel; // the player's Collide shows the game-over panel
};
void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }

class Contacts : public ::testing::TestWithParam<ContactCase> {};

TEST_P(Contacts, OnlyThePlayerOpensTheDoorAndOnlyADeadZoneEndsTheRun) {
  const ContactCase& c = GetParam();
  LevelWorld w;
  // A door and a player-side Collide each touched by an object with the case's tag.
  w.box("Door", "Untagged", {-3, 0}).addComponent<reef::DoorWin>();
  // Two separate contacts run in one test: the door with Visitor near x = -3, and Collide with
  // Touching near x = 3. About six units lie between the pairs, so neither reaches the other.
  w.box("Visitor", c.otherTag, {-3.2f, 0});
  eng::GameObject& panel = w.engine.createObject("GameoverPanel");
  panel.setActive(false);
  auto& message = w.engine.createObject("gameover").addComponent<eng::UiText>();
  // The name is Player but the tag is Untagged, so this object cannot count as the one that opens
  // the door.
  eng::GameObject& player = w.box("Player", "Untagged", {3, 0});
  auto& collide = player.addComponent<reef::Collide>();
  collide.GameoverPanel = panel.handle();
  collide.gameover = message.refAs<eng::UiText>();
  w.box("Touching", c.otherTag, {3.2f, 0});
  eng::LogCapture log;
  w.step(4);
  EXPECT_EQ(w.engine.sceneName(), c.wins ? "Win" : "Level");
  if (c.wins) return;  // the level and its panel are gone
  EXPECT_EQ(panel.activeSelf(), c.showsPanel);
  EXPECT_EQ(message.text, c.showsPanel ? "Try Again" : "");
  EXPECT_EQ(log.contains(eng::LogLevel::Info, "Chetroi"), c.showsPanel);
}

// A dead-zone object touches the door as well and must not win, and a Player-tagged one touches
// Collide. The two lower-case tags check that matching is case-sensitive: "player" leaves the
// level running and "deadzone" leaves the panel hidden.
INSTANTIATE_TEST_SUITE_P(Tags, Contacts,
                         ::testing::Values(ContactCase{"player", "Player", true, false},
                                           ContactCase{"dead_zone", "DeadZone", false, true},
                                           ContactCase{"untagged", "Untagged", false, false},
                                           ContactCase{"fish", "fish", false, false},
                                           ContactCase{"lower_case_player", "player", false, false},
                                           ContactCase{"lower_case_dead_zone", "deadzone", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the stars rule and the win's record ----

struct StarsCase {
  const char* name;
  float seconds, par;
  int stars;
};
void PrintTo(const StarsCase& c, std::ostream* os) { *os << c.name; }

class Stars : public ::testing::TestWithParam<StarsCase> {};

// The limits themselves belong to the better grade: with par 6, a time of 6 still earns three
// stars and 12 still earns two, while 6.01 and 12.1 drop by one.
TEST_P(Stars, ThreeWithinParTwoWithinTwiceParElseOne) {
  EXPECT_EQ(reef::starsForTime(GetParam().seconds, GetParam().par), GetParam().stars);
}

// Every ordered comparison with NaN is false, so the order of the tests in the rule decides its
// grade; the cases expect one star.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
// Unusable input earns the lowest grade, not the best: -1 seconds is below par 6 yet expects one
// star, and so does a par of 0 or NaN.
INSTANTIATE_TEST_SUITE_P(Cases, Stars,
                         ::testing::Values(StarsCase{"instant", 0, 6, 3}, StarsCase{"on_par", 6, 6, 3},
                                           StarsCase{"just_over_par", 6.01f, 6, 2},
                                           StarsCase{"twice_par", 12, 6, 2}, StarsCase{"over_twice_par", 12.1f, 6, 1},
                                           StarsCase{"very_slow", 600, 6, 1}, StarsCase{"nan_time", kNaN, 6, 1},
                                           StarsCase{"infinite_time", kInf, 6, 1},
                                           StarsCase{"negative_time", -1, 6, 1}, StarsCase{"zero_par", 1, 0, 1},
                                           StarsCase{"nan_par", 1, kNaN, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RecordCase {
  const char* name;
  double wait;        // seconds in the level before the door
  int storedBest;     // "startsCount3" before; -1 absent
  int stars;          // earned
  int starsStored;    // after
};
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class WinRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(WinRecord, IsCommittedInTheFrameOfTheDoorBeforeTheSceneChanges) {
  const RecordCase& c = GetParam();
  LevelWorld w;
  if (c.storedBest >= 0) w.store.setInt("startsCount3", c.storedBest);
  auto& finish = w.engine.createObject("Level").addComponent<reef::FinishLevel>();
  finish.levelNumber = 3;
  // Par 10 puts the star limits at 10 and 20 seconds, so waits of 2, 15 and 25 earn three, two and
  // one.
  finish.parTime = 10;
  eng::GameObject& door = w.box("Door", "Untagged", {0, 0});
  door.addComponent<reef::DoorWin>().finish = finish.refAs<reef::FinishLevel>();
  // Parked five units from the door so that the wait passes without a contact.
  eng::GameObject& player = w.box("Player", "Player", {5, 0});
  w.seconds(c.wait);
  ASSERT_FALSE(w.store.hasKey("isFinished3"));
  player.transform().setPosition({0.3f, 0, 0});
  w.step();  // the contact
  // The scene has not changed yet, so the checks below prove that the record is written before the
  // load, not after it.
  EXPECT_EQ(w.engine.sceneName(), "Level");
  EXPECT_EQ(w.store.getInt("isFinished3", -1), 1);
  // The store keeps the best result while lastLevelResult holds this run's: after 25 seconds with
  // a stored best of 3, the store still says 3 and the result says 1.
  EXPECT_EQ(w.store.getInt("startsCount3", -1), c.starsStored);
  EXPECT_EQ(reef::lastLevelResult().level, 3);
  EXPECT_EQ(reef::lastLevelResult().stars, c.stars);
  w.step(3);
  EXPECT_EQ(w.engine.sceneName(), "Win");
}

INSTANTIATE_TEST_SUITE_P(Cases, WinRecord,
                         ::testing::Values(RecordCase{"quick_first_win", 2, -1, 3, 3},
                                           RecordCase{"slow_first_win", 15, -1, 2, 2},
                                           RecordCase{"very_slow_first_win", 25, -1, 1, 1},
                                           RecordCase{"slower_than_the_best_keeps_it", 25, 3, 1, 3},
                                           RecordCase{"better_than_the_best_raises_it", 2, 1, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WinRecord, OneCommitForTheFlagTheStarsThePlayCountAndThePrize) {
  testing_support::RecordingPrefStore store;
  store.setInt("PlayTime", 4);
  store.setInt("PrizesWon", 2147483647);  // a damaged count stays at the limit
  // Forgets whatever the seeding above committed, leaving only RecordWin to be counted.
  store.commits.clear();
  eng::Engine e;
  e.setPrefs(&store);
  auto& finish = e.createObject("Level").addComponent<reef::FinishLevel>();
  finish.levelNumber = 2;
  finish.parTime = 5;
  e.step(0.5f);
  EXPECT_EQ(finish.RecordWin(), 3);
  ASSERT_EQ(store.commits.size(), 1u);
  // The order of the keys is compared too, not just their presence.
  EXPECT_EQ(store.commits[0], (std::vector<std::string>{"isFinished2", "startsCount2", "PlayTime", "PrizesWon"}));
  EXPECT_EQ(store.getInt("PlayTime", -1), 5);
  // This is the largest 32-bit int; adding one to it would be signed overflow.
  EXPECT_EQ(store.getInt("PrizesWon", -1), 2147483647);
}

TEST(WinRecord, ALevelWithoutItsNumberRecordsNothing) {
  eng::MemoryPrefStore store;
  eng::Engine e;
  e.setPrefs(&store);
  auto& finish = e.createObject("Level").addComponent<reef::FinishLevel>();
  eng::LogCapture log;
  // Zero stands apart from a real win, which earns at least one star.
  EXPECT_EQ(finish.RecordWin(), 0);
  EXPECT_TRUE(store.entries().empty());
  EXPECT_FALSE(log.errors().empty());
}

TEST(FinishLevel, NotesTheBuildIndexOfTheLoadedScene) {
  LevelWorld w;
  auto& finish = w.engine.createObject("Level").addComponent<reef::FinishLevel>();
  finish.nextLevelIndex = 7;
  // The index is filled in by the first frame, not on creation; until then it is -1.
  EXPECT_EQ(finish.levelIndex, -1);
  w.step();
  EXPECT_EQ(finish.levelIndex, 1);  // "Level" is second in the fixture's list
  // The static copy outlives the component, which lets a later scene know the level last played.
  EXPECT_EQ(reef::FinishLevel::lastLevelIndex, 1);
  EXPECT_EQ(finish.nextLevelIndex, 7);
}

}  // namespace
