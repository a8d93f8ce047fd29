#pragma once
// Draws one sprite in the sea, sorted by sorting layer then order. Its world
// bounds decide visibility against the main camera.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace eng {

/// Position of a sorting layer from back to front: "bg", "Default", "fish", "fx", "top", "UI";
/// an unknown name counts as "Default".
int sortingLayerIndex(const std::string& layer);

class SpriteRenderer final : public Behaviour<SpriteRenderer> {
  // The systems' bookkeeping first, next to the component's own: enabling,
  // disabling and destroying a crowd's renderers read these and little else.
  bool m_visible = false;
  bool m_listed = false;                     // in the visibility system's list
  std::size_t m_visibilitySlot = static_cast<std::size_t>(-1);  // its place there
  std::size_t m_drawSlot = static_cast<std::size_t>(-1);        // its place in the drawing list
  const SpriteCatalog* m_catalog = nullptr;  // handed over by the visibility system when enabled

public:
  Sprite sprite;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  Color color{1, 1, 1, 1};
  /// Drawn size in world units at scale 1; zero means the catalogue size.
  Vec2 size{0, 0};
  bool flipX = false, flipY = false;
  /// Texture offset of the material (a scrolling quad repeats its texture).
  Vec2 textureOffset{0, 0};
  /// Extra per-frame visual modulation set by the animator (wobble, fade).
  float visualAngle = 0;
  Vec2 visualScale{1, 1};

  void onEnable() override;
  void onDisable() override;

  /// World-space bounding box (position, scale and rotation applied).
  Rect bounds() const;
  /// Size in world units at scale 1 (own size or the catalogue's).
  Vec2 drawSize() const;
  /// Whether the renderer overlapped the main camera's view at the last visibility pass.
  bool isVisible() const { return m_visible; }

private:
  friend class VisibilitySystem;
  friend class RenderSystem;
  /// The catalogue entry of the sprite, or nullptr (unknown name, or not yet served by a render system).
  const SpriteInfo* info() const;
};

}  // namespace eng
