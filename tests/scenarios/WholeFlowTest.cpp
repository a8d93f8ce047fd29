// The whole flow of the real program from an empty store: splash, home, two
// kill-alls bought in the shop, home again, the arena, kill all on a busy
// sea, back home. The gold at the end is what the store held, less the two
// items, plus what every fish killed pays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/FishRoster.h"
#include "content/ItemPrices.h"

#include "support/ProgramFiles.h"

namespace fs = std::filesystem;

namespace {
fs::path scratch() { return testing_support::scratchDir("wholeflow"); }

nlohmann::json readJson(const fs::path& p) { return testing_support::readJsonFile(p); }

// What the registered fish of a dump pay when killed: each fish clone is
// named after its kind ("Fish7FreeSign(Clone)"); the flock and school
// leaders only guide and are not registered. counted is how many were found.
int payOfRegisteredFish(const nlohmann::json& dump, int& counted) {
  static const std::regex fish(R"(^Fish(\d+)(.*)\(Clone\)$)");
  int pay = 0;
  counted = 0;
  for (const auto& o : dump["objects"]) {
    const std::string name = o["name"];
    std::smatch m;
    if (!o["active"].get<bool>() || !std::regex_match(name, m, fish)) continue;
    if (m[2].str().find("Leader") != std::string::npos) continue;
    pay += reef::fishKind(std::stoi(m[1].str())).gold;
    ++counted;
  }
  return pay;
}
}  // namespace

TEST(WholeFlow, SplashHomeShopArenaKillAllAndHomePaysEveryKill) {
  const int price = reef::itemPrice("itemnt");
  ASSERT_LE(2 * price, 200) << "a new player can buy two";
  const fs::path d = scratch();
  const fs::path before = d / "before.json", home = d / "home.json", shop = d / "shop.json";
  const std::string script = "2.5 dump " + home.string() + "\n" +
                             "2.6 press Shop\n"
                             "3.0 press Buyitemnt\n"
                             "3.2 press Buyitemnt\n"
                             "3.4 dump " + shop.string() + "\n" +
                             "3.5 press HomeButoon\n"
                             "4.0 press Play\n"
                             "29.0 dump " + before.string() + "\n" +
                             "29.0 press DestroyAll\n"
                             "30.5 back\n";
  const fs::path file = d / "flow.txt", prefs = d / "flow.sqlite", end = d / "end.json";
  std::ofstream(file) << script;
  fs::remove(prefs);
  const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(REEF_BINARY) +
                          " --headless --seed 7 --frames 1900 --script " + file.string() + " --prefs " +
                          prefs.string() + " --dump " + end.string() + " 2> " + (d / "flow.err").string();
  const int status = std::system(cmd.c_str());
  ASSERT_EQ(WEXITSTATUS(status), 0);

  EXPECT_EQ(readJson(home)["scene"], "Home");
  const auto atShop = readJson(shop);
  EXPECT_EQ(atShop["scene"], "Shop");
  EXPECT_EQ(atShop["prefs"]["gold"]["value"], 200 - 2 * price);
  EXPECT_EQ(atShop["prefs"]["itemnt"]["value"], 2);

  // A busy sea, nothing shot yet: the purchase is all the gold has seen.
  const auto sea = readJson(before);
  ASSERT_EQ(sea["scene"], "Play");
  EXPECT_EQ(sea["prefs"]["gold"]["value"], 200 - 2 * price);
  int counted = 0;
  const int pay = payOfRegisteredFish(sea, counted);
  ASSERT_GE(sea["counters"]["registry"].get<double>(), 6) << "the sea is busy";
  ASSERT_EQ(counted, sea["counters"]["registry"].get<double>()) << "every registered fish is counted once";

  const auto last = readJson(end);
  EXPECT_EQ(last["scene"], "Home");
  EXPECT_EQ(last["prefs"]["itemnt"]["value"], 1);
  EXPECT_EQ(last["prefs"]["gold"]["value"], 200 - 2 * price + pay);
  EXPECT_GT(pay, 0);
}

// The shop's two video buttons in the real program, by the --ads flag: with
// videos that finish both pay (500 and 50); videos that are skipped or break
// off pay nothing, and without adverts nothing plays.
TEST(WholeFlow, TheShopsVideoButtonsFollowTheAdsFlag) {
  struct Case {
    const char* ads;
    int gold;
  };
  const fs::path d = scratch();
  const fs::path file = d / "videos.txt";
  std::ofstream(file) << "0.2 press OpenShop\n"
                         "1.0 press showAds\n"
                         "3.5 press OpenShop\n"
                         "3.6 press myAds\n";
  for (const Case c : {Case{"finish", 750}, Case{"skip", 200}, Case{"fail", 200}, Case{"none", 200}}) {
    SCOPED_TRACE(c.ads);
    const fs::path prefs = d / (std::string(c.ads) + ".sqlite"), end = d / (std::string(c.ads) + ".json");
    fs::remove(prefs);
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(REEF_BINARY) +
                            " --headless --scene Shop --ads " + c.ads + " --frames 420 --script " + file.string() +
                            " --prefs " + prefs.string() + " --dump " + end.string() + " 2> " +
                            (d / (std::string(c.ads) + ".err")).string();
    const int status = std::system(cmd.c_str());
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const auto last = readJson(end);
    EXPECT_EQ(last["scene"], "Shop");
    const int gold = last["prefs"].contains("gold") ? last["prefs"]["gold"]["value"].get<int>() : 200;
    EXPECT_EQ(gold, c.gold);
  }
}
