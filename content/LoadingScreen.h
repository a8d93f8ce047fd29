#pragma once
// What every loading screen shows: the deep sea with its pearl and a caption
// under it, which the loading component fills with "Loading..." and pulses.
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Ui.h"

namespace reef {

/// Cameras, backdrop and the caption `LoadingText` (starting as `caption`).
eng::UiText& addLoadingScreen(eng::Engine& e, const std::string& caption);

}  // namespace reef
