// The whole second flow in the real program from an empty store: the splash,
// the home menu, MY HOME (through its loading screen), the story's two steps,
// the level map, level 1 steered to its door, the win screen and back to the
// map, which shows level 1 finished with its stars and level 2 open; a
// restart on the same save shows the map the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "support/ProgramFiles.h"

namespace fs = std::filesystem;

namespace {
constexpr int kW = 1280, kH = 720;

fs::path scratch() { return testing_support::scratchDir("secondflow"); }

int run(const std::string& name, const std::string& args, const std::string& script, int frames,
        const fs::path& prefs) {
  const fs::path d = scratch(), file = d / (name + ".txt");
  std::ofstream(file) << script;
  const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(REEF_BINARY) +
                          " --headless " + args + " --size " + std::to_string(kW) + "x" + std::to_string(kH) +
                          " --frames " + std::to_string(frames) + " --script " + file.string() + " --prefs " +
                          prefs.string() + " 2> " + (d / (name + ".err")).string();
  return WEXITSTATUS(std::system(cmd.c_str()));
}

nlohmann::json dump(const fs::path& p) { return testing_support::readJsonFile(p); }

std::set<std::string> activeNames(const nlohmann::json& d) {
  std::set<std::string> out;
  for (const auto& o : d["objects"])
    if (o["active"].get<bool>()) out.insert(o["name"].get<std::string>());
  return out;
}

// The screen pixel of an object, through the dump's main camera.
std::string pixelOf(const nlohmann::json& d, const std::string& name) {
  for (const auto& o : d["objects"]) {
    if (o["name"] != name) continue;
    const auto& c = d["camera"];
    const double k = kH / (2 * c["size"].get<double>());
    const double x = kW / 2.0 + (o["x"].get<double>() - c["x"].get<double>()) * k;
    const double y = kH / 2.0 - (o["y"].get<double>() - c["y"].get<double>()) * k;
    return std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
  }
  return "";
}
}  // namespace

TEST(SecondFlow, HomeMyHomeStoryMapLevelOneWinAndTheMapRemembersAcrossARestart) {
  const fs::path d = scratch(), save = d / "save.sqlite";
  fs::remove(save);
  auto at = [&](const char* n) { return (d / (std::string(n) + ".json")).string(); };

  // Where level 1's door is on the screen.
  ASSERT_EQ(run("peek", "--scene LV1 --dump " + at("peek"), "", 1, d / "peek.sqlite"), 0);
  const std::string door = pixelOf(dump(at("peek")), "Door");
  ASSERT_FALSE(door.empty());

  const std::string script = std::string("2.5 press MyHome\n") + "6.0 dump " + at("myhome") + "\n" +
                             "6.5 press Tolevelselect\n7.0 dump " + at("story") + "\n" +
                             "7.2 press LoadScene\n7.8 press LoadScene\n" +
                             "11.5 dump " + at("map") + "\n" +
                             "12.0 press Level1\n13.0 dump " + at("level") + "\n" +
                             "13.2 down " + door + "\n" +
                             "18.5 dump " + at("win") + "\n" +
                             "19.0 up " + door + "\n20.0 press Tolevelselect\n" +
                             "21.5 dump " + at("mapAfter") + "\n";
  ASSERT_EQ(run("flow", "", script, 1300, save), 0);

  EXPECT_EQ(dump(at("myhome"))["scene"], "MyHome");
  EXPECT_EQ(dump(at("story"))["scene"], "Story1");
  const auto map = dump(at("map"));
  ASSERT_EQ(map["scene"], "SelectLevel");
  EXPECT_TRUE(activeNames(map).count("Stars1")) << "level 1 is open on a new save";
  EXPECT_FALSE(activeNames(map).count("Stars2")) << "level 2 is not";
  EXPECT_EQ(dump(at("level"))["scene"], "LV1");
  const auto win = dump(at("win"));
  ASSERT_EQ(win["scene"], "Win");
  EXPECT_EQ(win["prefs"]["isFinished1"]["value"], 1);
  const int stars = win["prefs"]["startsCount1"]["value"];
  EXPECT_GE(stars, 1);
  EXPECT_LE(stars, 3);

  auto remembers = [&](const nlohmann::json& m) {
    ASSERT_EQ(m["scene"], "SelectLevel");
    const auto on = activeNames(m);
    EXPECT_TRUE(on.count("Stars1")) << "level 1's stars";
    EXPECT_TRUE(on.count("Stars2")) << "level 2 is open";
    EXPECT_FALSE(on.count("Stars3")) << "level 3 is not";
    EXPECT_EQ(m["prefs"]["isFinished1"]["value"], 1);
    EXPECT_EQ(m["prefs"]["startsCount1"]["value"], stars);
  };
  remembers(dump(at("mapAfter")));

  // A new run on the same save.
  ASSERT_EQ(run("again", "--scene SelectLevel", std::string("0.5 dump ") + at("restart") + "\n", 40, save), 0);
  remembers(dump(at("restart")));
}
