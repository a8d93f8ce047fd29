#pragma once
// Orthographic cameras. The main camera (tag "MainCamera") draws the sea; a
// camera with isUi draws the UI layer. Screen points are pixels from the
// top-left corner; world points come back at the camera's z.
#include "engine/core/GameObject.h"
#include "engine/render/CameraView.h"

namespace eng {

class Camera final : public Behaviour<Camera> {
public:
  /// Half the visible height in world units.
  float orthographicSize = 3.6f;
  /// When true the half-height follows the window: screen height in pixels / 200.
  bool followScreen = true;
  bool isUi = false;
  Color background{0.02f, 0.18f, 0.35f, 1};

  void onEnable() override;
  void update() override;

  /// World point to screen pixels (x right, y down); z is the distance from the camera.
  Vec3 worldToScreenPoint(Vec3 world) const;
  /// Screen pixels to a world point at the camera's z (plus the screen point's z).
  Vec3 screenToWorldPoint(Vec3 screen) const;
  /// The visible rectangle of the plane in world units.
  Rect viewRect() const;
  /// Pixels per world unit at the current screen size.
  float pixelsPerUnit() const;
  float halfHeight() const;
  /// The view as it stands now (position, half height, screen size).
  CameraView view() const;

  /// The active camera tagged "MainCamera", or nullptr.
  static Camera* main(const Engine& e);
  /// The first active UI camera, or nullptr.
  static Camera* ui(const Engine& e);
};

/// Marks the object whose camera receives UI events (the UI toolkit's event camera).
class UiEventCamera final : public Behaviour<UiEventCamera> {
public:
  /// The camera on the same object.
  Camera* camera() const { return gameObject().getComponent<Camera>(); }
};

}  // namespace eng
