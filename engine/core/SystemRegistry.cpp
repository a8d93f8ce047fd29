#include "engine/core/SystemRegistry.h"

namespace eng {

void SystemRegistry::add(std::type_index type, std::unique_ptr<EngineSystem> sys) {
  m_index[type] = sys.get();
  m_systems.push_back(std::move(sys));
}

EngineSystem* SystemRegistry::find(std::type_index type) const {
  auto it = m_index.find(type);
  return it == m_index.end() ? nullptr : it->second;
}

void SystemRegistry::input(Engine& e) {
  for (auto& s : m_systems) s->onInput(e);
}
void SystemRegistry::physics(Engine& e) {
  for (auto& s : m_systems) s->onPhysics(e);
}
void SystemRegistry::visibility(Engine& e) {
  for (auto& s : m_systems) s->onVisibility(e);
}
void SystemRegistry::render(Engine& e) {
  for (auto& s : m_systems) s->onRender(e);
}
void SystemRegistry::sceneUnloaded(Engine& e) {
  for (auto& s : m_systems) s->onSceneUnloaded(e);
}

void SystemRegistry::clear() {
  m_index.clear();
  while (!m_systems.empty()) m_systems.pop_back();
}

}  // namespace eng
