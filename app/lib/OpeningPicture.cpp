#include "app/lib/OpeningPicture.h"

#include <algorithm>

#include "content/MenuScreen.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/sdl/SdlRenderBackend.h"

namespace reef {

std::vector<OpeningPicture> openingPictures(const eng::SpriteCatalog& catalog, const std::string& scene,
                                            const eng::PrefStore& prefs, int w, int h) {
  std::vector<OpeningPicture> out;
  if (w < 1 || h < 1) return out;
  // The program opens the first scene of the build list unless told otherwise.
  for (const std::string& sprite : openingBackdrops(scene.empty() ? "Splash" : scene, prefs)) {
    const eng::SpriteInfo* info = catalog.find(sprite);
    if (!info || info->size.x <= 0 || info->size.y <= 0) continue;
    // The scenes' main camera shows the screen's height at 100 px a unit (Camera::halfHeight);
    // CoverView scales the picture to cover that view.
    const float sw = static_cast<float>(w), sh = static_cast<float>(h);
    const float half = sh / 200.0f;
    const float ppu = sh / (2 * half);
    const float viewW = 2 * half * sw / sh, viewH = 2 * half;
    const float k = std::max(viewW / info->size.x, viewH / info->size.y);
    eng::DrawSprite d;
    d.size = {info->size.x * k * ppu, info->size.y * k * ppu};
    d.rasterSize = {info->size.x * ppu, info->size.y * ppu};
    OpeningPicture p;
    eng::SdlRenderBackend::rasterSizeFor(d, p.width, p.height);
    p.file = catalog.pathOf(sprite);
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace reef
