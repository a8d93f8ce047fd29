#pragma once
// The program around the engine: options, the windowed game loop and the
// headless runner (scenario, screenshots, JSON dump).
#include <memory>
#include <string>

#include "app/lib/Options.h"
#include "engine/core/Engine.h"

namespace eng {
class SdlHost;
class Platform;
}  // namespace eng

namespace reef {

/// Everything one run needs (window or off-screen target, store, engine with
/// its systems and the game registered), built the same way for the window,
/// the headless runner and the developer tools.
class GameSession {
public:
  GameSession();
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;
  /// Opens the store, then the host (in a window, with the opening scene's backdrops rasterised
  /// on threads meanwhile), and registers the game; false when the host cannot start or the save
  /// cannot be used at all (one line naming it on stderr).
  bool start(const ProgramOptions& options);
  eng::Engine& engine();
  eng::SdlHost& host();
  eng::Platform& platform();
  /// Draws the current frame (the first one is timed from start-up and logged).
  void render();
  /// Draws the current frame and writes it as a PNG; false (logged) on failure.
  bool screenshot(const std::string& path);

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

/// The JSON dump of the engine's state: scene, frame, time, prefs (storeJson,
/// as the save inspector prints them), camera (the main camera's x, y and
/// half height in world units, or null without one), objects, counters.
std::string dumpJson(const eng::Engine& engine);

/// Runs the program; returns the process exit code.
int runProgram(int argc, char** argv);

}  // namespace reef
