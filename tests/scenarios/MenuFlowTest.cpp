// The menus in the real program from an empty store: the splash, the home
// menu, the shop and back, and the back key on the splash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/prefs/PrefStore.h"
#include "game/progression/ButtonBuyControl.h"
#include "support/Arena.h"

#include "support/ProgramFiles.h"

namespace fs = std::filesystem;

namespace {
fs::path scratch() { return testing_support::scratchDir("menus"); }

nlohmann::json readJson(const fs::path& p) { return testing_support::readJsonFile(p); }

// Runs the program headless on an empty store (no --scene: the build's first scene).
int runScenario(const std::string& name, const std::string& script, int frames, const fs::path& dump,
                const std::string& extraArgs = "") {
  const fs::path dir = scratch();
  const fs::path file = dir / (name + ".txt"), prefs = dir / (name + ".sqlite");
  std::ofstream(file) << script;
  // The store and the dump keep their names from one test run to the next, so both are deleted
  // first: a leftover store would bring old gold and items into a run meant to start empty, and a
  // leftover dump could be read as this run's result.
  fs::remove(prefs);
  fs::remove(dump);
  const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(REEF_BINARY) +
                          " --headless --frames " + std::to_string(frames) + " --script " + file.string() +
                          " --prefs " + prefs.string() + " --dump " + dump.string() + " " + extraArgs + " 2> " +
                          (dir / (name + ".err")).string();
  const int status = std::system(cmd.c_str());
  // std::system returns a wait status, not the exit code itself, so the code is extracted before
  // callers compare it with 0.
  return WEXITSTATUS(status);
}

// True when the dump holds an active object of that name.
bool shows(const nlohmann::json& dump, const std::string& name) {
  // Names need not be unique, so an inactive match does not end the search; a later active object
  // of the same name still counts.
  for (const auto& o : dump["objects"])
    if (o["name"] == name && o["active"].get<bool>()) return true;
  return false;
}

// The kill-all price as the shop scene sets it.
int killAllPrice() {
  // Reads the price in-process from the button's own component, so the test follows a price
  // change. Resources and scenes are registered before the load, and a missing button gives -1,
  // which the caller's check for a positive price rejects.
  testing_support::ArenaWorld w;
  reef::registerResources(w.engine);
  reef::registerScenes(w.engine);
  w.engine.loadSceneNow("Shop");
  eng::GameObject* buy = w.engine.find("Buyitemnt");
  return buy ? buy->getComponent<reef::ButtonBuyControl>()->price : -1;
}
}  // namespace

TEST(MenuFlow, SplashHomeShopTwoKillAllsAndBackHome) {
  const int price = killAllPrice();
  ASSERT_GT(price, 0);
  ASSERT_LE(2 * price, 200) << "a new player can buy two";
  const fs::path d = scratch();
  // Script times are in seconds at 60 frames each, so the 300 frames last 5 seconds and the back
  // key at 3.8 leaves 1.2 seconds to reach the home menu before the final dump.
  const std::string script = "1.0 dump " + (d / "at-splash.json").string() + "\n" +
                             "2.5 dump " + (d / "at-home.json").string() + "\n" +
                             "2.6 press Shop\n"
                             "3.0 dump " + (d / "at-shop.json").string() + "\n" +
                             "3.2 press Buyitemnt\n"
                             "3.4 press Buyitemnt\n"
                             "3.8 back\n";
  const fs::path dump = d / "flow.json";
  ASSERT_EQ(runScenario("flow", script, 300, dump), 0);
  const auto splash = readJson(d / "at-splash.json");
  EXPECT_NE(splash["scene"], "Home");
  EXPECT_NE(splash["scene"], "Play");
  EXPECT_EQ(readJson(d / "at-home.json")["scene"], "Home");
  EXPECT_EQ(readJson(d / "at-shop.json")["scene"], "Shop");
  const auto end = readJson(dump);
  EXPECT_EQ(end["scene"], "Home");
  // Reaching the full frame count shows that back in the shop returned to the menu without ending
  // the program, as it does on the splash.
  EXPECT_EQ(end["frame"], 300);
  EXPECT_EQ(end["prefs"]["gold"]["value"], 200 - 2 * price);
  EXPECT_EQ(end["prefs"]["itemnt"]["value"], 2);
}

TEST(MenuFlow, BackOnTheSplashEndsTheRunBeforeHome) {
  const fs::path dump = scratch() / "quit.json";
  // The 600 frames are only an upper limit: the key at 1.0 second falls on frame 60, and a run
  // that ignored it would go on well past that.
  ASSERT_EQ(runScenario("quit", "1.0 back\n", 600, dump), 0);
  const auto end = readJson(dump);
  EXPECT_EQ(end["frame"], 60) << "the program stopped in the frame of the key";
  EXPECT_NE(end["scene"], "Home");
  EXPECT_TRUE(end["prefs"].empty()) << end["prefs"].dump();
}

// The home menu's interstitial: never on the first visit from the splash; a
// second after coming back from the arena once it has loaded; never when no
// advert loads.
TEST(MenuFlow, TheInterstitialGreetsAPlayerBackFromTheArenaOnly) {
  struct Case {
    const char* name;
    const char* ads;
    bool shownBack;
  };
  for (const Case& c : {Case{"finish", "finish", true}, Case{"none", "none", false}}) {
    SCOPED_TRACE(c.name);
    const fs::path d = scratch();
    const fs::path first = d / "first.json", early = d / "early.json", late = d / "late.json";
    // The two later dumps lie on either side of the one-second delay: home is pressed at 5.0, so
    // 5.5 is half a second after it and 6.5 is one and a half. The 420 frames end at 7.0, after
    // the last dump.
    const std::string script = "3.5 dump " + first.string() + "\n" +
                               "3.6 press Play\n"
                               "5.0 press homeButton\n"
                               "5.5 dump " + early.string() + "\n" +
                               "6.5 dump " + late.string() + "\n";
    const fs::path dump = d / "interstitial.json";
    // The case name gives each run its own script, store and log, but the dump paths are shared,
    // so they must be read before the next case overwrites them.
    ASSERT_EQ(runScenario(std::string("interstitial-") + c.name, script, 420, dump, std::string("--ads ") + c.ads), 0);
    const auto atFirst = readJson(first), atEarly = readJson(early), atLate = readJson(late);
    ASSERT_EQ(atFirst["scene"], "Home");
    EXPECT_FALSE(shows(atFirst, "AdOverlay")) << "not on the first visit";
    // The scene is checked first, since a missing overlay would prove nothing if the program were
    // still in the arena.
    ASSERT_EQ(atEarly["scene"], "Home");
    EXPECT_FALSE(shows(atEarly, "AdOverlay")) << "not before the delay";
    EXPECT_EQ(atLate["scene"], "Home");
    EXPECT_EQ(shows(atLate, "AdOverlay"), c.shownBack);
  }
}
