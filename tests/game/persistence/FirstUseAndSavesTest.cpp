// First-use values, the explicit saves, and the catalogue's readers on an empty store.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "game/persistence/ExplicitSaves.h"
#include "game/persistence/PrefKeys.h"
#include "game/persistence/SaveLevel.h"
#include "game/persistence/Statistic.h"
#include "Printers.h"
#include "StoreDoubles.h"

namespace reef {
namespace {

// Twenty writes and one save in the exact order expected. A journal line holds the kind, the key
// and the value, so a change in any of these or in the order fails the comparison.
const std::vector<std::string> kFirstUseJournal = {
    "int Story=0",          "int KillLeft=0",      "int Character=0",     "int CharacterUnlock=0",
    "int LEVEL=1",          "int HP=100",          "int STAMINA=100",     "int MONEY=0",
    "int SOUL=0",           "int HANDGUNPOWER=20", "int HANDGUNAMMO=20",  "int SHOTGUNAMMO=20",
    "int SHOTGUNPOWER=20",  "int AK47POWER=20",    "int AK47AMMO=20",     "int M416POWER=20",
    "int M416AMMO=20",      "int PlayTime=0",      "int PlayerPower=100", "int PlayerHP=100",
    "save"};

// On an empty store the whole list must be written, with the save after the last value so that one
// save covers them all.
TEST(FirstUse, WritesEveryValueInOrderThenSavesOnce) {
  test::JournalStore store;
  writeFirstUseValues(store);
  EXPECT_EQ(store.journal, kFirstUseJournal);
  // The arena's keys, the items and the level map are left to their readers' defaults.
  for (const char* k : {"gold", "EXP", "level", "itemnt", "itembom", "datetime", "currentCamPos"})
    EXPECT_FALSE(store.hasKey(k)) << k;
}

// Whether a key is present decides, not its value or kind: a stored 0 for PlayerHP is kept
// although the first-use value is 100, and HP held as a string is not replaced by an int.
TEST(FirstUse, WritesOnlyWhereAbsent) {
  test::JournalStore store;
  store.setInt("LEVEL", 3);
  store.setInt("MONEY", 4500);
  store.setString("HP", "not a number");  // present in another kind: still present
  store.setInt("PlayerHP", 0);
  // Drops the seeding writes so that the journal shows only what the call under test does.
  store.journal.clear();

  writeFirstUseValues(store);
  std::vector<std::string> expected;
  // Leaves out the four seeded keys, so 16 writes and the save remain in their usual order.
  for (const std::string& line : kFirstUseJournal)
    if (line != "int LEVEL=1" && line != "int MONEY=0" && line != "int HP=100" && line != "int PlayerHP=100")
      expected.push_back(line);
  EXPECT_EQ(store.journal, expected);
  EXPECT_EQ(keys::LEVEL.get(store), 3);
  EXPECT_EQ(keys::MONEY.get(store), 4500);
  EXPECT_EQ(keys::PlayerHP.get(store), 0);

  // A second run writes nothing and saves once more.
  store.journal.clear();
  writeFirstUseValues(store);
  EXPECT_EQ(store.journal, std::vector<std::string>{"save"});
}

// The values are written while the component is being added, so other code can read them before
// the first frame.
TEST(FirstUse, StatisticWritesWhenItsObjectIsCreated) {
  eng::Engine engine;
  eng::MemoryPrefStore store;
  // Must come before the component is added, because Statistic writes to the engine's store at
  // that moment.
  engine.setPrefs(&store);
  store.setInt("STAMINA", 130);
  eng::GameObject& obj = engine.createObject("Statistic");
  obj.addComponent<Statistic>();
  // Before any frame has run.
  EXPECT_EQ(keys::LEVEL.get(store), 1);
  EXPECT_EQ(keys::HP.get(store), 100);
  EXPECT_EQ(keys::STAMINA.get(store), 130);
  EXPECT_EQ(keys::M416AMMO.get(store), 20);
  EXPECT_EQ(store.saveCount(), 1);
}

// Key names are case-sensitive: level and LEVEL are separate entries with defaults 1 and 0. getOr
// lets one caller use a different fallback for the same key, so a missing level reads as 1 through
// get but as 0 for the background.
TEST(Catalogue, EmptyStoreReadsTheReadersDefaults) {
  eng::MemoryPrefStore store;
  EXPECT_EQ(keys::gold.get(store), 200);
  EXPECT_EQ(keys::level.get(store), 1);
  EXPECT_EQ(keys::level.getOr(store, keys::kLevelDefaultForBackground), 0);
  EXPECT_EQ(keys::EXP.get(store), 0.0f);
  for (const IntKey& item : keys::kItemKeys) EXPECT_EQ(item.get(store), 0) << item.name;
  // The level loader opens "LV" + 0 until first use has run.
  EXPECT_EQ(keys::LEVEL.get(store), 0);
  EXPECT_EQ(keys::PlayTime.get(store), 0);
  EXPECT_EQ(keys::PlayTime.getOr(store, keys::kPlayTimeDefaultForPrize), 1);
  EXPECT_EQ(keys::HP.get(store), 100);
  EXPECT_EQ(keys::currentCamPos.get(store), (eng::Vec3{0, 0, 0}));
  // First use writes LEVEL as 1, which then takes the place of the reader's default of 0.
  writeFirstUseValues(store);
  EXPECT_EQ(keys::LEVEL.get(store), 1);
}

// On a missing key add starts from the default of 200, not from 0, so adding 500 stores 700 and
// taking 1 stores 199.
TEST(Catalogue, ReadModifyWriteStartsFromTheReadersDefault) {
  eng::MemoryPrefStore store;
  EXPECT_EQ(keys::gold.add(store, 500), 700);
  EXPECT_EQ(keys::gold.get(store), 700);
  eng::MemoryPrefStore other;
  EXPECT_EQ(keys::gold.add(other, -1), 199);
  other.setInt("gold", std::numeric_limits<int>::max());
  EXPECT_EQ(keys::gold.add(other, 1), std::numeric_limits<int>::max()) << "held at the limit, not wrapped";
  // Two above the minimum, less 5, would pass the int limit, so the result is held there. This key
  // has no floor at zero: get returns the negative amount as stored, unlike reef::arena::gold.
  other.setInt("gold", std::numeric_limits<int>::min() + 2);
  EXPECT_EQ(keys::gold.add(other, -5), std::numeric_limits<int>::min());
  EXPECT_EQ(keys::gold.get(other), std::numeric_limits<int>::min());
}

// A level's key is the family name followed by the number without padding. Finishing level 12 must
// not make level 1 look present, although one key name begins with the other.
TEST(Catalogue, LevelFamiliesAppendPlainDigits) {
  eng::MemoryPrefStore store;
  EXPECT_EQ(keys::isFinished.nameFor(12), "isFinished12");
  EXPECT_EQ(keys::startsCount.nameFor(7), "startsCount7");
  EXPECT_TRUE(keys::isFinished.set(store, 12, true));
  EXPECT_EQ(store.getInt("isFinished12", -1), 1);
  EXPECT_TRUE(keys::isFinished.get(store, 12));
  EXPECT_FALSE(keys::isFinished.present(store, 1));
  // Only a stored 1 counts as true, so 2 reads as not finished.
  store.setInt("isFinished3", 2);
  EXPECT_FALSE(keys::isFinished.get(store, 3));
  keys::startsCount.set(store, 7, 3);
  EXPECT_EQ(keys::startsCount.get(store, 7), 3);
  EXPECT_TRUE(keys::startsCount.present(store, 7));
}

// The text is compared exactly as well as read back. If writer and reader changed together, a
// round trip alone would still pass while positions saved earlier became unreadable.
TEST(Catalogue, CameraPositionIsAThreeFloatRecord) {
  eng::MemoryPrefStore store;
  ASSERT_TRUE(keys::currentCamPos.set(store, {1, 2, 3}));
  EXPECT_EQ(store.getString("currentCamPos"), "AAAAgD8AAABAAABAQA==");
  EXPECT_EQ(keys::currentCamPos.get(store), (eng::Vec3{1, 2, 3}));
  // Fewer than three numbers read as (0, 0, 0), not as the default.
  ASSERT_TRUE(SaveLevel(store).SetFloatArray("currentCamPos", {4, 5}));
  EXPECT_EQ(keys::currentCamPos.get(store), (eng::Vec3{0, 0, 0}));
}

// The lookup needs an exact match in the same case and covers item keys only, so gold is not found
// although the catalogue has it.
TEST(Catalogue, ItemKeysAreFoundByText) {
  // Must be an ASSERT, since the next line reads through the pointer.
  ASSERT_NE(keys::findItemKey("itemx3"), nullptr);
  EXPECT_STREQ(keys::findItemKey("itemx3")->name, "itemx3");
  EXPECT_EQ(keys::findItemKey("gold"), nullptr);
  EXPECT_EQ(keys::findItemKey("ITEMX3"), nullptr);
}

// ---- explicit saves ----

struct SaveCase {
  // Used as the suffix of the generated test name, so it must be unique and hold only letters,
  // digits or underscores.
  const char* name;
  // May be left empty, and the save then acts on an empty store.
  std::function<void(eng::PrefStore&)> seed;
  std::function<void(eng::PrefStore&)> act;
  std::vector<std::string> journal;  // writes, in order, then one save
};

// Runs one shared body over the table below; a new kind of save needs only another SaveCase.
class ExplicitSaveTest : public ::testing::TestWithParam<SaveCase> {};

// Seeds, clears the journal, then acts, so that only the save's own writes are compared. The exact
// match also catches a second save or a write that comes after it.
TEST_P(ExplicitSaveTest, WritesThenSavesOnce) {
  const SaveCase& c = GetParam();
  test::JournalStore store;
  if (c.seed) c.seed(store);
  store.journal.clear();
  c.act(store);
  EXPECT_EQ(store.journal, c.journal);
}

// The calls treat amounts in two ways. saveUpgrade and saveUnlock store the balance they are
// given, so passing 500 leaves MONEY at 500. savePrize adds to what is there: 1000 and 250 make
// 1250, 5 and 30 make 35, and an empty store counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Moments, ExplicitSaveTest,
    ::testing::Values(
        SaveCase{"CharacterChoice", nullptr, [](eng::PrefStore& s) { saveCharacterChoice(s, 4); },
                 {"int Character=4", "save"}},
        SaveCase{"HpUpgrade", nullptr, [](eng::PrefStore& s) { saveUpgrade(s, 0, keys::HP, 110); },
                 {"int MONEY=0", "int HP=110", "save"}},
        SaveCase{"PowerUpgrade", nullptr, [](eng::PrefStore& s) { saveUpgrade(s, 500, keys::STAMINA, 120); },
                 {"int MONEY=500", "int STAMINA=120", "save"}},
        SaveCase{"Unlock", nullptr, [](eng::PrefStore& s) { saveUnlock(s, 0, 10); },
                 {"int SOUL=0", "int CharacterUnlock=10", "save"}},
        SaveCase{"PrizeOnEmptyStore", nullptr, [](eng::PrefStore& s) { savePrize(s, 250, 30); },
                 {"int MONEY=250", "int SOUL=30", "save"}},
        SaveCase{"PrizeAddsToBalances",
                 [](eng::PrefStore& s) {
                   s.setInt("MONEY", 1000);
                   s.setInt("SOUL", 5);
                 },
                 [](eng::PrefStore& s) { savePrize(s, 250, 30); }, {"int MONEY=1250", "int SOUL=35", "save"}},
        SaveCase{"StoryStep", nullptr, [](eng::PrefStore& s) { saveStoryStep(s, 1); }, {"int Story=1", "save"}},
        SaveCase{"LevelAdvance", nullptr, [](eng::PrefStore& s) { saveLevelAdvance(s, 4); },
                 {"int LEVEL=4", "save"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace reef
