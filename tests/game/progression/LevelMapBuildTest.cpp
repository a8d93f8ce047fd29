// Building the level map from the store: unlocking flows forward by place in
// the list, finished levels show their stars (1 to 3 only), badges show only
// for unlocked levels, and the camera opens at the next level when asked to.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "game/progression/Data.h"
#include "tests/game/progression/MapWorld.h"

namespace {
using map_test::Entry;
using map_test::kEditorBadge;
using map_test::MapWorld;

// The two keys are seeded separately, so a case can store stars without a finished flag, or the
// reverse.
struct Stored {
  int index;
  int finished;  // the raw int under "isFinished" + index; -1: no key
  int stars;     // the raw int under "startsCount" + index; -1: no key
};

struct Shown {
  const char* sign;   // the button's sprite
  const char* badge;  // the badge's sprite
  bool badgeActive;
};

struct BuildCase {
  const char* name;
  std::vector<Entry> entries;
  std::vector<Stored> store;
  std::vector<Shown> shown;  // one per entry, in list order
};

void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

const eng::Vec2 kNowhere{0, 0};
const char* const kOpen = "map_sign_open";
const char* const kLocked = "map_sign_locked";
const char* const kOne = "map_stars_1";
const char* const kTwo = "map_stars_2";
const char* const kThree3 = "map_stars_3";
// Three levels numbered 1..3, the first open from the start.
const std::vector<Entry> kThree{{1, true, kNowhere}, {2, false, kNowhere}, {3, false, kNowhere}};

class MapBuild : public ::testing::TestWithParam<BuildCase> {};

TEST_P(MapBuild, PaintsButtonsAndBadgesFromTheStore) {
  const BuildCase& c = GetParam();
  MapWorld m;
  // The store has to be filled before addMap: the map paints itself while it is being added, and
  // the checks below run without a frame in between.
  for (const Stored& s : c.store) {
    if (s.finished >= 0) m.w.store.setInt("isFinished" + std::to_string(s.index), s.finished);
    if (s.stars >= 0) m.w.store.setInt("startsCount" + std::to_string(s.index), s.stars);
  }
  m.addCamera({0, 0, -10});
  reef::LevelSelectionLogic& logic = m.addMap(c.entries);
  // Stops the test when the sizes differ, since the loop indexes both lists by the same i.
  ASSERT_EQ(logic.levelList.size(), c.shown.size());
  for (std::size_t i = 0; i < c.shown.size(); ++i) {
    const reef::LevelList& l = logic.levelList[i];
    SCOPED_TRACE("entry " + std::to_string(i) + " (level " + std::to_string(l.LevelIndex) + ")");
    EXPECT_EQ(l.LevelObject->sprite.name, c.shown[i].sign);
    // The sprite is compared even for a hidden badge, because a finished level that is still
    // locked gets its star sprite but stays inactive.
    EXPECT_EQ(l.Stats->sprite.name, c.shown[i].badge);
    EXPECT_EQ(l.Stats->gameObject().activeSelf(), c.shown[i].badgeActive);
    // No separate expectation exists for the lock: the flag must be true exactly when the expected
    // sign is the open one.
    EXPECT_EQ(l.unlocked, std::string(c.shown[i].sign) == kOpen);
  }
}

// In {1, 1, 2}, isFinished1 is 1 and startsCount1 is 2: entry 0 shows map_stars_2, entry 1 opens
// and keeps its editor badge, and entry 2 stays locked because entry 1 is not finished. With
// levels 5, 2 and 9, finishing 5 opens the entry after it, level 2, whatever its number. Star
// counts of 0 and 4 still unlock the next level but leave the badge's sprite alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapBuild,
    ::testing::Values(
        BuildCase{"empty store: only the open level", kThree, {},
                  {{kOpen, kEditorBadge, true}, {kLocked, kEditorBadge, false}, {kLocked, kEditorBadge, false}}},
        BuildCase{"level 1 finished with two stars opens level 2", kThree, {{1, 1, 2}},
                  {{kOpen, kTwo, true}, {kOpen, kEditorBadge, true}, {kLocked, kEditorBadge, false}}},
        BuildCase{"one and three stars", kThree, {{1, 1, 1}, {2, 1, 3}},
                  {{kOpen, kOne, true}, {kOpen, kThree3, true}, {kOpen, kEditorBadge, true}}},
        BuildCase{"zero stars keep the editor badge", kThree, {{1, 1, 0}},
                  {{kOpen, kEditorBadge, true}, {kOpen, kEditorBadge, true}, {kLocked, kEditorBadge, false}}},
        BuildCase{"four stars keep the editor badge", kThree, {{1, 1, 4}},
                  {{kOpen, kEditorBadge, true}, {kOpen, kEditorBadge, true}, {kLocked, kEditorBadge, false}}},
        BuildCase{"stars without the finished flag show nothing", kThree, {{1, -1, 3}},
                  {{kOpen, kEditorBadge, true}, {kLocked, kEditorBadge, false}, {kLocked, kEditorBadge, false}}},
        BuildCase{"a finished flag other than 1 is not finished", kThree, {{1, 2, 3}},
                  {{kOpen, kEditorBadge, true}, {kLocked, kEditorBadge, false}, {kLocked, kEditorBadge, false}}},
        BuildCase{"a finished level that is locked opens the next, its badge stays hidden", kThree, {{2, 1, 3}},
                  {{kOpen, kEditorBadge, true}, {kLocked, kThree3, false}, {kOpen, kEditorBadge, true}}},
        BuildCase{"finishing the last entry unlocks nothing", kThree, {{1, 1, 2}, {2, 1, 2}, {3, 1, 1}},
                  {{kOpen, kTwo, true}, {kOpen, kTwo, true}, {kOpen, kOne, true}}},
        BuildCase{"unlocking follows the list, not the level numbers",
                  {{5, true, kNowhere}, {2, false, kNowhere}, {9, false, kNowhere}},
                  {{5, 1, 2}, {2, 0, 3}},
                  {{kOpen, kTwo, true}, {kOpen, kEditorBadge, true}, {kLocked, kEditorBadge, false}}},
        BuildCase{"every level open in the scene", {{1, true, kNowhere}, {2, true, kNowhere}}, {},
                  {{kOpen, kEditorBadge, true}, {kOpen, kEditorBadge, true}}}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in a test's name, so every other
      // character becomes an underscore: "one and three stars" turns into one_and_three_stars. Two
      // names that differ only in punctuation would collide.
      std::string n = info.param.name;
      // The cast to unsigned char matters: isalnum has undefined behaviour for negative values
      // other than EOF, and plain char may be signed.
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(MapBuild, ReadsWhatSaveDataRecords) {
  MapWorld m;
  // Goes through SaveData instead of raw keys, so the writer and the map must agree on the key
  // names and on what the values mean.
  reef::Data::SaveData(m.w.store, 1, true, 3);
  reef::Data::SaveData(m.w.store, 1, true, 1);  // a worse replay keeps three stars
  m.addCamera({0, 0, -10});
  reef::LevelSelectionLogic& logic = m.addMap(kThree);
  EXPECT_EQ(logic.levelList[0].Stats->sprite.name, kThree3);
  EXPECT_EQ(logic.levelList[1].LevelObject->sprite.name, kOpen);
}

TEST(MapBuild, WithoutACameraControllerTheMapStillPaints) {
  MapWorld m;
  m.w.store.setInt("isFinished1", 1);
  m.w.store.setInt("startsCount1", 2);
  // Adds a camera but no controller, which leaves logic.cam empty; unlocking and painting must not
  // depend on it.
  m.w.addMainCamera();
  reef::LevelSelectionLogic& logic = m.addMap(kThree);
  EXPECT_FALSE(logic.cam);
  EXPECT_EQ(logic.levelList[0].Stats->sprite.name, kTwo);
  EXPECT_EQ(logic.levelList[1].LevelObject->sprite.name, kOpen);
}

// ---- where the camera opens with WithNextLevel ----

struct NextLevelCase {
  const char* name;
  std::vector<int> finished;  // level numbers finished
  eng::Vec2 opensAt;
};

void PrintTo(const NextLevelCase& c, std::ostream* os) { *os << c.name; }

class OpensAtNextLevel : public ::testing::TestWithParam<NextLevelCase> {};

TEST_P(OpensAtNextLevel, FollowsTheLastFinishedEntry) {
  const NextLevelCase& c = GetParam();
  MapWorld m;
  // Only the finished flags are stored, no stars: the opening place depends on completion alone.
  for (int n : c.finished) m.w.store.setInt("isFinished" + std::to_string(n), 1);
  // A stored position is still written by selections but never read in this mode.
  reef::keys::currentCamPos.set(m.w.store, {3, 3, 0});
  reef::CameraControls& cam = m.addCamera({-1, -2, -10}, 1, {100, 100});
  cam.cameraPosition = reef::CameraPosition::WithNextLevel;
  // Each entry has its own place, so the camera's x and y tell which entry was chosen.
  m.addMap({{1, true, {-6, 1}}, {2, false, {-2, 4}}, {3, false, {5, -3}}});
  m.w.step();
  EXPECT_FLOAT_EQ(m.cameraAt().x, c.opensAt.x);
  EXPECT_FLOAT_EQ(m.cameraAt().y, c.opensAt.y);
  EXPECT_FLOAT_EQ(m.cameraAt().z, -10) << "the camera keeps its depth";
}

// The camera goes to the entry after the last finished one: with level 1 finished that is level 2
// at (-2, 4). With all three finished there is no later entry, so it stays at level 3. Level 3
// finished alone does not count, and the camera keeps (-1, -2).
INSTANTIATE_TEST_SUITE_P(Cases, OpensAtNextLevel,
                         ::testing::Values(NextLevelCase{"nothing finished: the scene position", {}, {-1, -2}},
                                           NextLevelCase{"level 1 finished: level 2", {1}, {-2, 4}},
                                           NextLevelCase{"levels 1 and 2 finished: level 3", {1, 2}, {5, -3}},
                                           NextLevelCase{"all finished: still level 3", {1, 2, 3}, {5, -3}},
                                           NextLevelCase{"only the last finished: the scene position", {3},
                                                         {-1, -2}}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace

// The game's map may show more islands than there are level scenes: with
// lockUnbuilt, an entry without its "LV" scene stays locked however far the
// player has come.
TEST(MapBuild, EntriesWithoutALevelSceneStayLocked) {
  map_test::MapWorld m;
  m.w.engine.registerScene("LV1", [](eng::Engine&) {});
  // LV3 is left unregistered, which is what makes the third entry unbuilt.
  m.w.engine.registerScene("LV2", [](eng::Engine&) {});
  reef::Data::SaveData(m.w.store, 1, true, 3);
  reef::Data::SaveData(m.w.store, 2, true, 2);
  m.addCamera({0, 0, -10});
  // Built as the scene builds it: the flag set while the object sleeps.
  eng::GameObject& obj = m.w.engine.createObject("LevelSelectionReal");
  obj.setActive(false);
  auto& logic = obj.addComponent<reef::LevelSelectionLogic>();
  logic.lockUnbuilt = true;
  for (int n = 1; n <= 3; ++n) {
    eng::GameObject& sign = m.w.engine.createObject("Sign" + std::to_string(n));
    auto& r = sign.addComponent<eng::SpriteRenderer>();
    eng::GameObject& badge = m.w.engine.createObject("Badge" + std::to_string(n));
    auto& b = badge.addComponent<eng::SpriteRenderer>();
    reef::LevelList level;
    level.LevelObject = r.refAs<eng::SpriteRenderer>();
    level.Stats = b.refAs<eng::SpriteRenderer>();
    level.LevelIndex = n;
    level.unlocked = n == 1;
    level.levelSettings = map_test::kSprites;
    logic.levelList.push_back(level);
  }
  // Waking the object is what builds the map, so lockUnbuilt and the whole list must be in place
  // by now.
  obj.setActive(true);
  // Level 1 is finished and LV2 exists, so entry 1 opens; the same step from level 2 to entry 2 is
  // stopped by the absent LV3.
  EXPECT_TRUE(logic.levelList[1].unlocked);
  EXPECT_FALSE(logic.levelList[2].unlocked) << "finished level 2 unlocks nothing built";
  EXPECT_EQ(logic.levelList[2].LevelObject->sprite.name, "map_sign_locked");
  EXPECT_FALSE(logic.levelList[2].Stats->gameObject().activeSelf());
}
