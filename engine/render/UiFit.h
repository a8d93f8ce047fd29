#pragma once
// Fitting UI to the screen's shape. UiFit scales a UI object so that a box of `size` UI units (its layout at scale 1)
// fits inside the screen less `margin` on every side, at any screen shape.
// Its children's positions, images, texts and button rectangles scale with it.
// UiScreenCover sizes its object's image and button to the whole screen (a
// shade behind a panel that takes every press).
#include "engine/core/GameObject.h"

namespace eng {

class UiFit final : public Behaviour<UiFit> {
public:
  Vec2 size{10, 6};      // UI units at scale 1
  float margin = 0.1f;   // UI units kept free at each edge
  float maxScale = 2;    // never drawn larger than this
  void onEnable() override { fit(); }
  void update() override { fit(); }
  void fit();
  /// The scale that fits a box of `size` into a view of viewW x viewH UI units.
  static float scaleFor(Vec2 size, float margin, float maxScale, float viewW, float viewH);
};

/// Keeps the image and the button of its object exactly the size of the screen.
class UiScreenCover final : public Behaviour<UiScreenCover> {
public:
  void onEnable() override { cover(); }
  void update() override { cover(); }
  void cover();
};

}  // namespace eng
