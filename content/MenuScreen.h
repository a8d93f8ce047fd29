#pragma once
// What every menu screen starts with: the two cameras and a picture that
// covers the sea at any screen shape.
#include <string>

#include "engine/core/Engine.h"

namespace reef {

class SoundSettings;

/// The main camera (the backdrop) and the UI camera, both ~100 px a unit.
void addMenuCameras(eng::Engine& e);
/// A full-screen picture behind the UI, scaled to cover the view.
eng::GameObject& addBackdrop(eng::Engine& e, const std::string& sprite);
/// The backdrop sprite a scene opens on ("Splash": "splash_bg"), empty for a scene
/// not listed here. The program rasterises it while the window opens.
std::string openingBackdrop(const std::string& scene);
/// The sound controller, unless one is already kept from an earlier scene,
/// and this scene's sound settings (the stored switches applied at once).
SoundSettings& ensureAudioControl(eng::Engine& e);

}  // namespace reef
