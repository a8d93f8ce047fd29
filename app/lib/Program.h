#pragma once
// The program around the engine: options, the windowed game loop and the
// headless runner (scenario, screenshots, JSON dump).
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace reef {

struct ProgramOptions {
  bool headless = false;
  bool fullscreen = false;
  bool help = false;
  std::string scene;  // empty: the first scene of the build list
  unsigned long long seed = 1;
  int frames = 600;
  int width = 1280, height = 720;
  std::string script;
  std::vector<std::pair<int, std::string>> screenshots;  // frame, path
  std::string prefs;  // store file; empty: the user's data folder
  std::string dump;
  std::string error;  // set when the arguments are malformed
};

/// Parses the command line (argv[0] is the program).
ProgramOptions parseOptions(int argc, char** argv);
std::string usageText();

/// The JSON dump of the engine's state: scene, frame, time, prefs, objects, counters.
std::string dumpJson(const eng::Engine& engine);

/// Runs the program; returns the process exit code.
int runProgram(int argc, char** argv);

}  // namespace reef
