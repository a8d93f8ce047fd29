// The character economy: upgrades for money, unlocks for soul, equipping,
// the labels of the status screen, the plain chooser, placing the equipped
// character in a level and the money label.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Ui.h"
#include "game/progression/CharacterChoose.h"
#include "game/progression/CharacterCard.h"
#include "game/progression/CharacterSelect.h"
#include "game/progression/EquippedPortrait.h"
#include "game/progression/MoneyUpdate.h"
#include "game/progression/StatusControl.h"
#include "support/RecordingPrefStore.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;
// This value marks an absent key, so the tables cannot use it as a stored amount. A missing key
// and a stored 0 have to be told apart because health and stamina default to 100.
constexpr int kNone = INT_MIN;  // the key is never stored

// The prices as the game sells them (soul), character 1 to 21.
constexpr int kPrice[22] = {0,      900,    6900,   15900,  29900,  39900,  59900,  75900,
                            88900,  99900,  118900, 148900, 188900, 201900, 298900, 388900,
                            428900, 588900, 688900, 788900, 988900, 999900};

// A status screen with all its labels; the lock labels start with their own text.
struct Screen {
  eng::MemoryPrefStore store;
  eng::Engine e;
  reef::StatusControl* status = nullptr;
  // Index 0 stays null: the first character is free from the start and has no lock label, so loops
  // over these begin at 1.
  std::array<eng::UiText*, 22> axe{};
  std::array<eng::UiText*, 22> equip{};
  eng::UiText* labels[4]{};

  Screen() { e.setPrefs(&store); }

  // Call this before open() for values the first frame should see; later changes show only after
  // another step.
  void put(const char* key, int v) {
    if (v != kNone) store.setInt(key, v);
  }

  // Builds the screen and runs its first frame.
  void open() {
    eng::GameObject& root = e.createObject("Status");
    status = &root.addComponent<reef::StatusControl>();
    // The order fixes what labels[] means in the tests: 0 is health, 1 power, 2 money and 3 soul.
    eng::Ref<eng::UiText>* fields[4] = {&status->Health, &status->Power, &status->money, &status->soul};
    for (int i = 0; i < 4; ++i) {
      eng::GameObject& o = e.createObject("stat" + std::to_string(i), &root);
      labels[i] = &o.addComponent<eng::UiText>();
      *fields[i] = o.getRef<eng::UiText>();
    }
    for (unsigned i = 0; i < 22; ++i) {
      eng::GameObject& q = e.createObject("equip" + std::to_string(i), &root);
      equip[i] = &q.addComponent<eng::UiText>();
      status->equip[i] = q.getRef<eng::UiText>();
      // Character 0 gets an equip label but no lock label.
      if (i == 0) continue;
      eng::GameObject& a = e.createObject("axe" + std::to_string(i), &root);
      axe[i] = &a.addComponent<eng::UiText>();
      // Each label starts with a text of its own, so one that was changed by mistake can be
      // recognised later.
      axe[i]->text = "price" + std::to_string(i);
      status->axe[i] = a.getRef<eng::UiText>();
    }
    // The first frame reads the store and fills the labels. Unlock also needs it, since it pays
    // from the soul read in a frame.
    e.step(kDt);
  }

  // Returns the numbers in ascending order, ready to compare with upTo(). It also checks every
  // other label on the way, so a lock label that was cleared or given another text fails here. It
  // steps no frame and shows the labels as they are now.
  std::vector<int> unlockedLabels() const {
    std::vector<int> out;
    for (int i = 1; i < 22; ++i) {
      const std::string& t = axe[static_cast<unsigned>(i)]->text;
      if (t == "UNLOCKED") out.push_back(i);
      else EXPECT_EQ(t, "price" + std::to_string(i)) << "a locked label keeps its own text";
    }
    return out;
  }
};

// Gives an empty list for 0 or less, the expected result when nothing is unlocked.
std::vector<int> upTo(int k) {
  std::vector<int> v;
  for (int i = 1; i <= k; ++i) v.push_back(i);
  return v;
}

// ---- unlocking ----

struct UnlockCase {
  const char* name;
  int soul, unlocked;  // stored before (kNone: absent)
  int request;
  int soulAfter, unlockedAfter;
  // True only when soul was spent. Asking for a character that is already unlocked counts as
  // false, as nothing is paid or stored.
  bool bought;
};
void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.name; }

