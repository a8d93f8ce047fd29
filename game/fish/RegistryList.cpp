#include "game/fish/RegistryList.h"

#include <algorithm>
#include <cassert>

namespace reef {

void RegistryList::push_back(eng::ObjectHandle h) {
  // A handle already listed keeps its earliest slot and counts one more listing.
  const std::uint64_t k = key(h);
  First* first = m_first.find(k);
  if (!first) {
    m_first.insert(k, First{m_slots.size(), 0});
    first = m_first.find(k);
  }
  ++first->count;
  m_slots.push_back(Slot{h, true});
  ++m_listed;
}

bool RegistryList::remove(eng::ObjectHandle h) {
  const First* first = m_first.find(key(h));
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
  m_slots.clear();
  m_first.clear();
  m_head = 0;
  m_listed = 0;
}

bool RegistryList::operator==(const TransformList& other) const {
  return size() == other.size() && std::equal(begin(), end(), other.begin());
}

// Takes out the listing at `slot`, which is the earliest listing of its handle.
void RegistryList::drop(std::size_t slot) {
  const std::uint64_t k = key(m_slots[slot].h);
  m_slots[slot].listed = false;
  --m_listed;
  First* first = m_first.find(k);
  if (--first->count == 0) {
    m_first.erase(k);
  } else {
    // Listed more than once (rare): the next listing becomes the first.
    std::size_t next = slot + 1;
    while (!(m_slots[next].listed && key(m_slots[next].h) == k)) ++next;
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
  for (std::size_t i = m_slots.size(); i-- > 0;) m_first.find(key(m_slots[i].h))->slot = i;
  m_head = 0;
}

}  // namespace reef
