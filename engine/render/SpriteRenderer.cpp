/*
 * Works out the size and world bounds of a sprite, and the rank of its sorting layer. Size comes
 * from the renderer itself if set, else from the catalogue entry, else it is 1 by 1, so bounds()
 * has an answer even before a catalogue is handed over.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace eng {

int sortingLayerIndex(const std::string& layer) {
  static const char* const kLayers[] = {"bg", "Default", "fish", "fx", "top", "UI"};
  for (int i = 0; i < 6; ++i)
    if (layer == kLayers[i]) return i;
  // Index 1 is "Default" in the table above.
  return 1;
}

void SpriteRenderer::onEnable() {
  // A renderer (or a clone of a visible one) always starts out invisible.
  m_visible = false;
}

void SpriteRenderer::onDisable() { m_visible = false; }

const SpriteInfo* SpriteRenderer::info() const {
  return sprite.empty() || !m_catalog ? nullptr : m_catalog->entryOf(sprite);
}

Vec2 SpriteRenderer::drawSize() const {
  // One non-zero component is enough to override the catalogue, so {3, 0} is returned as it is.
  if (size.x != 0 || size.y != 0) return size;
  if (const SpriteInfo* i = info()) return i->size;
  return {1, 1};
}

Rect SpriteRenderer::bounds() const {
  // One catalogue look-up for both size and pivot: this runs for every renderer every frame.
  const SpriteInfo* in = info();
  const Vec2 sz = (size.x != 0 || size.y != 0) ? size : (in ? in->size : Vec2{1, 1});
  const Vec2 pivot = in ? in->pivot : Vec2{0.5f, 0.5f};
  const Transform& t = transform();
  const Vec3 pos = t.position();
  const Vec3 scale = t.lossyScale();
  const float r = t.eulerZ() * kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  // Corner offsets from the pivot before rotation: width 2, pivot 0.25 and scale 1 give -0.5 and
  // 1.5. A negative scale swaps the two ends, which the min and max below absorb.
  const float x0 = -pivot.x * sz.x * scale.x, x1 = (1 - pivot.x) * sz.x * scale.x;
  const float y0 = -pivot.y * sz.y * scale.y, y1 = (1 - pivot.y) * sz.y * scale.y;
  Rect b{pos.x, pos.y, pos.x, pos.y};
  // The box starts from the first corner, not from the position, because a pivot outside 0..1
  // leaves the position outside the sprite.
  bool first = true;
  for (float x : {x0, x1})
    for (float y : {y0, y1}) {
      const float wx = pos.x + x * c - y * s, wy = pos.y + x * s + y * c;
      if (first) {
        b = {wx, wy, wx, wy};
        first = false;
      } else {
        b.minX = std::min(b.minX, wx);
        b.maxX = std::max(b.maxX, wx);
        b.minY = std::min(b.minY, wy);
        b.maxY = std::max(b.maxY, wy);
      }
    }
  return b;
}

}  // namespace eng
