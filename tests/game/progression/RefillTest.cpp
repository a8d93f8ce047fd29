// The gold refill: the time-away payment on the first frame (whole minutes,
// the cap at 200, nothing for a clock set back or an unreadable last-seen
// time), the last-seen time on pause and quit, and the 61-second countdown.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Ui.h"
#include "game/persistence/PrefKeys.h"
#include "game/progression/CheckTimeControll.h"
#include "game/progression/LastSeenText.h"
#include "game/progression/texttimecontrol.h"
#include "support/RecordingPrefStore.h"

namespace {

using eng::LocalDateTime;

// The store and platform are declared before the engine, so they are destroyed after it and the
// pointers handed over in the constructor stay valid for the engine's whole life. Keep that order
// when adding members.
struct RefillWorld {
  eng::MemoryPrefStore store;
  eng::Platform platform;
  eng::Engine engine;
  RefillWorld() {
    engine.setPrefs(&store);
    engine.setPlatform(&platform);
  }
  // Frames have a fixed length of a sixtieth of a second, so step(60) is one second of game time
  // and no test waits on the real clock.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.step(1.0f / 60.0f);
  }
  // Stored values and the fixed clock have to be in place before the first step after this call,
  // because the time-away payment is made in that frame.
  reef::CheckTimeControll& addCheck() {
    return engine.createObject("CheckTimeControll").addComponent<reef::CheckTimeControll>();
  }
};

// The 30 seconds matter: the stored text carries minutes only, so a time written at 3:11 reads
// back half a minute old and has to count as zero minutes.
const LocalDateTime kNow{2026, 12, 24, 15, 11, 30};  // a Thursday, 3:11:30 PM

