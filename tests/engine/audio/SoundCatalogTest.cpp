// The catalogue beside the sound files: clips load through the audio system,
// groups are defined exactly as written, one line says how many clips came
// from files, and a bad entry is reported and left out without stopping the
// rest.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundCatalog.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/SoundTestFiles.h"

using namespace eng;
using nlohmann::json;

namespace {

// Writes a catalogue and small WAV files into a scratch folder, loads the catalogue and compares
// the result with what the JSON said. The tests that need a readable catalogue start from one good
// version and damage either the JSON or the files beside it. Loading yields clip paths and groups;
// the clips reach an audio backend only when the catalogue is registered into an AudioSystem, and
// the backend here just notes their names. Log messages are part of the expected result, so a
// LogCapture has to be alive before the call whose messages are checked.
class LoadedNames final : public AudioBackend {
public:
  explicit LoadedNames(std::set<std::string>& names) : m_names(names) {}
  void load(const AudioClip& c) override { m_names.insert(c.name); }
  int play(const std::string&, float, bool) override { return 1; }
  void stop(int) override {}
  bool isPlaying(int) const override { return false; }

private:
  // Held by reference so that the test can still read the names after the AudioSystem has taken
  // ownership of the backend; the set must outlive that system.
  std::set<std::string>& m_names;
};

// The clip "tune" is used by the group "tune" alone, while "pop" is used by all three groups.
// Losing the clip "tune" therefore costs exactly one group.
json goodCatalogue() {
  return json::parse(R"({
    "clips": {"pop": "pop.wav", "tune": "music/tune.wav"},
    "groups": {
      "pop": {"clips": ["pop"], "volume": 0.55, "loop": false, "voices": 6},
      "tune": {"clips": ["tune", "pop"], "volume": 0.5, "loop": true, "voices": 1},
      "plain": {"clips": ["pop"]}
    }})");
}

class SoundCatalogFiles : public ::testing::Test {
protected:
  void SetUp() override {
    // The subfolder has to exist before the tone is written, since opening an output stream
    // creates a file but not its folder.
    soundtest::fs::create_directories(dir.file("music"));
    soundtest::writeTone(dir.file("pop.wav"), 0.1);
    soundtest::writeTone(dir.file("music/tune.wav"), 0.3);
  }
  std::string write(const json& j) {
    soundtest::writeText(dir.file("catalog.json"), j.dump());
    return dir.file("catalog.json");
  }
  soundtest::TempDir dir;
};

TEST_F(SoundCatalogFiles, ClipsLoadFromTheirFilesAndGroupsAreDefinedAsWritten) {
  SoundCatalog cat;
  LogCapture log;
  ASSERT_TRUE(cat.load(write(goodCatalogue())));
  EXPECT_EQ(cat.folder(), dir.path());
  EXPECT_EQ(cat.clipFiles().at("tune"), dir.file("music/tune.wav"));
  const SoundGroup& tune = cat.groups().at("tune");
  EXPECT_EQ(tune.clips, (std::vector<std::string>{"tune", "pop"}));
  EXPECT_FLOAT_EQ(tune.volume, 0.5f);
  EXPECT_TRUE(tune.loop);
  EXPECT_EQ(tune.voiceLimit, 1);
  const SoundGroup& pop = cat.groups().at("pop");
  EXPECT_FLOAT_EQ(pop.volume, 0.55f);
  EXPECT_FALSE(pop.loop);
  EXPECT_EQ(pop.voiceLimit, 6);
  const SoundGroup& plain = cat.groups().at("plain");
  // Compared with a fresh SoundGroup rather than with numbers, so a changed default needs no
  // change here.
  EXPECT_FLOAT_EQ(plain.volume, SoundGroup{}.volume) << "left out fields keep the defaults";
  EXPECT_EQ(plain.voiceLimit, SoundGroup{}.voiceLimit);

  std::set<std::string> loaded;
  AudioSystem audio(std::make_unique<LoadedNames>(loaded));
  // Two, because clips are counted and not the three groups.
  EXPECT_EQ(cat.registerInto(audio), 2);
  EXPECT_EQ(loaded, (std::set<std::string>{"pop", "tune"}));
  EXPECT_EQ(audio.clipCounts().fromFiles, 2);
  EXPECT_EQ(audio.clipCounts().fromMemory, 0);
  for (const char* g : {"pop", "tune", "plain"}) EXPECT_TRUE(audio.hasGroup(g)) << g;
  EXPECT_TRUE(log.has(LogLevel::Info, "Sounds loaded from files: 2 clips from " + dir.path()));
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(SoundCatalogFiles, AMissingClipFileIsNamedAndTheRestStillLoads) {
  soundtest::fs::remove(dir.file("pop.wav"));
  SoundCatalog cat;
  ASSERT_TRUE(cat.load(write(goodCatalogue())));
  // Started after load, so the errors counted below come from registering and playing, not from
  // reading the catalogue.
  LogCapture log;
  AudioSystem audio;
  EXPECT_EQ(cat.registerInto(audio), 1);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find(dir.file("pop.wav")), std::string::npos) << log.errors()[0];
  EXPECT_TRUE(
      log.has(LogLevel::Info, "Sounds loaded from files: 1 clips from " + dir.path() + " (1 could not be loaded)"));
  // Its groups are still there and play without further errors.
  audio.playGroup("pop");
  audio.playGroup("tune");
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(audio.history(), (std::vector<std::string>{"play pop", "play tune"}));
}

