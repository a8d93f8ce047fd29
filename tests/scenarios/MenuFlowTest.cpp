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
int runScenario(const std::string& name, const std::string& script, int frames, const fs::path& dump) {
  const fs::path dir = scratch();
  const fs::path file = dir / (name + ".txt"), prefs = dir / (name + ".sqlite");
  std::ofstream(file) << script;
  fs::remove(prefs);
  fs::remove(dump);
  const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(REEF_BINARY) +
                          " --headless --frames " + std::to_string(frames) + " --script " + file.string() +
                          " --prefs " + prefs.string() + " --dump " + dump.string() + " 2> " +
                          (dir / (name + ".err")).string();
  const int status = std::system(cmd.c_str());
  return WEXITSTATUS(status);
}

// The kill-all price as the shop scene sets it.
int killAllPrice() {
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
  EXPECT_EQ(end["frame"], 300);
  EXPECT_EQ(end["prefs"]["gold"]["value"], 200 - 2 * price);
  EXPECT_EQ(end["prefs"]["itemnt"]["value"], 2);
}

TEST(MenuFlow, BackOnTheSplashEndsTheRunBeforeHome) {
  const fs::path dump = scratch() / "quit.json";
  ASSERT_EQ(runScenario("quit", "1.0 back\n", 600, dump), 0);
  const auto end = readJson(dump);
  EXPECT_EQ(end["frame"], 60) << "the program stopped in the frame of the key";
  EXPECT_NE(end["scene"], "Home");
  EXPECT_TRUE(end["prefs"].empty()) << end["prefs"].dump();
}
