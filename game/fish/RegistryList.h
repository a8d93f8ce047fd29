#pragma once
// The arena's fish registry and kind lists: ordered lists of fish transforms
// (weak object handles) that fish join and leave one at a time and that the
// kill items drain from the front. Removal is constant time: an index finds the
// entry, which is only marked gone; the gone entries are squeezed out once
// they outnumber the listed ones, so order is kept and a whole drain or a
// whole wave of departures stays linear.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/FlatIndex.h"
#include "engine/core/Handle.h"
#include "game/fish/TransformList.h"

namespace reef {

class RegistryList {
  struct Slot {
    eng::ObjectHandle h;
    bool listed = true;
  };

public:
  /// Walks the listed entries in insertion order.
  class const_iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = eng::ObjectHandle;
    using difference_type = std::ptrdiff_t;
    using pointer = const eng::ObjectHandle*;
    using reference = const eng::ObjectHandle&;

    const_iterator() = default;
    reference operator*() const { return m_at->h; }
    pointer operator->() const { return &m_at->h; }
    const_iterator& operator++() {
      ++m_at;
      skip();
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const const_iterator& o) const { return m_at == o.m_at; }

  private:
    friend class RegistryList;
    const_iterator(const Slot* at, const Slot* end) : m_at(at), m_end(end) { skip(); }
    void skip() {
      while (m_at != m_end && !m_at->listed) ++m_at;
    }
    const Slot* m_at = nullptr;
    const Slot* m_end = nullptr;
  };
  using iterator = const_iterator;
  using value_type = eng::ObjectHandle;
  using size_type = std::size_t;

  /// Appends h (a handle may be listed more than once).
  void push_back(eng::ObjectHandle h);
  /// Removes the first listing of h; false when h is not listed.
  bool remove(eng::ObjectHandle h);
  bool contains(eng::ObjectHandle h) const { return m_first.find(h) != nullptr; }
  /// Removes and returns the first entry; the list must not be empty.
  eng::ObjectHandle takeFront();
  void clear();

  std::size_t size() const { return m_listed; }
  bool empty() const { return m_listed == 0; }
  const_iterator begin() const { return {m_slots.data() + m_head, m_slots.data() + m_slots.size()}; }
  const_iterator end() const { return {m_slots.data() + m_slots.size(), m_slots.data() + m_slots.size()}; }
  /// The listed entries, in order.
  TransformList entries() const { return TransformList(begin(), end()); }
  /// Same entries in the same order.
  bool operator==(const TransformList& other) const;

private:
  struct First {
    std::size_t slot = 0;   // where the earliest listing of the handle sits
    std::size_t count = 0;  // how many times it is listed
  };
  // The handles' earliest listings. Most are kept in a table by object index,
  // so that fish leaving in the order they came (a wave) read it in order
  // rather than all over a hash table; a handle whose index is too large, or
  // already holds another generation of that index, goes to the hash table.
  class Firsts {
  public:
    const First* find(eng::ObjectHandle h) const;
    First* find(eng::ObjectHandle h) { return const_cast<First*>(std::as_const(*this).find(h)); }
    /// A new entry for h, which must not be there yet.
    First& insert(eng::ObjectHandle h, const First& f);
    void erase(eng::ObjectHandle h);

  private:
    struct ByIndex {
      std::uint32_t generation = 0;
      First first;  // count 0: free
    };
    static constexpr std::uint32_t kMostByIndex = 1u << 18;
    // Never zero, the empty handle's included: live handles have a generation
    // from 1, and the empty one's index is flipped out of the top bit.
    static std::uint64_t key(eng::ObjectHandle h) {
      return ((static_cast<std::uint64_t>(h.id().index) << 32) | h.id().generation) ^ (1ull << 63);
    }
    std::vector<ByIndex> m_byIndex;
    eng::FlatIndex<std::uint64_t, First> m_others;
  };
  void drop(std::size_t slot);
  void compactIfSparse();

  std::vector<Slot> m_slots;  // insertion order; entries taken out are marked, not erased
  Firsts m_first;
  std::size_t m_head = 0;    // no listed entry sits before this slot
  std::size_t m_listed = 0;
};

/// Removes h from the list; removing what is not there changes nothing.
inline void removeFrom(RegistryList& list, eng::ObjectHandle h) { list.remove(h); }
inline bool listContains(const RegistryList& list, eng::ObjectHandle h) { return list.contains(h); }

}  // namespace reef