class UnlockTest : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(UnlockTest, SoulPaysForEveryCharacterUpToTheOneBought) {
  const UnlockCase& c = GetParam();
  Screen s;
  s.put("SOUL", c.soul);
  s.put("CharacterUnlock", c.unlocked);
  s.open();
  // The count is taken just before the call and compared as a difference, so saves made while
  // opening the screen would not matter.
  const int savesBefore = s.store.saveCount();
  s.status->Unlock(c.request);
  // The requested number is kept even when the request is refused.
  EXPECT_EQ(s.status->unlockreq, c.request);
  EXPECT_EQ(s.store.getInt("SOUL", 0), c.soulAfter);
  EXPECT_EQ(s.store.getInt("CharacterUnlock", 0), c.unlockedAfter);
  EXPECT_EQ(s.store.saveCount() - savesBefore, c.bought ? 1 : 0);
  EXPECT_EQ(s.store.hasKey("SOUL"), c.soul != kNone || c.bought) << "a refusal stores nothing";
  // Every character up to the one bought says so at once.
  EXPECT_EQ(s.unlockedLabels(), upTo(c.unlockedAfter));
  // The lock labels change within the call, but the soul label is written from the next frame's
  // read.
  s.e.step(kDt);
  EXPECT_EQ(s.labels[3]->text, std::to_string(c.soulAfter));
}

