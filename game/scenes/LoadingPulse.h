#pragma once
// What the loading screens share: the "Loading..." caption, the 3 s wait,
// the alpha ping-pong of the caption, the choice of a built level scene for a
// stored level number, and the asynchronous load that never strands the
// player on a loading screen.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Ui.h"

namespace reef {

inline constexpr const char* kLoadingCaption = "Loading...";
/// Seconds of game time a loading screen waits before it loads.
inline constexpr double kLoadingWait = 3.0;

/// Rises linearly from 0 to length during `length` seconds and falls back
/// during the next, again and again (negative t mirrors positive t).
float pingPong(double t, double length);

/// Sets the caption's alpha to ping-pong(t, 1), keeping its red, green and blue.
void pulseLoadingText(eng::UiText& text, double t);

/// The name of the level scene for level n: "LV" + n when that scene is
/// built, else the built "LV" scene whose number is nearest n (the lower one
/// on a tie); empty when no level scene is built.
std::string levelSceneName(const std::vector<std::string>& builtScenes, int n);

/// Starts an asynchronous load of `scene`. An unknown scene is logged by the
/// engine once; a loading screen has no way out of its own, so it then opens
/// the home menu rather than pulse for ever. Returns the load's done flag.
std::shared_ptr<eng::AsyncLoad> loadFromLoadingScreen(eng::Engine& e, const std::string& scene);

}  // namespace reef