TEST_F(SoundCatalogFiles, ABadEntryIsReportedAndLeftOutWhileTheOthersLoad) {
  struct Case {
    const char* what;
    std::function<void(json&)> damage;
    const char* error;  // after "Sound catalogue PATH: "
    const char* lost;   // the clip ("tune") or group ("pop") left out
  };
  // Each entry breaks one thing in the good catalogue. Zero voices is one below the lowest allowed
  // value, and loop set to 1 shows that a number is not taken for true.
  const Case cases[] = {
      {"absolute file", [](json& j) { j["clips"]["tune"] = "/etc/passwd"; },
       "clip \"tune\" needs a file name inside the sound folder", "tune"},
      {"file outside", [](json& j) { j["clips"]["tune"] = "../tune.wav"; },
       "clip \"tune\" needs a file name inside the sound folder", "tune"},
      {"file not a name", [](json& j) { j["clips"]["tune"] = 7; },
       "clip \"tune\" needs a file name inside the sound folder", "tune"},
      {"volume too loud", [](json& j) { j["groups"]["pop"]["volume"] = 1.5; },
       "group \"pop\" volume must be a number from 0 to 1", "pop"},
      {"volume a word", [](json& j) { j["groups"]["pop"]["volume"] = "loud"; },
       "group \"pop\" volume must be a number from 0 to 1", "pop"},
      {"no voices", [](json& j) { j["groups"]["pop"]["voices"] = 0; },
       "group \"pop\" voices must be a whole number from 1 to 64", "pop"},
      {"loop a number", [](json& j) { j["groups"]["pop"]["loop"] = 1; }, "group \"pop\" loop must be true or false",
       "pop"},
      {"unknown clip",
       [](json& j) {
         // A braced list becomes a JSON object only if each element is itself a pair starting with
         // a string, so this is the array ["pop", "bang"]. The valid first name does not save the
         // group.
         j["groups"]["pop"]["clips"] = {"pop", "bang"};
       },
       "group \"pop\" names the unknown clip \"bang\"", "pop"},
      {"no clips", [](json& j) { j["groups"]["pop"]["clips"] = json::array(); }, "group \"pop\" needs a list of clips",
       "pop"},
      {"group a list", [](json& j) { j["groups"]["pop"] = json::array({"pop"}); }, "group \"pop\" is not an object",
       "pop"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the damage from adding up.
    json j = goodCatalogue();
    c.damage(j);
    const std::string path = write(j);
    SoundCatalog cat;
    LogCapture log;
    ASSERT_TRUE(cat.load(path)) << c.what;
    ASSERT_FALSE(log.errors().empty()) << c.what;
    EXPECT_EQ(log.errors().front(), "Sound catalogue " + path + ": " + c.error) << c.what;
    // One side has to be a std::string: comparing two const char pointers would compare addresses,
    // not text.
    const bool clip = c.lost == std::string("tune");
    EXPECT_EQ((clip ? cat.clipFiles().count(c.lost) : cat.groups().count(c.lost)), 0u) << c.what;
    // A group of a clip that was left out goes too (and says why); everything else stays.
    if (clip) {
      // The group also lists the intact clip "pop", but one unknown name is enough to drop it.
      // This second error is why the check above looks at front() and this one at back().
      EXPECT_EQ(log.errors().back(), "Sound catalogue " + path + ": group \"tune\" names the unknown clip \"tune\"");
    }
    EXPECT_EQ(cat.clipFiles().count("pop"), 1u) << c.what;
    EXPECT_EQ(cat.groups().count("plain"), 1u) << c.what;
  }
}

TEST_F(SoundCatalogFiles, ACatalogueThatCannotBeReadIsAnErrorAndDefinesNothing) {
  struct Case {
    const char* what;
    const char* text;  // null: no file at all
    const char* error;
  };
  // The last two texts are valid JSON of the wrong shape and get the same message as text that
  // does not parse.
  const Case cases[] = {
      {"no file", nullptr, "Cannot read sound catalogue "},
      {"not JSON", "{clips:", "Malformed sound catalogue "},
      {"a list", "[1, 2]", "Malformed sound catalogue "},
      {"no groups", R"({"clips": {}})", "Malformed sound catalogue "},
  };
  for (const Case& c : cases) {
    // Clears what the previous case wrote; removing a file that does not exist is not an error.
    soundtest::fs::remove(dir.file("catalog.json"));
    if (c.text) soundtest::writeText(dir.file("catalog.json"), c.text);
    SoundCatalog cat;
    LogCapture log;
    EXPECT_FALSE(cat.load(dir.file("catalog.json"))) << c.what;
    ASSERT_EQ(log.errors().size(), 1u) << c.what;
    // With start position 0, rfind can match only at the beginning, so this tests that the message
    // starts with the error and the path. Whatever follows the path is left open.
    EXPECT_EQ(log.errors()[0].rfind(std::string(c.error) + dir.file("catalog.json"), 0), 0u) << log.errors()[0];
    EXPECT_TRUE(cat.clipFiles().empty() && cat.groups().empty()) << c.what;
  }
}

}  // namespace