// Only the price of the requested character is charged, not the sum of those below it: going from
// 3 to 5 costs 39900, so 50000 leaves 10100 and character 4 comes along without its own 29900.
// Asking for 3 with 10 unlocked must neither charge nor lower the stored number to 3, which would
// lock seven characters. Numbers outside 1 to 21 are refused even with the largest purse, so they
// never pick a price.
INSTANTIATE_TEST_SUITE_P(
    Status, UnlockTest,
    ::testing::Values(
        UnlockCase{"Soul900BuysTheFirst", 900, 0, 1, 0, 1, true},
        UnlockCase{"Soul899IsOneShort", 899, 0, 1, 899, 0, false},
        UnlockCase{"AbsentSoulBuysNothing", kNone, kNone, 1, 0, 0, false},
        UnlockCase{"TheTenthAtItsPriceUnlocksOneToTen", 118900, 0, 10, 0, 10, true},
        UnlockCase{"TheNextOneAboveKeepsTheChange", 50000, 3, 5, 10100, 5, true},
        UnlockCase{"TheLastOneFromAFullPurse", INT_MAX, 20, 21, INT_MAX - 999900, 21, true},
        // Characters already unlocked cost nothing and lock nothing again.
        UnlockCase{"OneBelowTheUnlockedIsFree", 20000, 10, 3, 20000, 10, false},
        UnlockCase{"TheHighestUnlockedIsFree", 200000, 10, 10, 200000, 10, false},
        UnlockCase{"CharacterZeroIsNoPurchase", 5000, 0, 0, 5000, 0, false},
        UnlockCase{"BeyondTheRosterIsNoPurchase", INT_MAX, 0, 22, INT_MAX, 0, false},
        UnlockCase{"ANegativeNumberIsNoPurchase", INT_MAX, 0, -1, INT_MAX, 0, false},
        UnlockCase{"ANegativeSoulBuysNothing", -5, 0, 1, -5, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each price is tested from both sides with all earlier characters unlocked, so a wrong entry
// fails under its own number. For character 1, 899 soul buys nothing and 907 leaves 7.
TEST(StatusPrices, EachCharacterCostsItsPriceAndNotOneSoulLess) {
  for (int k = 1; k <= 21; ++k) {
    SCOPED_TRACE("character " + std::to_string(k));
    Screen shortBy1;
    shortBy1.put("SOUL", kPrice[k] - 1);
    shortBy1.put("CharacterUnlock", k - 1);
    shortBy1.open();
    shortBy1.status->Unlock(k);
    EXPECT_EQ(shortBy1.store.getInt("CharacterUnlock", 0), k - 1);
    EXPECT_EQ(shortBy1.store.getInt("SOUL", 0), kPrice[k] - 1);

    Screen exact;
    // The extra 7 shows that the price is subtracted and the rest kept, rather than the soul being
    // set to zero.
    exact.put("SOUL", kPrice[k] + 7);
    exact.put("CharacterUnlock", k - 1);
    exact.open();
    exact.status->Unlock(k);
    EXPECT_EQ(exact.store.getInt("CharacterUnlock", 0), k);
    EXPECT_EQ(exact.store.getInt("SOUL", 0), 7);
  }
}

TEST(StatusPrices, TheSoulOfThisFrameIsWhatPaysUntilTheNextRead) {
  // Soul arriving after the last frame's read counts from the next frame on.
  Screen s;
  s.put("SOUL", 0);
  s.open();
  // The screen still holds the 0 from its first frame, so the first Unlock refuses although the
  // store now has enough. After a step the same call succeeds. Code that grants soul and unlocks
  // at once needs a frame in between.
  s.store.setInt("SOUL", 900);
  s.status->Unlock(1);
  EXPECT_EQ(s.store.getInt("CharacterUnlock", 0), 0);
  s.e.step(kDt);
  s.status->Unlock(1);
  EXPECT_EQ(s.store.getInt("CharacterUnlock", 0), 1);
  EXPECT_EQ(s.store.getInt("SOUL", 0), 0);
}

TEST(StatusPrices, AnUnlockIsOneCommitOfSoulAndTheNumber) {
  testing_support::RecordingPrefStore store;
  eng::Engine e;
  e.setPrefs(&store);
  store.setInt("SOUL", 6900);
  // Storing the soul was a commit as well; clearing leaves only those of the screen.
  store.commits.clear();
  auto& status = e.createObject("Status").addComponent<reef::StatusControl>();
  // The soul of 6900 has to be read first, and it is exactly the price of character 2. No labels
  // are linked, so this also shows that the screen works without them.
  e.step(kDt);
  status.Unlock(2);
  ASSERT_EQ(store.commits.size(), 1u);
  // Both keys belong in one commit: were they split, a stop in between could take the soul without
  // giving the character. The order of the keys is compared too.
  EXPECT_EQ(store.commits[0], (testing_support::RecordingPrefStore::Commit{"SOUL", "CharacterUnlock"}));
}

// ---- the lock labels on the first frame ----

struct LockLabelCase {
  const char* name;
  int unlocked;
  int labelled;  // lock labels 1 .. labelled show "UNLOCKED"
};
void PrintTo(const LockLabelCase& c, std::ostream* os) { *os << c.name; }
class LockLabelTest : public ::testing::TestWithParam<LockLabelCase> {};

TEST_P(LockLabelTest, LabelsUpToTheHighestUnlockedSayUnlocked) {
  Screen s;
  s.put("CharacterUnlock", GetParam().unlocked);
  s.open();
  EXPECT_EQ(s.unlockedLabels(), upTo(GetParam().labelled));
}

// A stored number above the roster labels all 21 and must not reach past the last label. A
// negative one labels none, like an absent key.
INSTANTIATE_TEST_SUITE_P(Status, LockLabelTest,
                         ::testing::Values(LockLabelCase{"Absent", kNone, 0}, LockLabelCase{"None", 0, 0},
                                           LockLabelCase{"FirstFive", 5, 5}, LockLabelCase{"All", 21, 21},
                                           LockLabelCase{"AboveTheRoster", 1000, 21},
                                           LockLabelCase{"Negative", -3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- upgrades ----

struct UpgradeCase {
  const char* name;
  bool health;  // HPUP, else PowerUP
  int money, stat;
  // The expected amounts in the store. The labels show the same values one frame later.
  int moneyAfter, statAfter;
};
void PrintTo(const UpgradeCase& c, std::ostream* os) { *os << c.name; }
class UpgradeTest : public ::testing::TestWithParam<UpgradeCase> {};

TEST_P(UpgradeTest, AThousandMoneyBuysTenPoints) {
  const UpgradeCase& c = GetParam();
  const char* key = c.health ? "HP" : "STAMINA";
  // The stat that was not bought is watched as well, so a mixed-up key cannot go unnoticed.
  const char* other = c.health ? "STAMINA" : "HP";
  Screen s;
  s.put("MONEY", c.money);
  s.put(key, c.stat);
  s.open();
  if (c.health) s.status->HPUP();
  else s.status->PowerUP();
  EXPECT_EQ(s.store.getInt("MONEY", 0), c.moneyAfter);
  // The fallback of 100 is the value an absent stat has for the player, so a refused upgrade on an
  // empty store would read the same.
  EXPECT_EQ(s.store.getInt(key, 100), c.statAfter);
  // Absence is stronger than the value 100: it shows that the default was not written to the store
  // either.
  EXPECT_FALSE(s.store.hasKey(other)) << "the other stat is left alone";
  // HPUP and PowerUP change the store; the labels follow in the next frame.
  s.e.step(kDt);
  EXPECT_EQ(s.labels[c.health ? 0 : 1]->text, std::to_string(c.statAfter));
  EXPECT_EQ(s.labels[c.health ? 1 : 0]->text, "100");
  EXPECT_EQ(s.labels[2]->text, std::to_string(c.moneyAfter));
}

// An absent stat counts as 100, so the first upgrade gives 110 and not 10. Near the limit the
// points are cut instead of wrapping: five below the largest int plus ten ends at the largest int,
// and the full 1000 is still paid.
INSTANTIATE_TEST_SUITE_P(
    Status, UpgradeTest,
    ::testing::Values(UpgradeCase{"Health999IsShort", true, 999, 100, 999, 100},
                      UpgradeCase{"Health1000LeavesZero", true, 1000, 100, 0, 110},
                      UpgradeCase{"HealthAbsentReadsAs100", true, 2500, kNone, 1500, 110},
                      UpgradeCase{"HealthAbsentMoneyBuysNothing", true, kNone, 100, 0, 100},
                      UpgradeCase{"HealthStopsAtTheIntLimit", true, 1000, INT_MAX - 5, 0, INT_MAX},
                      UpgradeCase{"Power999IsShort", false, 999, 100, 999, 100},
                      UpgradeCase{"Power1000LeavesZero", false, 1000, 250, 0, 260},
                      UpgradeCase{"PowerStopsAtTheIntLimit", false, INT_MAX, INT_MAX, INT_MAX - 1000, INT_MAX}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StatusUpgrades, TwoInOneFrameEachPayFromWhatIsLeft) {
  Screen s;
  s.put("MONEY", 1500);
  s.open();
  s.status->HPUP();
  // No frame runs between the two calls. The first leaves 500, and the second has to see that and
  // refuse; judged by the 1500 of the last frame it would also pass and take money that is gone.
  s.status->PowerUP();
  EXPECT_EQ(s.store.getInt("MONEY", 0), 500);
  EXPECT_EQ(s.store.getInt("HP", 100), 110);
  EXPECT_FALSE(s.store.hasKey("STAMINA"));
}

TEST(StatusUpgrades, AnUpgradeIsOneCommitOfMoneyAndTheStat) {
  testing_support::RecordingPrefStore store;
  eng::Engine e;
  e.setPrefs(&store);
  store.setInt("MONEY", 3000);
  // Drops the commit made by storing the money.
  store.commits.clear();
  auto& status = e.createObject("Status").addComponent<reef::StatusControl>();
  e.step(kDt);
  status.PowerUP();
  ASSERT_EQ(store.commits.size(), 1u);
  // Money comes first, then the stat, in a single commit, so neither can be saved without the
  // other.
  EXPECT_EQ(store.commits[0], (testing_support::RecordingPrefStore::Commit{"MONEY", "STAMINA"}));
}

// ---- equipping and the equip labels ----

struct EquipLabelCase {
  const char* name;
  int character;
  // An index into the equip labels, which start at 0 because character 0 can be equipped too.
  int equipped;  // the one label showing "EQUIPPED", -1 for none
};
void PrintTo(const EquipLabelCase& c, std::ostream* os) { *os << c.name; }
class EquipLabelTest : public ::testing::TestWithParam<EquipLabelCase> {};

TEST_P(EquipLabelTest, OnlyTheEquippedCharacterSaysEquipped) {
  Screen s;
  s.put("Character", GetParam().character);
  s.open();
  // All 22 labels are checked, since the others must be set to EQUIP and not just left as they
  // were: they start out empty.
  for (int i = 0; i < 22; ++i)
    EXPECT_EQ(s.equip[static_cast<unsigned>(i)]->text, i == GetParam().equipped ? "EQUIPPED" : "EQUIP") << i;
}

// Numbers outside 0 to 21 match no label, so none says EQUIPPED. An absent key means character 0,
// which does have one.
INSTANTIATE_TEST_SUITE_P(Status, EquipLabelTest,
                         ::testing::Values(EquipLabelCase{"Five", 5, 5}, EquipLabelCase{"Thirty", 30, -1},
                                           EquipLabelCase{"AbsentIsZero", kNone, 0},
                                           EquipLabelCase{"TheLast", 21, 21}, EquipLabelCase{"Negative", -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ChooseCase {
  const char* name;
  int unlocked, character;  // stored before
  int choice;
  // A refusal on an empty store must leave the key absent instead of writing the default.
  int stored;  // "Character" after (kNone: still absent)
};
void PrintTo(const ChooseCase& c, std::ostream* os) { *os << c.name; }
class ChooseTest : public ::testing::TestWithParam<ChooseCase> {};

TEST_P(ChooseTest, OnlyAnUnlockedCharacterIsEquipped) {
  const ChooseCase& c = GetParam();
  Screen s;
  s.put("CharacterUnlock", c.unlocked);
  s.put("Character", c.character);
  s.open();
  s.status->Choose(c.choice);
  // Presence is checked apart from the value, because reading an absent key with fallback 0 looks
  // the same as character 0 being stored.
  EXPECT_EQ(s.store.hasKey("Character"), c.stored != kNone);
  if (c.stored != kNone) {
    EXPECT_EQ(s.store.getInt("Character", 0), c.stored);
  }
  // The next frame shows the stored choice.
  s.e.step(kDt);
  // Nothing stored is shown as character 0.
  const int shown = c.stored == kNone ? 0 : c.stored;
  for (int i = 0; i < 22; ++i)
    EXPECT_EQ(s.equip[static_cast<unsigned>(i)]->text, i == shown ? "EQUIPPED" : "EQUIP") << i;
  EXPECT_EQ(s.status->character, shown);
}

// With 3 unlocked, 3 can be chosen and 4 cannot. Character 0 needs no unlock. The roster ends at
// 21 whatever is stored, so 22 is refused even with an unlock number of 1000, and the stored 3
// stays.
INSTANTIATE_TEST_SUITE_P(
    Status, ChooseTest,
    ::testing::Values(ChooseCase{"FourIsLockedAtThree", 3, 1, 4, 1}, ChooseCase{"ThreeIsUnlockedAtThree", 3, 1, 3, 3},
                      ChooseCase{"ZeroIsAlwaysThere", 0, 2, 0, 0},
                      ChooseCase{"LockedOnAnEmptyStoreStoresNothing", kNone, kNone, 1, kNone},
                      ChooseCase{"BeyondTheRosterIsNoCharacter", 1000, 3, 22, 3},
                      ChooseCase{"NegativeIsNoCharacter", 5, 3, -1, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterChooser, StoresAnyChoiceWithoutACheckAndSaves) {
  eng::MemoryPrefStore store;
  eng::Engine e;
  e.setPrefs(&store);
  store.setInt("CharacterUnlock", 3);
  store.setInt("Character", 2);
  auto& chooser = e.createObject("CharacterChoose").addComponent<reef::CharacterChoose>();
  e.step(kDt);
  EXPECT_EQ(chooser.character, 2);
  // The choice is above the stored unlock number of 3 and is accepted all the same, so a caller of
  // this component has to check the unlock itself.
  chooser.Choose(4);
  EXPECT_EQ(store.getInt("Character", 0), 4);
  // The two writes that set up the store do not raise this count, so the one save comes from
  // Choose.
  EXPECT_EQ(store.saveCount(), 1);
  // The status screen's own check refuses the same choice.
  Screen s;
  s.put("CharacterUnlock", 3);
  s.put("Character", 2);
  s.open();
  s.status->Choose(4);
  EXPECT_EQ(s.store.getInt("Character", 0), 2);
  // A refused choice does not even save, so there is no write without a change.
  EXPECT_EQ(s.store.saveCount(), 0);
}

// ---- placing the equipped character ----

struct PlaceCase {
  const char* name;
  int character;
  // Given apart from the stored number, because a number outside the roster places nothing rather
  // than falling back to character 0.
  int placed;  // the template number expected, -1 for none
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
class PlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceTest, TheEquippedTemplateTakesTheSpawnPointsPose) {
  eng::MemoryPrefStore store;
  eng::Engine e;
  e.setPrefs(&store);
  if (GetParam().character != kNone) store.setInt("Character", GetParam().character);
  eng::GameObject& spawn = e.createObject("SpawnPoint");
  // Position and angle are both unlike the defaults, so a character left at the origin or unturned
  // would fail.
  spawn.transform().setPosition({-3.5f, 1.25f, 0});
  spawn.transform().setEulerZ(30);
  auto& select = e.createObject("CharacterSelect").addComponent<reef::CharacterSelect>();
  // Each template has its number in its name, which is how the test tells which one was copied.
  for (unsigned i = 0; i < 22; ++i) select.chars[i] = e.createTemplate("Hero" + std::to_string(i)).handle();
  select.spawnpoint = spawn.handle();
  e.step(kDt);
  // The stored number is kept as it is, even when it fits no template.
  EXPECT_EQ(select.charselect, GetParam().character == kNone ? 0 : GetParam().character);
  int clones = 0;
  // Every object is searched for the clone suffix, so a second copy is noticed even though player
  // can point to only one.
  for (eng::GameObject* o : e.allObjects())
    if (o->name().find("(Clone)") != std::string::npos) ++clones;
  // The reference stays empty here, so code using player has to test it first.
  if (GetParam().placed < 0) {
    EXPECT_FALSE(select.player);
    EXPECT_EQ(clones, 0);
    return;
  }
  ASSERT_TRUE(select.player);
  EXPECT_EQ(clones, 1);
  EXPECT_EQ(select.player->name(), "Hero" + std::to_string(GetParam().placed) + "(Clone)");
  EXPECT_FLOAT_EQ(select.player->transform().position().x, -3.5f);
  EXPECT_FLOAT_EQ(select.player->transform().position().y, 1.25f);
  EXPECT_NEAR(select.player->transform().eulerZ(), 30.0f, 1e-4f);
}

// The first and last valid index are covered along with values past either end of the 22
// templates; 30 and -1 must be caught before they index the array.
INSTANTIATE_TEST_SUITE_P(Status, PlaceTest,
                         ::testing::Values(PlaceCase{"Five", 5, 5}, PlaceCase{"AbsentIsZero", kNone, 0},
                                           PlaceCase{"TheLast", 21, 21}, PlaceCase{"ThirtyPlacesNothing", 30, -1},
                                           PlaceCase{"NegativePlacesNothing", -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the money label and the locked look ----

TEST(MoneyLabel, FollowsTheStoredMoneyEveryFrame) {
  eng::MemoryPrefStore store;
  eng::Engine e;
  e.setPrefs(&store);
  eng::GameObject& o = e.createObject("Money");
  auto& label = o.addComponent<eng::UiText>();
  auto& m = o.addComponent<reef::MoneyUpdate>();
  m.Money = o.getRef<eng::UiText>();
  e.step(kDt);
  EXPECT_EQ(label.text, "0");
  // The label is not told of the change: the component reads the store in each frame, so the new
  // amount appears after one step.
  store.setInt("MONEY", 4321);
  e.step(kDt);
  EXPECT_EQ(label.text, "4321");
  EXPECT_EQ(m.gold, 4321);
}

TEST(CharacterCardLook, DimmedAndMarkedUntilUnlockedHighlightedWhileEquipped) {
  eng::MemoryPrefStore store;
  eng::Engine e;
  e.setPrefs(&store);
  store.setInt("CharacterUnlock", 2);
  store.setInt("Character", 3);  // equipped although locked: the highlight says what is stored
  // Groups the parts of one card for the loop below. The engine owns them all; the pointers are
  // only borrowed.
  struct Card {
    reef::CharacterCard* view;
    eng::UiImage* portrait;
    eng::GameObject* lock;
    eng::GameObject* glow;
    eng::UiImage* equip;
  };
  std::vector<Card> cards;
  // Chosen around the limits: 0 needs no unlock, 2 and 3 lie on either side of an unlock number of
  // 2, and 21 is the last character.
  for (int n : {0, 2, 3, 21}) {
    eng::GameObject& c = e.createObject("Card" + std::to_string(n));
    auto& img = c.addComponent<eng::UiImage>();
    eng::GameObject& lock = e.createObject("Lock" + std::to_string(n), &c);
    eng::GameObject& glow = e.createObject("Glow" + std::to_string(n), &c);
    eng::GameObject& equip = e.createObject("Choose" + std::to_string(n), &c);
    auto& equipImg = equip.addComponent<eng::UiImage>();
    auto& v = c.addComponent<reef::CharacterCard>();
    v.equipButton = equip.getRef<eng::UiImage>();
    v.number = n;
    v.portrait = c.getRef<eng::UiImage>();
    v.lockMark = lock.handle();
    v.equippedMark = glow.handle();
    cards.push_back({&v, &img, &lock, &glow, &equipImg});
  }
  // One state of the store and the look expected of all four cards. The entries of locked follow
  // the order in which the cards were created.
  struct Expect {
    int unlocked, character;
    bool locked[4];
    int equipped;  // index into cards, -1 for none
  };
  // In the first step 2 is unlocked and 3 equipped, so cards 3 and 21 are locked while card 3, at
  // index 2, also glows. The last step stores -4 and 30: card 0 must stay open in spite of the
  // negative number, and no card glows because none has that number.
  const Expect steps[] = {{2, 3, {false, false, true, true}, 2},
                          {21, 0, {false, false, false, false}, 0},
                          {-4, 30, {false, true, true, true}, -1}};
  for (const Expect& x : steps) {
    store.setInt("CharacterUnlock", x.unlocked);
    store.setInt("Character", x.character);
    // The same cards go through all steps, so one frame has to be enough to set each mark and also
    // to take it back.
    e.step(kDt);
    for (std::size_t i = 0; i < cards.size(); ++i) {
      SCOPED_TRACE("unlocked " + std::to_string(x.unlocked) + ", card " + std::to_string(cards[i].view->number));
      EXPECT_EQ(cards[i].view->locked(), x.locked[i]);
      EXPECT_EQ(cards[i].lock->activeSelf(), x.locked[i]);
      // Any red value below full counts as dimmed, so the exact shade can change without breaking
      // the test.
      EXPECT_EQ(cards[i].portrait->color.r < 1.0f, x.locked[i]);
      EXPECT_EQ(cards[i].equip->color.r < 1.0f, x.locked[i]);
      // The glow does not depend on the lock; it compares the card's number with the stored one.
      EXPECT_EQ(cards[i].glow->activeSelf(), static_cast<int>(i) == x.equipped);
    }
  }
}

TEST(EquippedPicture, FollowsTheStoredChoiceAndFallsBackToTheFirstCharacter) {
  eng::MemoryPrefStore store;
  eng::Engine e;
  e.setPrefs(&store);
  eng::GameObject& o = e.createObject("OpenStatusArt");
  auto& img = o.addComponent<eng::UiImage>();
  auto& p = o.addComponent<reef::EquippedPortrait>();
  p.spritePrefix = "hero_";
  p.image = o.getRef<eng::UiImage>();
  struct Step {
    int character;  // kNone: absent
    const char* sprite;
  };
  // The invalid 22 comes right after 21 and -1 right after that, so the fallback has to put hero_0
  // in place again; keeping the last good picture would fail with hero_21. The final 3 shows that
  // the picture recovers once the number is valid.
  const Step steps[] = {{kNone, "hero_0"}, {7, "hero_7"}, {21, "hero_21"}, {22, "hero_0"}, {-1, "hero_0"}, {3, "hero_3"}};
  for (const Step& s : steps) {
    // The key is removed rather than set to 0, so the picture's own default is what is tested.
    if (s.character == kNone) store.deleteKey("Character");
    else store.setInt("Character", s.character);
    e.step(kDt);
    EXPECT_EQ(img.sprite.name, s.sprite) << s.character;
  }
}

}  // namespace
