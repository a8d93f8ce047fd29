#pragma once
// A small hash map from a key that is never zero (a pointer, a packed handle)
// to a value: open addressing with linear probing, at most half full, erasure
// by shifting the rest of the run back (no tombstones). Unlike a node-based
// map, inserting and erasing allocate nothing once the table has grown: a
// mass kill lists and unlists tens of thousands of things in one frame.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace eng {

template <class K, class V>
class FlatIndex final {
  static_assert(std::is_pointer_v<K> || std::is_integral_v<K>, "keys are pointers or integers");

public:
  std::size_t size() const { return m_size; }
  /// Inserts key -> v; false (and no change) when the key is already there. The key must not be zero.
  bool insert(K key, const V& v) {
    if ((m_size + 1) * 2 > m_slots.size()) grow();
    std::size_t i = home(key);
    while (m_slots[i].key) {
      if (m_slots[i].key == key) return false;
      i = (i + 1) & mask();
    }
    m_slots[i] = {key, v};
    ++m_size;
    return true;
  }
  V* find(K key) {
    if (m_slots.empty()) return nullptr;
    for (std::size_t i = home(key); m_slots[i].key; i = (i + 1) & mask())
      if (m_slots[i].key == key) return &m_slots[i].value;
    return nullptr;
  }
  const V* find(K key) const { return const_cast<FlatIndex*>(this)->find(key); }
  /// Removes the key, giving its value; false when the key is not there.
  bool erase(K key, V& out) {
    if (m_slots.empty()) return false;
    std::size_t i = home(key);
    while (m_slots[i].key != key) {
      if (!m_slots[i].key) return false;
      i = (i + 1) & mask();
    }
    out = m_slots[i].value;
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
  bool erase(K key) {
    V ignored;
    return erase(key, ignored);
  }
  /// Empties the table, keeping its capacity.
  void clear() {
    if (m_size == 0) return;
    for (Slot& s : m_slots) s = {};
    m_size = 0;
  }

private:
  struct Slot {
    K key{};
    V value{};
  };
  std::size_t mask() const { return m_slots.size() - 1; }
  static std::uint64_t bits(K key) {
    if constexpr (std::is_pointer_v<K>) return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    else return static_cast<std::uint64_t>(key);
  }
  std::size_t home(K key) const {
    // Fibonacci hashing: the high bits of the product mix every bit of the key
    // (an address's low bits are alignment, a packed handle's are its generation).
    return static_cast<std::size_t>((bits(key) * 0x9E3779B97F4A7C15ull) >> 32) & mask();
  }
  void grow() {
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    m_size = 0;
    for (const Slot& s : old)
      if (s.key) insert(s.key, s.value);
  }
  std::vector<Slot> m_slots;  // a power of two long
  std::size_t m_size = 0;
};

}  // namespace eng
