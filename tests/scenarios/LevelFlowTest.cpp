// The level flow in the real program from an empty store: the home menu's
// MyHome button, its loading screen, the player's home, the two story steps
// and on to the level map; then the home skips the story.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/ProgramFiles.h"

namespace fs = std::filesystem;

namespace {
fs::path scratch() { return testing_support::scratchDir("levelflow"); }

nlohmann::json readJson(const fs::path& p) { return testing_support::readJsonFile(p); }

std::string readText(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The stored story counter in a dump, or -1 when absent.
int storyIn(const nlohmann::json& dump) {
  const auto& prefs = dump["prefs"];
  return prefs.contains("Story") ? prefs["Story"]["value"].get<int>() : -1;
}
}  // namespace

// Runs the program headless from `scene` on the store at `prefs`; the log goes to `err`.
int run(const std::string& scene, const std::string& script, int frames, const fs::path& prefs, const fs::path& err) {
  const fs::path file = scratch() / (scene + ".txt");
  std::ofstream(file) << script;
  const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(REEF_BINARY) +
                          " --headless --scene " + scene + " --frames " + std::to_string(frames) + " --script " +
                          file.string() + " --prefs " + prefs.string() + " 2> " + err.string();
  return WEXITSTATUS(std::system(cmd.c_str()));
}

TEST(LevelFlow, HomeToMyHomeThroughTheStoryToTheMapThenStraightToTheMap) {
  const fs::path d = scratch();
  auto at = [&d](const char* name) { return (d / name).string(); };
  const fs::path prefs = d / "flow.sqlite", err = d / "flow.err", err2 = d / "again.err";
  fs::remove(prefs);
  const std::string script = "0.5 press MyHome\n"
                             "1.0 dump " + at("loading.json") + "\n" +
                             "3.9 dump " + at("myhome.json") + "\n" +
                             "4.0 press Tolevelselect\n"
                             "4.3 dump " + at("story-1.json") + "\n" +
                             "4.4 press LoadScene\n"
                             "4.7 dump " + at("story-2.json") + "\n" +
                             "4.8 press LoadScene\n"
                             "5.1 dump " + at("loadmap.json") + "\n" +
                             "8.5 dump " + at("after-story.json") + "\n";
  ASSERT_EQ(run("Home", script, 520, prefs, err), 0) << readText(err);

  EXPECT_EQ(readJson(d / "loading.json")["scene"], "LoadMyHome");
  EXPECT_EQ(readJson(d / "myhome.json")["scene"], "MyHome");
  const auto story1 = readJson(d / "story-1.json");
  EXPECT_EQ(story1["scene"], "Story1");
  EXPECT_LE(storyIn(story1), 0) << "absent, or set to 0 on first use";
  EXPECT_GE(storyIn(story1), -1);
  const auto story2 = readJson(d / "story-2.json");
  EXPECT_EQ(story2["scene"], "Story1");
  EXPECT_EQ(storyIn(story2), 1);
  const auto loadmap = readJson(d / "loadmap.json");
  EXPECT_EQ(loadmap["scene"], "LoadMap");
  EXPECT_EQ(storyIn(loadmap), 2);

  // A later visit: the counter was saved, so the home skips the story.
  const std::string again = "0.3 press Tolevelselect\n0.6 dump " + at("second-visit.json") + "\n";
  ASSERT_EQ(run("MyHome", again, 40, prefs, err2), 0) << readText(err2);
  EXPECT_EQ(storyIn(readJson(d / "second-visit.json")), 2);

  EXPECT_EQ(readJson(d / "after-story.json")["scene"], "SelectLevel");
  EXPECT_EQ(readJson(d / "second-visit.json")["scene"], "SelectLevel");
  const std::string log = readText(err) + readText(err2);
  EXPECT_EQ(count(log, "Scene not found"), 0) << log;
}
