#pragma once
// The arithmetic of an orthographic view: a centre in world units, a half
// height and the screen it maps to (pixels from the top-left corner, y down).
#include "engine/core/Math.h"

namespace eng {

struct CameraView {
  Vec3 centre;
  float halfHeight = 3.6f;
  int width = 1280, height = 720;

  /// Pixels per world unit.
  float pixelsPerUnit() const { return halfHeight > 0 ? static_cast<float>(height) / (2 * halfHeight) : 0.0f; }
  float halfWidth() const { return height > 0 ? halfHeight * static_cast<float>(width) / static_cast<float>(height) : 0.0f; }
  Rect rect() const {
    const float hw = halfWidth();
    return {centre.x - hw, centre.y - halfHeight, centre.x + hw, centre.y + halfHeight};
  }
  /// World point to screen pixels; z becomes the distance in front of the camera.
  Vec3 toScreen(Vec3 w) const {
    const float k = pixelsPerUnit();
    return {(w.x - centre.x) * k + static_cast<float>(width) * 0.5f,
            static_cast<float>(height) * 0.5f - (w.y - centre.y) * k, w.z - centre.z};
  }
  Vec2 toScreen(Vec2 w) const {
    const Vec3 s = toScreen(Vec3{w.x, w.y, centre.z});
    return {s.x, s.y};
  }
  /// Screen pixels to a world point; screen z is the distance in front of the camera.
  Vec3 toWorld(Vec3 s) const {
    const float k = pixelsPerUnit();
    if (k <= 0) return centre;
    return {centre.x + (s.x - static_cast<float>(width) * 0.5f) / k,
            centre.y + (static_cast<float>(height) * 0.5f - s.y) / k, centre.z + s.z};
  }

  /// The view that a screen-following camera at the origin (z = -10) would have.
  static CameraView screenDefault(int w, int h) {
    return CameraView{{0, 0, -10}, static_cast<float>(h) / 200.0f, w, h};
  }
};

}  // namespace eng
