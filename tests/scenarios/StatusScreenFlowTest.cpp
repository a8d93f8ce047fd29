// The status screen in the real program: from a prepared save, MyHome opens
// the screen, and purchases with enough and with too little soul and money,
// equipping and closing leave the expected values in the save.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/prefs/sqlite/SqlitePrefStore.h"
#include "support/ProgramFiles.h"

namespace fs = std::filesystem;

namespace {

bool activeIn(const nlohmann::json& dump, const std::string& name) {
  for (const auto& o : dump["objects"])
    if (o["name"] == name) return o["active"].get<bool>();
  return false;
}

int intPref(const nlohmann::json& dump, const char* key) {
  const auto& p = dump["prefs"][key];
  return p.is_object() ? p["value"].get<int>() : -999999;
}

TEST(StatusScreenFlow, PurchasesWithEnoughAndTooLittleLeaveTheExpectedSave) {
  const fs::path d = testing_support::scratchDir("status");
  const fs::path prefs = d / "status.sqlite", script = d / "status.txt", end = d / "end.json";
  fs::remove(prefs);
  fs::remove(end);
  {
    auto store = eng::openPrefStore(prefs.string());
    ASSERT_TRUE(store);
    store->setInt("SOUL", 2000);   // character 1 (900), twice over, but not 2 (6900)
    store->setInt("MONEY", 1500);  // one upgrade, not two
    store->setInt("HP", 120);
    store->save();
  }
  std::ofstream(script) << "0.2 press OpenStatus\n"
                           "0.3 dump " << (d / "opened.json").string() << "\n"
                           "0.4 press Unlock1\n"   // 900 of 2000 soul
                           "0.5 press Unlock2\n"   // 6900: too little
                           "0.6 press Unlock1\n"   // already unlocked: free, though the soul would cover it
                           "0.7 press HPUP\n"      // 1000 of 1500 money
                           "0.8 press PowerUP\n"   // 500 left: too little
                           "0.9 press Choose2\n"   // locked
                           "1.0 press Choose1\n"
                           "1.1 dump " << (d / "bought.json").string() << "\n"
                           "1.2 press CloseStatus\n";
  const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(REEF_BINARY) +
                          " --headless --scene MyHome --frames 90 --script " + script.string() + " --prefs " +
                          prefs.string() + " --dump " + end.string() + " 2> " + (d / "status.err").string();
  ASSERT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);

  const auto opened = testing_support::readJsonFile(d / "opened.json");
  EXPECT_EQ(opened["scene"], "MyHome");
  EXPECT_TRUE(activeIn(opened, "StatusPanel"));
  // The first-run values filled what the save lacked and kept what it had.
  EXPECT_EQ(intPref(opened, "LEVEL"), 1);
  EXPECT_EQ(intPref(opened, "STAMINA"), 100);
  EXPECT_EQ(intPref(opened, "HP"), 120);
  EXPECT_EQ(intPref(opened, "CharacterUnlock"), 0);

  const auto bought = testing_support::readJsonFile(d / "bought.json");
  EXPECT_TRUE(activeIn(bought, "StatusPanel"));
  EXPECT_EQ(intPref(bought, "SOUL"), 1100);
  EXPECT_EQ(intPref(bought, "CharacterUnlock"), 1);
  EXPECT_EQ(intPref(bought, "MONEY"), 500);
  EXPECT_EQ(intPref(bought, "HP"), 130);
  EXPECT_EQ(intPref(bought, "STAMINA"), 100);
  EXPECT_EQ(intPref(bought, "Character"), 1);

  const auto last = testing_support::readJsonFile(end);
  EXPECT_EQ(last["frame"], 90);
  EXPECT_FALSE(activeIn(last, "StatusPanel"));
  EXPECT_EQ(last["prefs"], bought["prefs"]) << "closing changes nothing";
}

}  // namespace
