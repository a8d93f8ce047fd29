#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace eng {

Engine::Engine() = default;

Engine::~Engine() {
  // Every object gets its destroy callbacks (singletons unpublish themselves)
  // while the systems are still there; coroutine frames, which may refer to
  // components, go before the objects' memory does.
  m_objects.destroyAll();
  m_scheduler.clear();
  m_systems.clear();
}

PrefStore& Engine::prefs() const {
  if (!m_prefs) throw std::logic_error("no preference store was handed to the engine");
  return *m_prefs;
}

Platform& Engine::platform() const {
  if (!m_platform) throw std::logic_error("no platform was handed to the engine");
  return *m_platform;
}

void Engine::step(float realDt) {
  // Game time runs at the time scale (0 while the game is paused); input and
  // the UI keep running on the real frame.
  const float dt = realDt * m_timeScale;
  m_time.unscaledDeltaTime = realDt;
  m_time.deltaTime = dt;
  m_time.smoothDeltaTime = m_time.frameCount == 0 ? dt : m_time.smoothDeltaTime * 0.8f + dt * 0.2f;
  m_time.frameCount++;
  m_time.time += dt;
  m_time.timeSinceLevelLoad += dt;

  m_input.beginFrame();              // 1. input, then UI input
  m_systems.input(*this);
  m_scenes.applyPending();           // 2. a scene load asked for earlier
  m_components.runStarts();          // 3
  m_components.runUpdates();         // 4
  m_scheduler.runSequences();        // 5a
  m_scheduler.runDelayedCalls();     // 5b
  m_scheduler.runTweens();           // 6
  m_systems.physics(*this);          // 7
  m_systems.visibility(*this);       // 8
  m_objects.flushDestroys(m_time.time);  // 9
  m_components.compact();
}

void Engine::render() { m_systems.render(*this); }

void Engine::setTimeScale(float scale) {
  m_timeScale = std::isfinite(scale) ? std::clamp(scale, 0.0f, 100.0f) : 1.0f;
}

GameObject* Engine::addChild(GameObject& parent, ObjectHandle original) {
  GameObject* g = instantiate(original, parent.transform().position(), parent.transform().eulerZ(), &parent);
  if (!g) return nullptr;
  g->transform().setLocalPosition({});
  g->transform().setLocalEulerZ(0);
  g->transform().setLocalScale({1, 1, 1});
  g->setLayer(parent.layer());
  return g;
}

void Engine::destroy(GameObject* obj, double delay) {
  if (!obj) return;
  m_objects.destroyAt(*obj, m_time.time + std::max(0.0, delay), delay <= 0);
}

void Engine::dontDestroyOnLoad(GameObject& obj) {
  GameObject* g = &obj;
  while (g->parent()) g = g->parent();
  g->m_persistent = true;
}

}  // namespace eng
