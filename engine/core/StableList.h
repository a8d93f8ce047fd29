#pragma once
// A list of pointers in the order they were added, with removal in constant
// time: a removed entry leaves a hole that the next compact() closes, keeping
// the order (removing while walking items() is safe only on a copy: a
// removal may compact). Systems keep the components they serve in these, so that
// enabling and disabling many components at once stays linear.
#include <cstddef>
#include <cstdint>
#include <vector>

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
  // Pointer -> position in m_items: open addressing with linear probing, at
  // most half full, erasure by shifting the rest of the run back (no
  // tombstones). Unlike a node-based map, adding and removing allocate
  // nothing once the table has grown: a mass kill enables and disables tens
  // of thousands of components in one frame.
  class Index {
  public:
    std::size_t size() const { return m_size; }
    /// Inserts p -> at; false (and no change) when p is already there.
    bool insert(T* p, std::size_t at) {
      if ((m_size + 1) * 2 > m_slots.size()) grow();
      std::size_t i = home(p);
      while (m_slots[i].key) {
        if (m_slots[i].key == p) return false;
        i = (i + 1) & mask();
      }
      m_slots[i] = {p, at};
      ++m_size;
      return true;
    }
    std::size_t* find(T* p) {
      if (m_slots.empty()) return nullptr;
      for (std::size_t i = home(p); m_slots[i].key; i = (i + 1) & mask())
        if (m_slots[i].key == p) return &m_slots[i].at;
      return nullptr;
    }
    const std::size_t* find(T* p) const { return const_cast<Index*>(this)->find(p); }
    /// Removes p, giving its position; false when p is not there.
    bool erase(T* p, std::size_t& at) {
      if (m_slots.empty()) return false;
      std::size_t i = home(p);
      while (m_slots[i].key != p) {
        if (!m_slots[i].key) return false;
        i = (i + 1) & mask();
      }
      at = m_slots[i].at;
      // Moves back every later entry of the run that may sit at the hole.
      for (std::size_t j = (i + 1) & mask(); m_slots[j].key; j = (j + 1) & mask()) {
        const std::size_t h = home(m_slots[j].key);
        // j's entry may move to i unless its home lies cyclically in (i, j].
        if (((j - h) & mask()) >= ((j - i) & mask())) {
          m_slots[i] = m_slots[j];
          i = j;
        }
      }
      m_slots[i] = {};
      --m_size;
      return true;
    }

  private:
    struct Slot {
      T* key = nullptr;
      std::size_t at = 0;
    };
    std::size_t mask() const { return m_slots.size() - 1; }
    std::size_t home(T* p) const {
      // Fibonacci hashing of the address (its low bits are alignment).
      const auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
      return static_cast<std::size_t>((v * 0x9E3779B97F4A7C15ull) >> 32) & mask();
    }
    void grow() {
      std::vector<Slot> old;
      old.swap(m_slots);
      m_slots.assign(old.empty() ? 16 : old.size() * 2, Slot{});
      m_size = 0;
      for (const Slot& s : old)
        if (s.key) insert(s.key, s.at);
    }
    std::vector<Slot> m_slots;  // a power of two long
    std::size_t m_size = 0;
  };

  std::vector<T*> m_items;
  Index m_index;
  std::size_t m_holes = 0;
};

}  // namespace eng
