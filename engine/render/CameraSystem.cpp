/*
 * Keeps a list of enabled cameras from the registry's announcements and searches it on each query.
 * Tag and isUi are read during the search, so changing them on an enabled camera counts from the
 * next look-up.
 */
#include "engine/render/CameraSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace eng {

void CameraSystem::onAttach(Engine& e) { e.components().listen<Camera>(*this); }

void CameraSystem::onComponentEnabled(Component& c) { m_cameras.push_back(static_cast<Camera*>(&c)); }

void CameraSystem::onComponentDisabled(Component& c) {
  m_cameras.erase(std::remove(m_cameras.begin(), m_cameras.end(), &c), m_cameras.end());
}

Camera* CameraSystem::mainCamera() const {
  Camera* best = nullptr;
  // The list follows enabling order, so creationOrder decides; switching a camera off and on keeps
  // the choice.
  for (Camera* c : m_cameras)
    if (c->gameObject().tag() == "MainCamera" && (!best || c->creationOrder() < best->creationOrder())) best = c;
  return best;
}

Camera* CameraSystem::uiCamera() const {
  Camera* best = nullptr;
  for (Camera* c : m_cameras)
    if (c->isUi && (!best || c->creationOrder() < best->creationOrder())) best = c;
  return best;
}

CameraView CameraSystem::uiView(const Engine& e) {
  if (Camera* c = Camera::ui(e)) return c->view();
  const Screen& s = e.screen();
  return CameraView::screenDefault(s.width, s.height);
}

}  // namespace eng
