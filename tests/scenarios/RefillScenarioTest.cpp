// The refill in the real program: a save last seen a while ago opens on the
// home menu with the wallet refilled (up to 200) and shown, the countdown
// running beside it, and the last-seen time written again; a clock set back
// or an unreadable last-seen time pays nothing. MyHome asks for a review.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/sqlite/SqlitePrefStore.h"
#include "game/progression/LastSeenText.h"
#include "support/ProgramFiles.h"

namespace fs = std::filesystem;

namespace {

fs::path scratch() { return testing_support::scratchDir("refill"); }

// The local date and time `offsetSeconds` from now, as the program's clock reads it.
eng::LocalDateTime localTimeIn(long offsetSeconds) {
  const std::time_t t = std::time(nullptr) + offsetSeconds;
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// The label text of the first object of that name in a dump, or nothing.
std::optional<std::string> labelText(const nlohmann::json& dump, const std::string& name) {
  for (const auto& o : dump["objects"])
    if (o["name"] == name && o.contains("text")) return o["text"].get<std::string>();
  return std::nullopt;
}

struct RunResult {
  int code;
  nlohmann::json dump;
  std::string err;
};

// Runs the program headless from a prepared save (extra: more flags).
RunResult run(const std::string& name, const std::string& scene, int frames, const fs::path& prefs,
              const std::string& extra = "") {
  const fs::path dir = scratch();
  const fs::path dump = dir / (name + ".json"), err = dir / (name + ".err");
  fs::remove(dump);
  const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(REEF_BINARY) +
                          " --headless --scene " + scene + " --frames " + std::to_string(frames) + " --prefs " +
                          prefs.string() + " --dump " + dump.string() + " " + extra + " 2> " + err.string();
  const int status = std::system(cmd.c_str());
  std::ifstream f(err);
  std::stringstream ss;
  ss << f.rdbuf();
  return {WEXITSTATUS(status), testing_support::readJsonFile(dump), ss.str()};
}

struct HomeCase {
  const char* name;
  int gold;
  const char* now;                     // the program's --now; nullptr: the machine's clock
  std::optional<long> lastSeenOffset;  // seconds from the real now; nothing: storedText
  const char* storedText;
  int goldShown;
  const char* storedAfter;             // the last-seen time written; nullptr: within a minute of the real now
};

void PrintTo(const HomeCase& c, std::ostream* os) { *os << c.name; }

class RefillOnOpening : public ::testing::TestWithParam<HomeCase> {};

TEST_P(RefillOnOpening, TheHomeMenuShowsTheWalletAfterTheRefill) {
  const HomeCase& c = GetParam();
  const fs::path prefs = scratch() / (std::string(c.name) + ".sqlite");
  fs::remove(prefs);
  {
    auto store = eng::openPrefStore(prefs.string());
    ASSERT_TRUE(store);
    store->setInt("gold", c.gold);
    store->setString("datetime",
                     c.lastSeenOffset ? reef::formatLastSeen(localTimeIn(*c.lastSeenOffset)) : c.storedText);
  }
  // 150 frames: two and a half seconds, two steps of the countdown.
  const RunResult r = run(c.name, "Home", 150, prefs, c.now ? std::string("--now ") + c.now : "");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.dump["scene"], "Home");
  EXPECT_EQ(r.dump["prefs"]["gold"]["value"], c.goldShown);
  EXPECT_EQ(labelText(r.dump, "TextGold"), std::to_string(c.goldShown)) << "the wallet on the home menu";
  EXPECT_EQ(labelText(r.dump, "texttimecontrol"), "58") << "the countdown beside it";
  // The last-seen time is now again, in the stored form.
  const std::string stored = r.dump["prefs"]["datetime"]["value"].get<std::string>();
  if (c.storedAfter) {
    EXPECT_EQ(stored, c.storedAfter);
  } else {
    const auto back = reef::parseLastSeen(stored);
    ASSERT_TRUE(back) << stored;
    const int minutes = reef::wholeMinutesBetween(*back, localTimeIn(0));
    EXPECT_GE(minutes, 0) << stored;
    EXPECT_LE(minutes, 1) << stored;
  }
}

// 24 December 2026 was a Thursday.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefillOnOpening,
    ::testing::Values(
        HomeCase{"ten_minutes_away_by_the_clock_fills_to_200", 150, nullptr, -600, "", 200, nullptr},
        HomeCase{"ten_minutes_away_fills_to_200", 150, "2026-12-24T15:11:30", std::nullopt,
                 "Thu 24 Dec 3:01 PM 2026", 200, "Thu 24 Dec 3:11 PM 2026"},
        HomeCase{"four_whole_minutes_pay_40", 150, "2026-12-24T15:11:30", std::nullopt, "Thu 24 Dec 3:07 PM 2026",
                 190, "Thu 24 Dec 3:11 PM 2026"},
        HomeCase{"a_day_away_at_200_stays", 200, "2026-12-25T09:00:00", std::nullopt, "Thu 24 Dec 9:00 AM 2026", 200,
                 "Fri 25 Dec 9:00 AM 2026"},
        HomeCase{"clock_set_back_pays_nothing", 150, "2026-12-24T15:11:30", std::nullopt, "Thu 24 Dec 3:17 PM 2026",
                 150, "Thu 24 Dec 3:11 PM 2026"},
        HomeCase{"unreadable_last_seen_pays_nothing", 150, "2026-12-24T15:11:30", std::nullopt, "Donnerstag 17:07",
                 150, "Thu 24 Dec 3:11 PM 2026"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReviewOnMyHome, TheDesktopProgramRunsOneExchangeOnTheSimulatedStore) {
  const fs::path prefs = scratch() / "review.sqlite";
  fs::remove(prefs);
  {
    // A play count that would open the iOS gate: the desktop still asks once only.
    auto store = eng::openPrefStore(prefs.string());
    ASSERT_TRUE(store);
    store->setInt("PlayTime", 3);
  }
  const RunResult r = run("review", "MyHome", 60, prefs);
  ASSERT_EQ(r.code, 0) << r.err;
  auto count = [&](const std::string& line) {
    int n = 0;
    for (std::size_t at = r.err.find(line); at != std::string::npos; at = r.err.find(line, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("requestFlowOperationRoutine"), 1) << r.err;
  EXPECT_EQ(count("launchFlowOperationRoutine"), 1) << r.err;
  EXPECT_EQ(count("review info error"), 0) << r.err;
  EXPECT_EQ(count("review launch error"), 0) << r.err;
}

}  // namespace
