// The comforts in the real program: a new save's first arena visit shows the
// hints; a finger held on the sea keeps firing and pays for every shot; the
// pause holds game time; sound muted on the pause panel stays muted after a
// restart, and the hints do not come back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/ProgramFiles.h"

namespace fs = std::filesystem;

namespace {
fs::path scratch() { return testing_support::scratchDir("comfort"); }

// Plays a script in the real binary and waits for it to end, then returns its exit code. The fixed
// seed keeps runs alike, and the program's error output is kept in a .err file beside the script.
int run(const std::string& name, const std::string& script, int frames, const fs::path& prefs) {
  const fs::path d = scratch(), file = d / (name + ".txt");
  // The stream is a temporary, closed at the end of this statement, so the script is fully on disk
  // before the program starts.
  std::ofstream(file) << script;
  const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(REEF_BINARY) +
                          " --headless --scene Play --seed 5 --frames " + std::to_string(frames) + " --script " +
                          file.string() + " --prefs " + prefs.string() + " 2> " + (d / (name + ".err")).string();
  return WEXITSTATUS(std::system(cmd.c_str()));
}

nlohmann::json dump(const fs::path& p) { return testing_support::readJsonFile(p); }

// An inactive object of that name is passed over, so a hidden one does not count as shown.
bool shows(const nlohmann::json& d, const std::string& name) {
  for (const auto& o : d["objects"])
    if (o["name"] == name && o["active"].get<bool>()) return true;
  return false;
}

// A counter that is not in the dump reads as zero.
double counter(const nlohmann::json& d, const std::string& name) {
  return d["counters"].contains(name) ? d["counters"][name].get<double>() : 0.0;
}
}  // namespace

// Two runs share one save: the first plays the whole flow and dumps its state at set moments, the
// second checks what survived.
TEST(ComfortFlow, HintsHoldToFirePauseAndMuteAcrossARestart) {
  const fs::path d = scratch(), prefs = d / "save.sqlite";
  // Hints belong to a new save, so one left by an earlier run would spoil the first check.
  fs::remove(prefs);
  auto at = [&](const char* n) { return (d / (std::string(n) + ".json")).string(); };
  // Each line is a time in seconds and a command. Four taps clear the four hints, then the finger
  // is held from 2.5 to 4.5 s.
  const std::string first = std::string("0.5 dump ") + at("hint") + "\n" +
                            "1.0 tap 640 250\n1.3 tap 640 250\n1.6 tap 640 250\n1.9 tap 640 250\n" +
                            "2.2 dump " + at("hintsDone") + "\n" +
                            "2.5 down 640 250\n4.5 up 640 250\n" +
                            "4.6 dump " + at("held") + "\n" +
                            "5.0 press Pause\n5.1 dump " + at("paused") + "\n" +
                            "8.0 dump " + at("stillPaused") + "\n" +
                            "8.1 press SoundToggle\n8.2 press Resume\n" +
                            "9.2 dump " + at("resumed") + "\n";
  // At 60 frames a second 570 frames are 9.5 s, enough to reach the last dump at 9.2 s.
  ASSERT_EQ(run("first", first, 570, prefs), 0);

  const auto hint = dump(at("hint")), done = dump(at("hintsDone"));
  EXPECT_TRUE(shows(hint, "Hint1"));
  for (const char* h : {"Hint1", "Hint2", "Hint3", "Hint4"}) EXPECT_FALSE(shows(done, h)) << h;
  EXPECT_EQ(done["prefs"]["HintsShown"]["value"], 1);
  EXPECT_EQ(counter(done, "shots"), 4) << "each tap that dismissed a hint also fired";

  const auto held = dump(at("held"));
  // The four taps are taken off, leaving the shots of the two-second hold: about four a second,
  // give or take one at the ends.
  const double heldShots = counter(held, "shots") - counter(done, "shots");
  EXPECT_GE(heldShots, 7);
  EXPECT_LE(heldShots, 9);
  // Both counters run from the start, so this covers the taps as well as the hold.
  EXPECT_EQ(counter(held, "shotGold"), counter(held, "shots")) << "every shot at level 1 charged 1 gold";

  const auto paused = dump(at("paused")), still = dump(at("stillPaused")), resumed = dump(at("resumed"));
  EXPECT_TRUE(shows(paused, "PausePanel"));
  EXPECT_EQ(paused["time"], still["time"]) << "three seconds paused: game time stood still";
  EXPECT_EQ(paused["prefs"]["gold"], still["prefs"]["gold"]);
  EXPECT_FALSE(shows(resumed, "PausePanel"));
  // Resume is pressed at 8.2 s and the dump comes at 9.2 s, so one second of game time must have
  // passed; 0.05 allows three frames.
  EXPECT_NEAR(resumed["time"].get<double>() - still["time"].get<double>(), 1.0, 0.05)
      << "after the resume game time runs again, from where it stood";
  EXPECT_EQ(resumed["prefs"]["SoundOn"]["value"], 0);

  // Restart on the same save: still muted, no hints.
  const std::string second = std::string("0.5 dump ") + at("again") + "\n" + "0.6 press Pause\n0.7 dump " +
                             at("againPaused") + "\n";
  // The same prefs path is what makes this a restart and not a new game.
  ASSERT_EQ(run("second", second, 60, prefs), 0);
  const auto again = dump(at("again"));
  for (const char* h : {"Hint1", "Hint2", "Hint3", "Hint4"}) EXPECT_FALSE(shows(again, h)) << h;
  EXPECT_EQ(again["prefs"]["SoundOn"]["value"], 0);
  EXPECT_TRUE(shows(dump(at("againPaused")), "SoundToggle"));
}
