#pragma once
// The order of a walk over the scene that visits parents before children,
// roots in creation order and children in their order under the parent: the
// order the UI is drawn and hit-tested in. The key is the object's path from
// its root; comparing keys lexicographically gives the walk's order.
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {

using HierarchyKey = std::vector<std::size_t>;

inline HierarchyKey hierarchyKey(const GameObject& g) {
  HierarchyKey key;
  const GameObject* at = &g;
  while (const GameObject* p = at->parent()) {
    const auto& kids = p->children();
    std::size_t i = 0;
    while (i < kids.size() && kids[i].get() != at) ++i;
    key.push_back(i);
    at = p;
  }
  key.push_back(at->creationIndex());
  return {key.rbegin(), key.rend()};
}

}  // namespace eng
