#pragma once
// The picture that costs a scene's first frame the most: its full-screen
// backdrop, as the render backend will rasterise it at a given screen size.
// The program starts rasterising it before SDL and the window start.
#include <string>

namespace eng {
class SpriteCatalog;
}

namespace reef {

struct OpeningPicture {
  std::string file;  // as the backend opens it; empty when there is nothing to do ahead
  int width = 0, height = 0;
};

/// The backdrop of the scene (empty: the one the program opens by default; content/MenuScreen.h, openingBackdrop) at the pixel size it is
/// first drawn at on a screen of w x h pixels: covering the view of the menus' camera, rounded
/// as SdlRenderBackend::rasterSizeFor rounds it. Empty when the scene has no backdrop listed,
/// the catalogue lacks it, or the size is not a screen's.
OpeningPicture openingPicture(const eng::SpriteCatalog& catalog, const std::string& scene, int w, int h);

}  // namespace reef
