#pragma once
// Per-level lists of the cannon's shots (bullet looks, net looks, net radii).
#include <algorithm>
#include <vector>

namespace reef {

/// Entry L - 1 of a per-level list, or nullptr for an empty list; levels stay
/// within 1..9, the clamp only keeps a short list from being read out of range.
template <class T>
const T* byLevel(const std::vector<T>& list, int level) {
  if (list.empty()) return nullptr;
  const int i = std::clamp(level - 1, 0, static_cast<int>(list.size()) - 1);
  return &list[static_cast<std::size_t>(i)];
}

}  // namespace reef
