#pragma once
// The engine's systems in registration order (the order each frame step
// calls them in), found by type.
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace eng {

class SystemRegistry final {
public:
  /// Takes ownership; the type is the key find() uses (one system per type).
  void add(const std::type_info& type, std::unique_ptr<EngineSystem> sys);
  EngineSystem* find(std::type_index type) const;
  /// The same by type_info: compares addresses first, without hashing the name.
  EngineSystem* find(const std::type_info& type) const;

  void input(Engine& e);
  void physics(Engine& e);
  void visibility(Engine& e);
  void render(Engine& e);
  void sceneUnloaded(Engine& e);
  /// Destroys the systems, last added first.
  void clear();

private:
  std::vector<std::unique_ptr<EngineSystem>> m_systems;
  std::unordered_map<std::type_index, EngineSystem*> m_index;
  std::vector<std::pair<const std::type_info*, EngineSystem*>> m_byTypeInfo;  // in registration order
};

}  // namespace eng
