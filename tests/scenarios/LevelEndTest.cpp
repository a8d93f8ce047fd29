// A level in the real program from an empty store: steering the submarine to
// the door wins (the result stored, the win screen paying gold, its button
// back to the level map); steering it into an urchin shows the game-over
// panel, then the game-over screen, whose retry plays the level again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/Game.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "support/ProgramFiles.h"

namespace fs = std::filesystem;

namespace {
constexpr int kW = 1280, kH = 720;

fs::path scratch() { return testing_support::scratchDir("levels"); }

int run(const std::string& name, const std::string& scene, const std::string& script, int frames,
        const fs::path& dump) {
  const fs::path dir = scratch();
  const fs::path file = dir / (name + ".txt"), prefs = dir / (name + ".sqlite");
  std::ofstream(file) << script;
  fs::remove(prefs);
  fs::remove(dump);
  const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(REEF_BINARY) +
                          " --headless --scene " + scene + " --size " + std::to_string(kW) + "x" +
                          std::to_string(kH) + " --frames " + std::to_string(frames) + " --script " +
                          file.string() + " --prefs " + prefs.string() + " --dump " + dump.string() + " 2> " +
                          (dir / (name + ".err")).string();
  return WEXITSTATUS(std::system(cmd.c_str()));
}

struct View {
  double x, y, half;
};

// The main camera as the dump gives it ("camera": {x, y, size}); a dump
// without it: the level camera's known framing, the 16 x 10.2 area of the
// play field and its display band, centred at (0, 0.6).
View cameraOf(const nlohmann::json& d) {
  if (d.contains("camera") && d["camera"].is_object())
    return {d["camera"]["x"].get<double>(), d["camera"]["y"].get<double>(), d["camera"]["size"].get<double>()};
  const double aspect = static_cast<double>(kW) / kH;
  return {0, 0.6, std::max(10.2 / 2, 8 / aspect)};
}

const nlohmann::json* object(const nlohmann::json& d, const std::string& name) {
  for (const auto& o : d["objects"])
    if (o["name"] == name) return &o;
  return nullptr;
}

// The screen pixel of the named object.
std::string pixelOf(const nlohmann::json& d, const std::string& name) {
  const nlohmann::json* o = object(d, name);
  if (!o) return "";
  const View v = cameraOf(d);
  const double k = kH / (2 * v.half);
  const double px = kW / 2.0 + ((*o)["x"].get<double>() - v.x) * k;
  const double py = kH / 2.0 - ((*o)["y"].get<double>() - v.y) * k;
  return std::to_string(px) + " " + std::to_string(py);
}

// The first frame of LV1, to read where things are.
nlohmann::json firstFrame() {
  const fs::path dump = scratch() / "first.json";
  EXPECT_EQ(run("first", "LV1", "", 1, dump), 0);
  return testing_support::readJsonFile(dump);
}

// The scene at position 1 of the game's build list, whatever it is named.
std::string buildIndexOne() {
  eng::MemoryPrefStore store;
  eng::Engine e;
  e.setPrefs(&store);
  reef::registerScenes(e);
  return e.sceneNames().at(1);
}
}  // namespace

TEST(LevelScenario, SteeringToTheDoorWinsRecordsTheLevelAndTheMapFollows) {
  const nlohmann::json start = firstFrame();
  const std::string door = pixelOf(start, "Door");
  ASSERT_FALSE(door.empty()) << "LV1 has a Door";
  ASSERT_NE(object(start, "Player"), nullptr);
  EXPECT_EQ((*object(start, "Player"))["tag"], "Player");
  const fs::path d = scratch();
  const std::string script = "0.2 down " + door + "\n" +
                             "6.0 dump " + (d / "won.json").string() + "\n" +
                             "9.0 press Tolevelselect\n";
  const fs::path dump = d / "level-end.json";
  ASSERT_EQ(run("win", "LV1", script, 560, dump), 0);
  const auto won = testing_support::readJsonFile(d / "won.json");
  EXPECT_EQ(won["scene"], "Win");
  EXPECT_EQ(won["prefs"]["isFinished1"]["value"], 1);
  EXPECT_EQ(won["prefs"]["startsCount1"]["value"], 3) << "the straight run is well within par";
  const int goldAtWin = won["prefs"].contains("gold") ? won["prefs"]["gold"]["value"].get<int>() : 200;
  const auto end = testing_support::readJsonFile(dump);
  EXPECT_EQ(end["scene"], buildIndexOne());
  EXPECT_EQ(end["prefs"]["LEVEL"]["value"], 1);
  EXPECT_GE(end["prefs"]["gold"]["value"].get<int>(), goldAtWin + 2) << "a gold a second on the win screen";
  EXPECT_EQ(end["prefs"]["isFinished1"]["value"], 1);
}

TEST(LevelScenario, AnUrchinShowsThePanelThenTheGameOverScreenWhoseRetryPlaysAgain) {
  const nlohmann::json start = firstFrame();
  // The first urchin of the list lies off the straight way to the door.
  const std::string urchin = pixelOf(start, "DeadZone");
  ASSERT_FALSE(urchin.empty());
  const fs::path d = scratch();
  const std::string script = "0.2 down " + urchin + "\n" +
                             "3.5 dump " + (d / "caught.json").string() + "\n" +
                             "3.6 up " + urchin + "\n" +
                             "9.5 dump " + (d / "over.json").string() + "\n" +
                             "9.6 press Retry\n";
  const fs::path dump = d / "retry.json";
  ASSERT_EQ(run("lose", "LV1", script, 600, dump), 0);
  const auto caught = testing_support::readJsonFile(d / "caught.json");
  EXPECT_EQ(caught["scene"], "LV1");
  ASSERT_NE(object(caught, "GameoverPanel"), nullptr);
  EXPECT_EQ((*object(caught, "GameoverPanel"))["active"], true);
  EXPECT_FALSE(caught["prefs"].contains("isFinished1"));
  EXPECT_EQ(testing_support::readJsonFile(d / "over.json")["scene"], "GameOver");
  const auto end = testing_support::readJsonFile(dump);
  EXPECT_EQ(end["scene"], "LV1");
  EXPECT_EQ((*object(end, "GameoverPanel"))["active"], false) << "a fresh level";
  EXPECT_FALSE(end["prefs"].contains("isFinished1"));
}
