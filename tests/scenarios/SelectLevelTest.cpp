// The level map in the real program, on a save where level 1 is finished
// with two stars: the dump's camera, a drag that pans the map, and a tap on
// level 2 by name and at its world position through the camera.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/Game.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/sqlite/SqlitePrefStore.h"
#include "game/persistence/PrefKeys.h"
#include "game/progression/Data.h"
#include "support/ProgramFiles.h"

namespace fs = std::filesystem;

namespace {
fs::path scratch() { return testing_support::scratchDir("select-level"); }

// A save with level 1 finished with two stars.
fs::path preparedSave(const std::string& name) {
  const fs::path p = scratch() / (name + ".sqlite");
  fs::remove(p);
  auto store = eng::openPrefStore(p.string());
  if (store) reef::Data::SaveData(*store, 1, true, 2);
  return p;
}

int runMap(const std::string& name, const std::string& script, const fs::path& prefs, const fs::path& dump) {
  const fs::path dir = scratch();
  const fs::path file = dir / (name + ".txt");
  std::ofstream(file) << script;
  fs::remove(dump);
  const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(REEF_BINARY) +
                          " --headless --scene SelectLevel --frames 120 --size 1280x720 --script " + file.string() +
                          " --prefs " + prefs.string() + " --dump " + dump.string() + " 2> " +
                          (dir / (name + ".err")).string();
  return WEXITSTATUS(std::system(cmd.c_str()));
}

const nlohmann::json* object(const nlohmann::json& dump, const std::string& name) {
  for (const auto& o : dump["objects"])
    if (o["name"] == name) return &o;
  return nullptr;
}

bool active(const nlohmann::json& dump, const std::string& name) {
  const nlohmann::json* o = object(dump, name);
  return o && (*o)["active"].get<bool>();
}

// The camera position the map stored on selection, if any.
bool storedCamera(const fs::path& prefs, eng::Vec3& out) {
  auto store = eng::openPrefStore(prefs.string());
  if (!store || !reef::keys::currentCamPos.present(*store)) return false;
  out = reef::keys::currentCamPos.get(*store);
  return true;
}

// The scene a selection of level 2 leads to: "LV2" once the build has it, else the map stays.
std::string sceneAfterLevel2() {
  eng::MemoryPrefStore store;
  eng::Engine e;
  e.setPrefs(&store);
  reef::registerScenes(e);
  return e.hasScene("LV2") ? "LV2" : "SelectLevel";
}

// The finger sweeps 600 px left and 100 px up over half a second.
const char* const kDrag = "0.2 drag 1000 400 400 300 0.5\n";
constexpr float kPixelsPerUnit = 720.0f / 10.0f;  // the map's camera shows 10 units of height

// Screen pixel of a world point through the dump's camera at 1280x720.
eng::Vec2 screenOf(const nlohmann::json& camera, float x, float y) {
  const float ppu = 720.0f / (2 * camera["size"].get<float>());
  return {(x - camera["x"].get<float>()) * ppu + 640, 360 - (y - camera["y"].get<float>()) * ppu};
}
}  // namespace

TEST(SelectLevel, OpensWithLevelTwoOpenPansWithADragAndTakesLevelTwoByName) {
  const fs::path d = scratch();
  const fs::path prefs = preparedSave("by-name");
  const std::string script = "0.1 dump " + (d / "start.json").string() + "\n" + kDrag +
                             "1.0 dump " + (d / "dragged.json").string() + "\n" + "1.2 press Level2\n";
  const fs::path dump = d / "by-name.json";
  ASSERT_EQ(runMap("by-name", script, prefs, dump), 0);

  const auto start = testing_support::readJsonFile(d / "start.json");
  ASSERT_EQ(start["scene"], "SelectLevel");
  ASSERT_TRUE(start["camera"].is_object()) << start["camera"].dump();
  EXPECT_FLOAT_EQ(start["camera"]["size"].get<float>(), 5);
  // Level 1 finished: its badge and level 2's show, level 3 is still locked.
  EXPECT_TRUE(active(start, "Stars1"));
  EXPECT_TRUE(active(start, "Stars2"));
  EXPECT_FALSE(active(start, "Stars3"));
  EXPECT_TRUE(active(start, "loadingText"));

  const auto dragged = testing_support::readJsonFile(d / "dragged.json");
  const float x0 = start["camera"]["x"], y0 = start["camera"]["y"];
  const float x1 = dragged["camera"]["x"], y1 = dragged["camera"]["y"];
  EXPECT_NEAR(x1 - x0, 600 / kPixelsPerUnit, 1e-3) << "the map followed the finger left";
  EXPECT_FLOAT_EQ(y1, y0) << "the camera already sat on the map's lower edge";

  const auto end = testing_support::readJsonFile(dump);
  EXPECT_EQ(end["scene"], sceneAfterLevel2());
  eng::Vec3 saved;
  ASSERT_TRUE(storedCamera(prefs, saved)) << "selecting level 2 stores the camera";
  EXPECT_FLOAT_EQ(saved.x, x1);
  EXPECT_FLOAT_EQ(saved.y, y1);
}

TEST(SelectLevel, ATapAtAWorldPointThroughTheDumpsCamera) {
  const fs::path d = scratch();
  // A first run finds where the camera is after the drag and where the signs stand.
  const fs::path probePrefs = preparedSave("probe");
  ASSERT_EQ(runMap("probe", std::string(kDrag) + "1.0 dump " + (d / "probe-at.json").string() + "\n", probePrefs,
                   d / "probe.json"),
            0);
  const auto probe = testing_support::readJsonFile(d / "probe-at.json");
  const nlohmann::json* level2 = object(probe, "Level2");
  const nlohmann::json* level3 = object(probe, "Level3");
  ASSERT_TRUE(level2 && level3);

  struct Case {
    const char* name;
    const nlohmann::json* sign;
    bool selects;
  };
  for (const Case& c : {Case{"level 2 is open", level2, true}, Case{"level 3 is locked", level3, false}}) {
    SCOPED_TRACE(c.name);
    const eng::Vec2 p = screenOf(probe["camera"], (*c.sign)["x"], (*c.sign)["y"]);
    ASSERT_GT(p.x, 0);
    ASSERT_LT(p.x, 1280);
    const fs::path prefs = preparedSave("tap");
    const std::string script = std::string(kDrag) + "1.2 tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    const fs::path dump = d / "tap.json";
    ASSERT_EQ(runMap("tap", script, prefs, dump), 0);
    eng::Vec3 saved;
    EXPECT_EQ(storedCamera(prefs, saved), c.selects);
    const auto end = testing_support::readJsonFile(dump);
    EXPECT_EQ(end["scene"], c.selects ? sceneAfterLevel2() : "SelectLevel");
    if (!c.selects) continue;
    EXPECT_FLOAT_EQ(saved.x, probe["camera"]["x"].get<float>());
    EXPECT_FLOAT_EQ(saved.y, probe["camera"]["y"].get<float>());
  }
}
