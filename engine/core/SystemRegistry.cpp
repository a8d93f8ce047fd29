#include "engine/core/SystemRegistry.h"

namespace eng {

void SystemRegistry::add(const std::type_info& type, std::unique_ptr<EngineSystem> sys) {
  EngineSystem*& slot = m_index[std::type_index(type)];
  slot = sys.get();
  // A second system of a type replaces the first for find(), as in the index.
  bool known = false;
  for (auto& [info, s] : m_byTypeInfo)
    if (std::type_index(*info) == std::type_index(type)) {
      s = slot;
      known = true;
    }
  if (!known) m_byTypeInfo.emplace_back(&type, slot);
  m_systems.push_back(std::move(sys));
}

EngineSystem* SystemRegistry::find(std::type_index type) const {
  auto it = m_index.find(type);
  return it == m_index.end() ? nullptr : it->second;
}

EngineSystem* SystemRegistry::find(const std::type_info& type) const {
  // Components ask for their systems many times a frame (Camera::main on every
  // score text): the address of the type_info is the quick key; a miss falls
  // back to the name (two type_info objects of one type across a library boundary).
  for (const auto& [info, sys] : m_byTypeInfo)
    if (info == &type) return sys;
  return find(std::type_index(type));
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
  m_byTypeInfo.clear();
  while (!m_systems.empty()) m_systems.pop_back();
}

}  // namespace eng
