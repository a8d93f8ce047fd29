#pragma once
// The pictures that cost a scene's first frame the most: its full-screen
// backdrops, as the render backend will rasterise them at a given screen size.
// The program starts rasterising them before SDL and the window start.
#include <string>
#include <vector>

namespace eng {
class PrefStore;
class SpriteCatalog;
}  // namespace eng

namespace reef {

struct OpeningPicture {
  std::string file;  // as the backend opens it
  int width = 0, height = 0;
};

/// The backdrops of the scene (empty: the one the program opens by default; content/MenuScreen.h,
/// openingBackdrops; the arena's sea depends on the stored level) at the pixel size they are
/// first drawn at on a screen of w x h pixels: covering the view of the ~100 px a unit camera,
/// rounded as SdlRenderBackend::rasterSizeFor rounds it. Empty when the scene has no backdrops
/// listed or the size is not a screen's; a sprite the catalogue lacks is left out.
std::vector<OpeningPicture> openingPictures(const eng::SpriteCatalog& catalog, const std::string& scene,
                                            const eng::PrefStore& prefs, int w, int h);

}  // namespace reef
