#pragma once
// What every menu screen starts with: the two cameras and a picture that
// covers the sea at any screen shape.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {
class PrefStore;
}

namespace reef {

class SoundSettings;

/// The main camera (the backdrop) and the UI camera, both ~100 px a unit.
void addMenuCameras(eng::Engine& e);
/// A full-screen picture behind the UI, scaled to cover the view.
eng::GameObject& addBackdrop(eng::Engine& e, const std::string& sprite);
/// The full-screen pictures (scaled to cover the view) a scene's first frame draws:
/// "Splash": splash_bg; "Play": the stored level's sea and the water over it. Empty for
/// a scene not listed here. The program rasterises them while the window opens.
std::vector<std::string> openingBackdrops(const std::string& scene, const eng::PrefStore& prefs);
/// The sound controller, unless one is already kept from an earlier scene,
/// and this scene's sound settings (the stored switches applied at once).
SoundSettings& ensureAudioControl(eng::Engine& e);

}  // namespace reef
