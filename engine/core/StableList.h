#pragma once
// A list of pointers in the order they were added, with removal in constant
// time: a removed entry leaves a hole that the next compact() closes, keeping
// the order (removing while walking items() is safe only on a copy: a
// removal may compact). Systems keep the components they serve in these, so that
// enabling and disabling many components at once stays linear.
//
// Each entry's position is found through an index (a hash table), or, when
// Slot is given, in the entry itself: Slot is a type with
// `static std::size_t& of(T* p)`, the place p keeps its position in for this
// list. Then adding and removing read only p and the list, which matters when
// thousands leave at once (a wave's fish): an index lookup is a cache miss
// each. A slot's value is only trusted when the list's entry there is p, so a
// copied or stale value reads as not listed.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/FlatIndex.h"

namespace eng {

template <class T, class Slot = void>
class StableList final {
  static constexpr bool kIntrusive = !std::is_void_v<Slot>;

public:
  /// A slot's value while its entry is in no list.
  static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);

  /// Adds p at the end (no-op when it is already listed).
  void add(T* p) {
    if constexpr (kIntrusive) {
      std::size_t& at = Slot::of(p);
      if (listedAt(p, at)) return;
      at = m_items.size();
      ++m_count;
    } else if (!m_index.insert(p, m_items.size())) {
      return;
    }
    m_items.push_back(p);
  }
  /// Takes p out (no-op when it is not listed). Holes are closed once they
  /// outnumber the entries, so a list that is never compacted stays small.
  void remove(T* p) {
    std::size_t at;
    if constexpr (kIntrusive) {
      std::size_t& slot = Slot::of(p);
      if (!listedAt(p, slot)) return;
      at = slot;
      slot = kNotListed;
      --m_count;
    } else if (!m_index.erase(p, at)) {
      return;
    }
    m_items[at] = nullptr;
    if (++m_holes > 64 && m_holes > size()) compact();
  }
  bool contains(T* p) const {
    if constexpr (kIntrusive) return listedAt(p, Slot::of(p));
    else return m_index.find(p) != nullptr;
  }
  std::size_t size() const {
    if constexpr (kIntrusive) return m_count;
    else return m_index.size();
  }
  /// Closes the holes, keeping the order.
  void compact() {
    if (m_holes == 0) return;
    std::size_t out = 0;
    for (T* p : m_items)
      if (p) {
        if constexpr (kIntrusive) Slot::of(p) = out;
        else *m_index.find(p) = out;
        m_items[out++] = p;
      }
    m_items.resize(out);
    m_holes = 0;
  }
  /// The entries in order; removed ones read as nullptr until compact().
  const std::vector<T*>& items() const { return m_items; }

private:
  bool listedAt(const T* p, std::size_t at) const { return at < m_items.size() && m_items[at] == p; }

  std::vector<T*> m_items;
  struct NoIndex {};
  // pointer -> position in m_items, unless the entries keep it
  std::conditional_t<kIntrusive, NoIndex, FlatIndex<T*, std::size_t>> m_index;
  std::size_t m_count = 0;  // entries, when they keep their positions
  std::size_t m_holes = 0;
};

}  // namespace eng
