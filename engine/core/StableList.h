#pragma once
// A list of pointers in the order they were added, with removal in constant
// time: a removed entry leaves a hole that the next compact() closes, keeping
// the order (removing while walking items() is safe only on a copy: a
// removal may compact). Systems keep the components they serve in these, so that
// enabling and disabling many components at once stays linear.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/FlatIndex.h"

namespace eng {

template <class T>
class StableList final {
public:
  /// Adds p at the end (no-op when it is already listed).
  void add(T* p) {
    if (!m_index.insert(p, m_items.size())) return;
    m_items.push_back(p);
  }
  /// Takes p out (no-op when it is not listed). Holes are closed once they
  /// outnumber the entries, so a list that is never compacted stays small.
  void remove(T* p) {
    std::size_t at;
    if (!m_index.erase(p, at)) return;
    m_items[at] = nullptr;
    if (++m_holes > 64 && m_holes > m_index.size()) compact();
  }
  bool contains(T* p) const { return m_index.find(p) != nullptr; }
  std::size_t size() const { return m_index.size(); }
  /// Closes the holes, keeping the order.
  void compact() {
    if (m_holes == 0) return;
    std::size_t out = 0;
    for (T* p : m_items)
      if (p) {
        *m_index.find(p) = out;
        m_items[out++] = p;
      }
    m_items.resize(out);
    m_holes = 0;
  }
  /// The entries in order; removed ones read as nullptr until compact().
  const std::vector<T*>& items() const { return m_items; }

private:
  std::vector<T*> m_items;
  FlatIndex<T*, std::size_t> m_index;  // pointer -> position in m_items
  std::size_t m_holes = 0;
};

}  // namespace eng
