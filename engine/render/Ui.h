#pragma once
// The screen-space UI: objects on layer "UI" drawn by the UI camera, after the
// sea. Positions are UI-camera world units; UiAnchor pins an object to a point
// of the screen so that the layout follows the window. A press this frame goes
// to the topmost button under it, else to every tap area.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace eng {

/// Keeps the object at a normalized screen point (0,0 bottom-left, 1,1 top-right) plus an offset.
class UiAnchor final : public Behaviour<UiAnchor> {
public:
  Vec2 anchor{0.5f, 0.5f};
  Vec2 offset{0, 0};  // UI units
  void onEnable() override { place(); }
  void update() override { place(); }
  void place();
};

enum class TextAlign { Left, Center, Right };

class UiText final : public Behaviour<UiText> {
public:
  std::string text;
  float fontSize = 0.4f;  // cap height in UI units
  Color color{1, 1, 1, 1};
  TextAlign align = TextAlign::Center;
  bool bold = true;
  Color outline{0, 0, 0, 0.8f};  // drawn behind the text when alpha > 0
  int sortingOrder = 0;

private:
  friend class RenderSystem;
  std::size_t m_drawSlot = static_cast<std::size_t>(-1);  // its place in the drawing list
};

enum class FillMethod { Horizontal, Vertical, Radial };

/// An image of the UI; fillAmount (clamped to 0..1) crops it for bars and gauges.
class UiImage : public Behaviour<UiImage> {
public:
  Sprite sprite;
  Vec2 size{1, 1};  // UI units
  Color color{1, 1, 1, 1};
  FillMethod fillMethod = FillMethod::Horizontal;
  bool filled = false;
  int sortingOrder = 0;

  float fillAmount() const { return m_fill; }
  /// Stores the amount clamped to [0, 1].
  void setFillAmount(float v) { m_fill = clamp01(v); }

private:
  friend class RenderSystem;
  float m_fill = 1;
  std::size_t m_drawSlot = static_cast<std::size_t>(-1);  // its place in the drawing list
};

/// The first UI toolkit's fill sprite: the same widget under its own name.
class UiFillSprite final : public Behaviour<UiFillSprite, UiImage> {};

/// A button: a click (press inside its rectangle) runs the bound operation.
class UiButton final : public Behaviour<UiButton> {
public:
  std::function<void()> onClick;
  Vec2 size{1, 1};  // hit rectangle in UI units, centred on the object
  bool interactable = true;
  int sortingOrder = 0;
  /// Runs the bound operation (scenarios press buttons by object name).
  void click();
  /// Whether a UI-world point hits the button.
  bool hit(Vec2 uiPoint) const;
};

/// A full-screen tap control behind the UI: each press not taken by a button calls onTap.
class TapArea final : public Behaviour<TapArea> {
public:
  std::function<void()> onTap;
};

}  // namespace eng
