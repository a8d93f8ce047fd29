// The countdowns of the level scenes: the win screen's gold, the mission
// text, the late button, and the stored level number the win screen raises.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Ui.h"
#include "game/progression/ButtonTimer.h"
#include "game/progression/TextTimer.h"
#include "game/progression/WinControl.h"
#include "game/progression/WinTimer.h"

namespace {

struct Bare {
  // Declared before the engine, which is given its address: members are destroyed in reverse
  // order, so the store outlives the engine.
  eng::MemoryPrefStore store;
  eng::Engine engine;
  Bare() { engine.setPrefs(&store); }
  // Quarter-second steps are exact in binary, so "below 0" is decided without rounding noise.
  void quarters(int n) {
    for (int i = 0; i < n; ++i) engine.step(0.25f);
  }
};

struct GoldCase {
  const char* name;
  int storedGold;  // -1: absent
  int quarters;
  int goldAfter;   // -1: still absent
};
void PrintTo(const GoldCase& c, std::ostream* os) { *os << c.name; }

class WinTimerPays : public ::testing::TestWithParam<GoldCase> {};

// Dropping the overshoot means that a pay at -0.25 starts the next period from a full second.
// Carrying it over would start from 0.75 and pay on quarter 9, where the cases still expect 201.
// At five quarters a period, 40 quarters give 8 pays, hence 208.
TEST_P(WinTimerPays, OneGoldEachPeriodDroppingTheOvershoot) {
  const GoldCase& c = GetParam();
  Bare w;
  // A negative storedGold leaves the key out, so the pay starts from the timer's own default: 201
  // after one pay means 200 before it.
  if (c.storedGold >= 0) w.store.setInt("gold", c.storedGold);
  w.engine.createObject("Win").addComponent<reef::WinTimer>();
  w.quarters(c.quarters);
  if (c.goldAfter < 0) EXPECT_FALSE(w.store.hasKey("gold"));
  else EXPECT_EQ(w.store.getInt("gold", -1), c.goldAfter);
}

// 1 - 4 x 0.25 is exactly 0, not below it: the first pay comes on the fifth
// quarter, and each period after it is again five quarters (1.25 s).
INSTANTIATE_TEST_SUITE_P(
    Cases, WinTimerPays,
    ::testing::Values(GoldCase{"absent_before_the_first_second", -1, 4, -1},
                      GoldCase{"absent_pays_201_after_the_first_second", -1, 5, 201},
                      GoldCase{"no_second_pay_inside_the_next_period", -1, 9, 201},
                      GoldCase{"second_pay_after_a_whole_period", -1, 10, 202},
                      GoldCase{"one_a_period_over_many", -1, 40, 208},
                      GoldCase{"stored_gold_is_raised", 50, 5, 51},
                      GoldCase{"held_at_the_int_limit", INT_MAX, 5, INT_MAX}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextTimer, HidesTheMissionTextAfterThreeSecondsAndOnlyThen) {
  Bare w;
  eng::GameObject& text = w.engine.createObject("Missiontext");
  auto& label = text.addComponent<eng::UiText>();
  w.engine.createObject("Timer").addComponent<reef::TextTimer>().Missiontext = label.refAs<eng::UiText>();
  w.quarters(12);  // exactly 3 s: not yet below 0
  EXPECT_TRUE(label.enabled());
  w.quarters(1);
  EXPECT_FALSE(label.enabled());
  EXPECT_TRUE(text.activeSelf()) << "only the text goes, not its object";
  // Switching the label back on by hand separates a repeated action from a single one: one more
  // quarter must hide it again.
  label.setEnabled(true);
  w.quarters(1);
  EXPECT_FALSE(label.enabled()) << "the action repeats every frame once the time is up";
}

TEST(ButtonTimer, ShowsItsObjectAfterFiveSeconds) {
  Bare w;
  eng::GameObject& button = w.engine.createObject("Retry");
  button.setActive(false);
  w.engine.createObject("Timer").addComponent<reef::ButtonTimer>().button = button.handle();
  // 20 quarters are exactly 5 s, which leaves the countdown at 0 and the button hidden; the next
  // quarter takes it below.
  w.quarters(20);
  EXPECT_FALSE(button.activeSelf());
  w.quarters(1);
  EXPECT_TRUE(button.activeSelf());
}

TEST(ButtonTimer, CountsOnlyWhileItsOwnObjectIsActive) {
  Bare w;
  eng::GameObject& button = w.engine.createObject("Retry");
  button.setActive(false);
  eng::GameObject& holder = w.engine.createObject("Timer");
  holder.addComponent<reef::ButtonTimer>().button = button.handle();
  holder.setActive(false);
  // Ten seconds, twice the wait, pass with the holder inactive, and the button must stay hidden.
  // Once the holder is active, 21 quarters are enough, as in the test above.
  w.quarters(40);
  EXPECT_FALSE(button.activeSelf());
  holder.setActive(true);
  w.quarters(21);
  EXPECT_TRUE(button.activeSelf());
}

// ---- WinControl ----

struct LevelCase {
  const char* name;
  int stored;  // "LEVEL" before; INT_MIN: absent
  int after;
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class WinControlAdvances : public ::testing::TestWithParam<LevelCase> {};

TEST_P(WinControlAdvances, StoresTheNextLevelSavesAndLoadsBuildIndexOne) {
  const LevelCase& c = GetParam();
  Bare w;
  // The build list's second scene is the target, whatever it is called.
  int loaded = -1;
  // Registration order sets the build index: First is 0, Second 1, Third 2. Starting in Third
  // makes the arrival in Second a real scene change.
  w.engine.registerScene("First", [](eng::Engine&) {});
  w.engine.registerScene("Second", [&loaded](eng::Engine& e) { loaded = e.sceneBuildIndex(); });
  w.engine.registerScene("Third", [](eng::Engine&) {});
  ASSERT_TRUE(w.engine.loadSceneNow("Third"));
  // INT_MIN marks an absent key, because negative numbers such as -7 are themselves stored values
  // under test.
  if (c.stored != INT_MIN) w.store.setInt("LEVEL", c.stored);
  auto& win = w.engine.createObject("Tolevelselect").addComponent<reef::WinControl>();
  const int savesBefore = w.store.saveCount();
  win.Tolevelselect();
  // No case expects -99, so a key that was never written fails here.
  EXPECT_EQ(w.store.getInt("LEVEL", -99), c.after);
  EXPECT_EQ(win.levelx, c.after);
  EXPECT_EQ(w.store.saveCount(), savesBefore + 1) << "an explicit save";
  // The load is checked after one more engine step, by which time the callback of Second must have
  // put its build index into loaded.
  w.quarters(1);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(w.engine.sceneName(), "Second");
}

// The stored number goes up by one and is held within 1 to 4: -7 would give -6 and becomes 1, 100
// comes down to 4. With INT_MAX, adding before limiting would overflow.
INSTANTIATE_TEST_SUITE_P(Cases, WinControlAdvances,
                         ::testing::Values(LevelCase{"zero_to_one", 0, 1}, LevelCase{"absent_to_one", INT_MIN, 1},
                                           LevelCase{"three_to_four", 3, 4}, LevelCase{"four_stays", 4, 4},
                                           LevelCase{"negative_to_one", -7, 1},
                                           LevelCase{"beyond_the_last_comes_back_to_it", 100, 4},
                                           LevelCase{"int_max_never_overflows", INT_MAX, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
