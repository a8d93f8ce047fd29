#include "engine/core/ComponentRegistry.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Guarded.h"
#include "engine/core/Prefetch.h"

namespace eng {

void ComponentRegistry::add(Component& c) {
  c.m_order = m_nextOrder++;
  c.m_listIndex = m_list.size();
  c.m_listeners = &listenersOf(typeid(c));
  m_list.push_back(&c);
  c.m_updateIndex = Component::kNotListed;
  if (c.hasUpdate()) {
    c.m_updateIndex = m_updating.size();
    m_updating.push_back(&c);
  }
  c.m_pendingIndex = m_pending.size();
  m_pending.push_back(&c);
}

void ComponentRegistry::remove(Component& c) {
  if (c.m_listIndex < m_list.size() && m_list[c.m_listIndex] == &c) {
    m_list[c.m_listIndex] = nullptr;
    ++m_holes;
  }
  if (c.m_updateIndex < m_updating.size() && m_updating[c.m_updateIndex] == &c) m_updating[c.m_updateIndex] = nullptr;
  if (c.m_pendingIndex < m_pending.size() && m_pending[c.m_pendingIndex] == &c) m_pending[c.m_pendingIndex] = nullptr;
  c.m_updateIndex = c.m_pendingIndex = Component::kNotListed;
}

// Drops the null entries, keeping the order, and tells each its new place.
void ComponentRegistry::compactList(std::vector<Component*>& list, std::size_t Component::*index) {
  std::size_t out = 0;
  for (Component* c : list)
    if (c) {
      c->*index = out;
      list[out++] = c;
    }
  list.resize(out);
}

ComponentRegistry::Listeners& ComponentRegistry::listenersOf(const std::type_info& type) {
  // Hashing a type_index hashes the type's name; the type_info's address is a
  // cheap key for the same entry (a type with two type_info objects, across a
  // library boundary, gets two keys that lead to the one list).
  auto it = m_byTypeInfo.find(&type);
  if (it != m_byTypeInfo.end()) return *it->second;
  Listeners& ls = m_listeners[std::type_index(type)];
  m_byTypeInfo.emplace(&type, &ls);
  return ls;
}

void ComponentRegistry::listen(std::type_index type, ComponentListener& l) {
  Listeners& ls = m_listeners[type];
  if (std::find(ls.begin(), ls.end(), &l) != ls.end()) return;
  ls.push_back(&l);
  // A listener that arrives late hears of what is already enabled, in creation order.
  for (std::size_t i = 0; i < m_list.size(); ++i)
    if (Component* c = m_list[i]; c && c->m_enabledCalled && std::type_index(typeid(*c)) == type)
      l.onComponentEnabled(*c);
}

void ComponentRegistry::enabled(Component& c) {
  if (!c.m_listeners) return;
  // Index loop: a listener may start listening to more kinds.
  for (std::size_t i = 0; i < c.m_listeners->size(); ++i) (*c.m_listeners)[i]->onComponentEnabled(c);
}

void ComponentRegistry::disabled(Component& c) {
  if (!c.m_listeners) return;
  for (std::size_t i = 0; i < c.m_listeners->size(); ++i) (*c.m_listeners)[i]->onComponentDisabled(c);
}

void ComponentRegistry::runStarts() {
  // Components created during the pass join at the next frame. A started one
  // leaves the waiting list; one that is disabled or on an inactive object
  // waits on.
  const std::size_t n = m_pending.size();
  bool startedAny = false;
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = m_pending[i];
    if (!c || c->m_started || !c->m_created || !c->isActiveAndEnabled()) continue;
    c->m_started = true;
    startedAny = true;
    guarded("onStart", [&] { c->onStart(); });
  }
  if (!startedAny) return;
  for (Component*& c : m_pending)
    if (c && c->m_started) {
      c->m_pendingIndex = Component::kNotListed;
      c = nullptr;
    }
  compactList(m_pending, &Component::m_pendingIndex);
}

void ComponentRegistry::runUpdates() {
  const std::size_t n = m_updating.size();
  // A crowd's components are scattered over the heap: each is fetched a few
  // places ahead, and its object a few places after that, so the misses
  // overlap instead of following one another.
  for (std::size_t i = 0; i < n; ++i) {
    if (i + 2 * kPrefetchAhead < n)
      if (const Component* a = m_updating[i + 2 * kPrefetchAhead]) prefetchSpan(a, sizeof(Component));
    if (i + kPrefetchAhead < n)
      if (const Component* a = m_updating[i + kPrefetchAhead]) prefetch(a->m_object);
    Component* c = m_updating[i];
    if (!c || !c->m_started || !c->isActiveAndEnabled()) continue;
    guarded("update", [&] { c->update(); });
  }
}

void ComponentRegistry::sendApplicationPause(bool paused) {
  for (std::size_t i = 0; i < m_list.size(); ++i)
    if (Component* c = m_list[i]; c && c->m_created)
      guarded("onApplicationPause", [&] { c->onApplicationPause(paused); });
}

void ComponentRegistry::sendApplicationQuit() {
  for (std::size_t i = 0; i < m_list.size(); ++i)
    if (Component* c = m_list[i]; c && c->m_created) guarded("onApplicationQuit", [&] { c->onApplicationQuit(); });
}

void ComponentRegistry::compact() {
  if (m_holes <= 256 || m_holes * 2 <= m_list.size()) return;
  compactList(m_list, &Component::m_listIndex);
  compactList(m_updating, &Component::m_updateIndex);
  compactList(m_pending, &Component::m_pendingIndex);
  m_holes = 0;
}

}  // namespace eng