struct RefillCase {
  const char* name;
  // An absent key is kept apart from a stored number, because absent gold reads as 200 and the
  // refill must not write that default into the store.
  std::optional<int> goldBefore;           // nothing: no "gold" stored
  std::optional<std::string> storedText;   // nothing: no "datetime" stored
  std::optional<int> goldAfter;            // nothing: "gold" still absent
  // Signed and not capped: it tells how much time passed, not how much was paid. Ten minutes away
  // from 150 gold gives 10 here although only 50 gold is added.
  int minutes;                             // timeEner
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the case
// type. A failing case is then printed by name instead of as raw bytes.
void PrintTo(const RefillCase& c, std::ostream* os) { *os << c.name; }

class OfflineRefill : public ::testing::TestWithParam<RefillCase> {};

TEST_P(OfflineRefill, PaysWholeMinutesUpTo200AndStoresNow) {
  const RefillCase& c = GetParam();
  RefillWorld w;
  w.platform.setFixedNow(kNow);
  if (c.goldBefore) reef::keys::gold.set(w.store, *c.goldBefore);
  if (c.storedText) reef::keys::datetime.set(w.store, *c.storedText);
  reef::CheckTimeControll& check = w.addCheck();
  w.step();
  EXPECT_EQ(check.timeEner, c.minutes);
  if (c.goldAfter) {
    // The odd fallback keeps a missing key from passing as the expected amount.
    EXPECT_EQ(w.store.getInt("gold", -12345), *c.goldAfter);
  } else {
    EXPECT_FALSE(w.store.hasKey("gold"));
  }
  // This holds for every case, also when the old text was unreadable or lay in the future, so the
  // next start always counts from a good time.
  EXPECT_EQ(w.store.getString("datetime", "<none>"), "Thu 24 Dec 3:11 PM 2026");
}

// Each minute is worth ten gold: 3:07 to 3:11:30 is four whole minutes, so 150 becomes 190.
// Fractions are cut towards zero, so 3:17 back to 3:11:30 is minus five and a half minutes and
// gives -5, not -6; the year set back ends in +1 for the same reason. From year one the count is
// 1065562031 minutes, which fits an int, but ten times that does not, so the payment needs a wider
// type or an earlier cap. The lowest gold plus 50 likewise must not wrap on the way to the
// comparison with 200.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineRefill,
    ::testing::Values(
        RefillCase{"first_run_pays_nothing", std::nullopt, std::nullopt, std::nullopt, 0},
        RefillCase{"first_run_with_gold_below_200", 150, std::nullopt, 150, 0},
        RefillCase{"four_whole_minutes_seconds_dropped", 150, "Thu 24 Dec 3:07 PM 2026", 190, 4},
        RefillCase{"ten_minutes_capped_at_200", 150, "Thu 24 Dec 3:01 PM 2026", 200, 10},
        RefillCase{"one_minute_to_the_cap", 195, "Thu 24 Dec 3:10 PM 2026", 200, 1},
        RefillCase{"same_minute_pays_nothing", 150, "Thu 24 Dec 3:11 PM 2026", 150, 0},
        RefillCase{"no_gold_stored_is_200_and_stays_unwritten", std::nullopt, "Thu 24 Dec 3:01 PM 2026",
                   std::nullopt, 10},
        RefillCase{"at_200_unchanged", 200, "Mon 21 Dec 3:11 PM 2026", 200, 3 * 24 * 60},
        RefillCase{"above_200_unchanged", 250, "Mon 21 Dec 3:11 PM 2026", 250, 3 * 24 * 60},
        RefillCase{"twelve_am_is_midnight", 100, "Thu 24 Dec 12:05 AM 2026", 200, 15 * 60 + 6},
        RefillCase{"twelve_pm_is_noon", 100, "Thu 24 Dec 12:05 PM 2026", 200, 3 * 60 + 6},
        RefillCase{"clock_set_back_takes_nothing", 150, "Thu 24 Dec 3:17 PM 2026", 150, -5},
        RefillCase{"clock_set_back_a_year", 50, "Fri 24 Dec 3:11 PM 2027", 50, -365 * 24 * 60 + 1},
        RefillCase{"unreadable_text_counts_as_now", 150, "yesterday", 150, 0},
        RefillCase{"wrong_day_name_counts_as_now", 150, "Fri 24 Dec 3:01 PM 2026", 150, 0},
        RefillCase{"old_numeric_form_counts_as_now", 150, "12/24/2026 15:01:00", 150, 0},
        RefillCase{"empty_text_counts_as_now", 150, "", 150, 0},
        RefillCase{"year_one_ten_per_minute_passes_the_int_range", 0, "Mon 01 Jan 12:00 AM 0001", 200,
                   739973 * 24 * 60 + 15 * 60 + 11},
        RefillCase{"negative_gold_refills_from_where_it_is", -50, "Thu 24 Dec 3:06 PM 2026", 0, 5},
        RefillCase{"lowest_gold_does_not_wrap", -2147483647 - 1, "Thu 24 Dec 3:06 PM 2026", -2147483647 - 1 + 50,
                   5}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST may reuse this suite name because the parameterized one is registered with its
// prefix, as Cases/OfflineRefill.
TEST(OfflineRefill, AcrossMidnightAndTheYear) {
  // 31 Dec 11:58 PM to 1 Jan 12:01:10 AM is three whole minutes.
  RefillWorld w;
  w.platform.setFixedNow({2027, 1, 1, 0, 1, 10});
  reef::keys::gold.set(w.store, 100);
  // The day, month and year all differ from the clock's, so the difference has to come from full
  // dates; comparing times of day alone would give a large negative number.
  reef::keys::datetime.set(w.store, "Thu 31 Dec 11:58 PM 2026");
  reef::CheckTimeControll& check = w.addCheck();
  w.step();
  EXPECT_EQ(check.timeEner, 3);
  EXPECT_EQ(reef::keys::gold.get(w.store), 130);
  // Hour 0 is written as 12 AM and the day with two digits, the form the reader has to accept on
  // the next start.
  EXPECT_EQ(w.store.getString("datetime"), "Fri 01 Jan 12:01 AM 2027");
}

TEST(OfflineRefill, LastSeenOfAnotherKindCountsAsNowAndIsReplaced) {
  RefillWorld w;
  w.platform.setFixedNow(kNow);
  reef::keys::gold.set(w.store, 150);
  // The number is put in through the store itself, under the key where the refill looks for text.
  // It has to be treated like unreadable text: no minutes, no payment, and the key holds text
  // afterwards.
  w.store.setInt("datetime", 42);
  reef::CheckTimeControll& check = w.addCheck();
  w.step();
  EXPECT_EQ(check.timeEner, 0);
  EXPECT_EQ(reef::keys::gold.get(w.store), 150);
  EXPECT_EQ(w.store.getString("datetime"), "Thu 24 Dec 3:11 PM 2026");
}

TEST(OfflineRefill, UnreadableTextIsNamedInTheLog) {
  // The capture has to exist before the step, since the message is written while the first frame
  // reads the stored text.
  eng::LogCapture log;
  RefillWorld w;
  w.platform.setFixedNow(kNow);
  reef::keys::datetime.set(w.store, "yesterday");
  w.addCheck();
  w.step();
  EXPECT_TRUE(log.has(eng::LogLevel::Info, "Last-seen time unreadable, counted as now: \"yesterday\""));
}

TEST(OfflineRefill, SurvivesSceneLoadsAndAnotherVisitPaysNothingMore) {
  RefillWorld w;
  LocalDateTime now = kNow;
  w.platform.setFixedNow(now);
  reef::keys::gold.set(w.store, 100);
  reef::keys::datetime.set(w.store, "Thu 24 Dec 3:06 PM 2026");
  w.engine.registerScene("Home", [](eng::Engine& e) {
    e.createObject("CheckTimeControll").addComponent<reef::CheckTimeControll>();
  });
  // This scene creates nothing, so a component found after loading it can only be the one carried
  // over from Home.
  w.engine.registerScene("Away", [](eng::Engine&) {});
  w.engine.loadSceneNow("Home");
  w.step();
  // Five whole minutes at ten gold each take 100 to 150, which leaves room below the cap for a
  // wrong second payment to show.
  EXPECT_EQ(reef::keys::gold.get(w.store), 150);
  w.engine.loadSceneNow("Away");
  w.step();
  EXPECT_NE(w.engine.findFirst<reef::CheckTimeControll>(), nullptr) << "kept across the load";
  w.engine.loadSceneNow("Home");
  w.step();
  // The clock has not moved, so the stored 3:11 is only 30 seconds old. Counting from 3:06 again
  // would add another 50 and reach 200.
  EXPECT_EQ(reef::keys::gold.get(w.store), 150) << "the time just stored pays nothing";
}

TEST(OfflineRefill, GoldAndLastSeenTimeAreOneCommit) {
  // Killed between the two, the next start would pay the same minutes again.
  testing_support::RecordingPrefStore store;
  eng::Platform platform;
  eng::Engine engine;
  engine.setPrefs(&store);
  engine.setPlatform(&platform);
  platform.setFixedNow(kNow);
  reef::keys::gold.set(store, 150);
  reef::keys::datetime.set(store, "Thu 24 Dec 3:07 PM 2026");
  // Writing the starting values is recorded too, so the list is emptied to leave only what the
  // first frame commits.
  store.commits.clear();
  engine.createObject("CheckTimeControll").addComponent<reef::CheckTimeControll>();
  engine.step(1.0f / 60.0f);
  ASSERT_EQ(store.commits.size(), 1u);
  // The comparison covers the order of the keys as well as their number, so swapping the two
  // writes fails here even though the stored result is the same.
  EXPECT_EQ(store.commits[0], (testing_support::RecordingPrefStore::Commit{"gold", "datetime"}));
  EXPECT_EQ(reef::keys::gold.get(store), 190);
}

TEST(LastSeenTime, StoredOnPauseAndQuitNotOnResume) {
  RefillWorld w;
  w.platform.setFixedNow(kNow);
  w.addCheck();
  w.step();
  ASSERT_EQ(w.store.getString("datetime"), "Thu 24 Dec 3:11 PM 2026");

  // The clock moves on before each event, so a write that should not happen would show as a
  // different time.
  w.platform.setFixedNow({2026, 12, 24, 16, 0, 5});
  w.engine.sendApplicationPause(false);
  EXPECT_EQ(w.store.getString("datetime"), "Thu 24 Dec 3:11 PM 2026") << "resuming stores nothing";
  // No frame is stepped between the event and the check: the time has to be in the store when the
  // call returns, as a paused or closing app may get no further frame.
  w.engine.sendApplicationPause(true);
  EXPECT_EQ(w.store.getString("datetime"), "Thu 24 Dec 4:00 PM 2026");

  w.platform.setFixedNow({2026, 12, 25, 9, 30, 0});
  w.engine.sendApplicationQuit();
  EXPECT_EQ(w.store.getString("datetime"), "Fri 25 Dec 9:30 AM 2026");
}

TEST(LastSeenTime, PauseAfterTheSceneWasLeftStillStores) {
  RefillWorld w;
  w.platform.setFixedNow(kNow);
  w.engine.registerScene("Home", [](eng::Engine& e) {
    e.createObject("CheckTimeControll").addComponent<reef::CheckTimeControll>();
  });
  w.engine.registerScene("Play", [](eng::Engine&) {});
  w.engine.loadSceneNow("Home");
  w.step();
  // Play creates no component of its own, so the pause below reaches only the one that survived
  // the load.
  w.engine.loadSceneNow("Play");
  w.step();
  w.platform.setFixedNow({2026, 12, 24, 18, 45, 0});
  w.engine.sendApplicationPause(true);
  EXPECT_EQ(w.store.getString("datetime"), "Thu 24 Dec 6:45 PM 2026");
}

// ---------------------------------------------------------------- countdown

struct CountdownWorld : RefillWorld {
  // These point to components owned by the engine and are valid as long as the world is.
  eng::UiText* countdown = nullptr;
  eng::UiText* goldLabel = nullptr;
  reef::texttimecontrol* timer = nullptr;

  // Gold is stored before any object exists, and the constructor runs the first frame itself.
  // Tests therefore start with the countdown already at 60 and the first second not yet over.
  explicit CountdownWorld(std::optional<int> gold) {
    if (gold) reef::keys::gold.set(store, *gold);
    goldLabel = &engine.createObject("TextGold").addComponent<eng::UiText>();
    goldLabel->text = "gold";
    eng::GameObject& g = engine.createObject("texttimecontrol");
    countdown = &g.addComponent<eng::UiText>();
    countdown->text = "start";
    timer = &g.addComponent<reef::texttimecontrol>();
    // The component writes to two labels: the gold goes to the one linked here, the seconds to the
    // text on its own object.
    timer->_lb = goldLabel->refAs<eng::UiText>();
    step();  // first frame
  }
  /// One countdown step later (a second of frames).
  void second() { step(60); }
};

TEST(Countdown, ShowsFiftyNineToZeroThenPaysOnTheSixtyFirstSecond) {
  CountdownWorld w(150);
  EXPECT_EQ(w.timer->timequa, 60.0f);
  EXPECT_EQ(w.countdown->text, "start") << "nothing shown before the first second";
  // Sixty passes show 59 down to 0, so the label reaches 0 after 60 seconds. The payment takes one
  // more second, which is why a full round lasts 61.
  for (int shown = 59; shown >= 0; --shown) {
    w.second();
    ASSERT_EQ(w.countdown->text, std::to_string(shown));
    ASSERT_EQ(reef::keys::gold.get(w.store), 150) << "no payment while counting";
  }
  // The gold label keeps its starting text until a payment, so it is not refreshed by the count
  // itself.
  EXPECT_EQ(w.goldLabel->text, "gold");
  w.second();
  EXPECT_EQ(reef::keys::gold.get(w.store), 160);
  EXPECT_EQ(w.goldLabel->text, "160");
  EXPECT_EQ(w.timer->timequa, 60.0f);
  EXPECT_EQ(w.countdown->text, "0") << "the label never shows 60";
  w.second();
  EXPECT_EQ(w.countdown->text, "59");
}

struct PaymentCase {
  const char* name;
  std::optional<int> goldBefore;
  int goldAfter;     // after 61 seconds
  // When false the count stays at 0, and the payment is held back until gold is below 200.
  bool restarted;    // the countdown started again at 60
};

void PrintTo(const PaymentCase& c, std::ostream* os) { *os << c.name; }

class CountdownPayment : public ::testing::TestWithParam<PaymentCase> {};

TEST_P(CountdownPayment, AddsTenBelow200WithoutCap) {
  const PaymentCase& c = GetParam();
  CountdownWorld w(c.goldBefore);
  // Exactly one full round of 61 seconds, in frames.
  w.step(61 * 60);
  EXPECT_EQ(reef::keys::gold.get(w.store), c.goldAfter);
  EXPECT_EQ(w.timer->timequa, c.restarted ? 60.0f : 0.0f);
  EXPECT_EQ(w.countdown->text, "0");
}

// The limit of 200 only decides whether to pay, not how much: 199 becomes 209 and 195 becomes 205,
// unlike the time-away payment, which stops at 200. At 200 or more nothing is added and the count
// waits at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountdownPayment,
    ::testing::Values(PaymentCase{"below_200", 150, 160, true}, PaymentCase{"passes_200_uncapped", 195, 205, true},
                      PaymentCase{"just_below", 199, 209, true}, PaymentCase{"at_200_waits", 200, 200, false},
                      PaymentCase{"above_200_waits", 350, 350, false},
                      PaymentCase{"no_gold_stored_is_200", std::nullopt, 200, false},
                      PaymentCase{"lowest_gold_pays_ten", -2147483647 - 1,
                                  -2147483647 - 1 + 10, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Countdown, WaitsAtZeroUntilGoldFallsBelow200ThenPaysAndRestarts) {
  CountdownWorld w(200);
  // Five seconds beyond a full round show that the wait holds and does not pay late or count below
  // zero.
  w.step(61 * 60 + 5 * 60);
  EXPECT_EQ(w.countdown->text, "0");
  EXPECT_EQ(reef::keys::gold.get(w.store), 200);
  reef::keys::gold.set(w.store, 190);  // spent in a shop
  // The waiting timer notices the spent gold within a second. It restarts although the payment
  // brings gold back to 200, because the choice rests on the 190 found before paying.
  w.second();
  EXPECT_EQ(reef::keys::gold.get(w.store), 200);
  EXPECT_EQ(w.goldLabel->text, "200");
  EXPECT_EQ(w.timer->timequa, 60.0f);
  w.second();
  EXPECT_EQ(w.countdown->text, "59");
}

TEST(Countdown, StopsForGoodWhenItsObjectIsDeactivated) {
  CountdownWorld w(150);
  w.step(10 * 60);
  ASSERT_EQ(w.countdown->text, "50");
  w.timer->gameObject().setActive(false);
  w.step(5 * 60);
  w.timer->gameObject().setActive(true);
  // Two minutes are far more than the 51 seconds the round still needed. An unchanged label and
  // balance show that deactivating ends the count and that activating again does not resume it.
  w.step(120 * 60);
  EXPECT_EQ(w.countdown->text, "50");
  EXPECT_EQ(reef::keys::gold.get(w.store), 150);
}

}  // namespace
