/*
 * Builds a fresh CameraView from the camera's position, half height and the screen size on each
 * conversion, and lets that view do the arithmetic. With followScreen on, orthographicSize is a
 * copy refreshed on enable and update, while conversions go through halfHeight(). The static
 * look-ups ask the CameraSystem when the engine has one.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/render/CameraSystem.h"

namespace eng {

void Camera::onEnable() {
  if (followScreen) orthographicSize = halfHeight();
}

void Camera::update() {
  if (followScreen) orthographicSize = halfHeight();
}

// A screen 720 pixels high gives 720 / 200 = 3.6, so one unit covers 100 pixels at any window
// height.
float Camera::halfHeight() const {
  // Read live, so conversions are right in the frame the window was resized.
  return followScreen ? static_cast<float>(engine().screen().height) / 200.0f : orthographicSize;
}

CameraView Camera::view() const {
  const Screen& s = engine().screen();
  return CameraView{transform().position(), halfHeight(), s.width, s.height};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const { return view().toScreen(world); }
Vec3 Camera::screenToWorldPoint(Vec3 screen) const { return view().toWorld(screen); }
Rect Camera::viewRect() const { return view().rect(); }
float Camera::pixelsPerUnit() const { return view().pixelsPerUnit(); }

// Without the camera system (engines that draw nothing) the look-ups scan the scene.
Camera* Camera::main(const Engine& e) {
  // The system's answer is final: nullptr from it starts no scan.
  if (const auto* cs = e.system<CameraSystem>()) return cs->mainCamera();
  for (GameObject* g : e.findWithTag("MainCamera"))
    if (Camera* c = g->getComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
  return nullptr;
}

Camera* Camera::ui(const Engine& e) {
  if (const auto* cs = e.system<CameraSystem>()) return cs->uiCamera();
  for (GameObject* g : e.activeObjects())
    if (Camera* c = g->getComponent<Camera>(); c && c->isUi && c->isActiveAndEnabled()) return c;
  return nullptr;
}

}  // namespace eng
