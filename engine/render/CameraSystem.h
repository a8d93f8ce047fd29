#pragma once
// Keeps the enabled cameras on active objects and answers which one is the
// main camera (tagged "MainCamera") and which draws the UI.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/CameraView.h"

namespace eng {

class Camera;

class CameraSystem final : public EngineSystem {
public:
  void onAttach(Engine& e) override;
  void onComponentEnabled(Component& c) override;
  void onComponentDisabled(Component& c) override;

  /// The earliest created enabled camera tagged "MainCamera", or nullptr.
  Camera* mainCamera() const;
  /// The earliest created enabled UI camera, or nullptr.
  Camera* uiCamera() const;
  const std::vector<Camera*>& cameras() const { return m_cameras; }

  /// The view UI objects are laid out, hit and drawn in: the UI camera's, else
  /// a screen-following view at the origin.
  static CameraView uiView(const Engine& e);

private:
  std::vector<Camera*> m_cameras;  // in the order they were enabled
};

}  // namespace eng
