#include "game/fish/RegistryList.h"

#include <algorithm>
#include <cassert>

namespace reef {

const RegistryList::First* RegistryList::Firsts::find(eng::ObjectHandle h) const {
  const eng::ObjectId id = h.id();
  if (id.index < m_byIndex.size()) {
    const ByIndex& b = m_byIndex[id.index];
    if (b.first.count != 0 && b.generation == id.generation) return &b.first;
  }
  return m_others.size() == 0 ? nullptr : m_others.find(key(h));
}

RegistryList::First& RegistryList::Firsts::insert(eng::ObjectHandle h, const First& f) {
  const eng::ObjectId id = h.id();
  if (id.index < kMostByIndex) {
    if (id.index >= m_byIndex.size()) m_byIndex.resize(std::max<std::size_t>(id.index + 1, 2 * m_byIndex.size()));
    ByIndex& b = m_byIndex[id.index];
    if (b.first.count == 0) {
      b = {id.generation, f};
      return b.first;
    }
  }
  m_others.insert(key(h), f);
  return *m_others.find(key(h));
}

void RegistryList::Firsts::erase(eng::ObjectHandle h) {
  const eng::ObjectId id = h.id();
  if (id.index < m_byIndex.size()) {
    ByIndex& b = m_byIndex[id.index];
    if (b.first.count != 0 && b.generation == id.generation) {
      b = {};
      return;
    }
  }
  m_others.erase(key(h));
}

void RegistryList::push_back(eng::ObjectHandle h) {
  // A handle already listed keeps its earliest slot and counts one more listing.
  First* first = m_first.find(h);
  if (!first) first = &m_first.insert(h, First{m_slots.size(), 0});
  ++first->count;
  m_slots.push_back(Slot{h, true});
  ++m_listed;
}

bool RegistryList::remove(eng::ObjectHandle h) {
  const First* first = m_first.find(h);
  if (!first) return false;
  drop(first->slot);
  return true;
}

eng::ObjectHandle RegistryList::takeFront() {
  assert(!empty());
  while (!m_slots[m_head].listed) ++m_head;
  const eng::ObjectHandle h = m_slots[m_head].h;
  drop(m_head);
  return h;
}

void RegistryList::clear() {
  for (const Slot& s : m_slots)
    if (s.listed) m_first.erase(s.h);
  m_slots.clear();
  m_head = 0;
  m_listed = 0;
}

bool RegistryList::operator==(const TransformList& other) const {
  return size() == other.size() && std::equal(begin(), end(), other.begin());
}

// Takes out the listing at `slot`, which is the earliest listing of its handle.
void RegistryList::drop(std::size_t slot) {
  const eng::ObjectHandle h = m_slots[slot].h;
  m_slots[slot].listed = false;
  --m_listed;
  First* first = m_first.find(h);
  if (--first->count == 0) {
    m_first.erase(h);
  } else {
    // Listed more than once (rare): the next listing becomes the first.
    std::size_t next = slot + 1;
    while (!(m_slots[next].listed && m_slots[next].h == h)) ++next;
    first->slot = next;
  }
  if (slot == m_head) ++m_head;
  compactIfSparse();
}

void RegistryList::compactIfSparse() {
  if (m_listed == 0) {
    clear();
    return;
  }
  const std::size_t gone = m_slots.size() - m_listed;
  if (gone < 32 || gone <= m_listed) return;
  std::erase_if(m_slots, [](const Slot& s) { return !s.listed; });
  // Later listings first, so that each handle ends at its earliest slot.
  for (std::size_t i = m_slots.size(); i-- > 0;) m_first.find(m_slots[i].h)->slot = i;
  m_head = 0;
}

}  // namespace reef
