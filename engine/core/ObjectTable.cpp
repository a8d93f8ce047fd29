#include "engine/core/ObjectTable.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"

namespace eng {
namespace {
constexpr double kTimeEpsilon = 1e-7;
constexpr std::size_t kReleasedPerFrame = 1024;  // objects freed a frame, at most
// An AddressSanitizer build frees at once, so that a use after destruction
// is still caught where it happens.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFreeAtOnce = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kFreeAtOnce = true;
#else
constexpr bool kFreeAtOnce = false;
#endif
#else
constexpr bool kFreeAtOnce = false;
#endif
}  // namespace

ObjectTable::~ObjectTable() {
  m_graveyard.clear();
  for (auto& s : m_slots) s.obj.reset();
}

void ObjectTable::releaseGraveyard(std::size_t most) {
  const std::size_t n = std::min(most, m_graveyard.size());
  // The newest first: their memory is the most likely to be in the cache.
  m_graveyard.resize(m_graveyard.size() - n);
}

GameObject& ObjectTable::create(const std::string& name, GameObject* parent, bool isTemplate) {
  std::uint32_t index;
  if (!m_free.empty()) {
    // A reused slot keeps the generation raised by destroyNow: after the first object in slot 3
    // (generation 1) dies, the next one there gets generation 2.
    index = m_free.back();
    m_free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(m_slots.size());
    m_slots.push_back({});
  }
  Slot& slot = m_slots[index];
  slot.obj = std::make_unique<GameObject>(m_engine, name);
  GameObject& g = *slot.obj;
  g.m_id = ObjectId{index, slot.generation};
  g.m_isTemplate = isTemplate;
  g.m_orderIndex = m_order.size();
  m_order.push_back(&g);
  ++m_liveCount;
  if (parent) {
    g.m_parent = parent->handle();
    parent->m_children.push_back(g.handle());
    // A child of a template is a template too, even when the caller passes false.
    g.m_isTemplate = isTemplate || parent->m_isTemplate;
    g.m_layer = parent->m_layer;
  }
  return g;
}

GameObject* ObjectTable::cloneRecursive(GameObject& src, GameObject* parent, CloneMap& map,
                                        std::vector<GameObject*>& made) {
  // Built as a template first so that no callback runs before the whole
  // hierarchy exists and its internal references are re-pointed.
  GameObject& g = create(src.name(), nullptr, true);
  if (parent) {
    g.m_parent = parent->handle();
    parent->m_children.push_back(g.handle());
  }
  g.m_tag = src.m_tag;
  g.m_layer = src.m_layer;
  g.m_activeSelf = src.m_activeSelf;
  g.m_transform.copyPose(src.m_transform);
  map.add(src.handle(), g.handle());
  made.push_back(&g);
  g.m_components.reserve(src.m_components.size());
  for (const auto& c : src.m_components) {
    auto copy = c->clone();
    copy->m_object = &g;
    copy->m_created = copy->m_started = copy->m_enabledCalled = copy->m_destroyed = false;
    copy->m_listeners = nullptr;
    copy->m_kind = c->m_kind;
    g.m_components.push_back(std::move(copy));
  }
  g.m_kinds = src.m_kinds;
  g.m_trigger2DHandlers = src.m_trigger2DHandlers;
  for (const auto& ch : src.m_children)
    if (GameObject* child = ch.get()) cloneRecursive(*child, &g, map, made);
  return &g;
}

GameObject* ObjectTable::instantiate(ObjectHandle original, Vec3 position, float eulerZ, GameObject* parent) {
  GameObject* src = original.get();
  if (!src) {
    Log::error("instantiate: the template is missing");
    return nullptr;
  }
  // The scratch lists of the previous clone, emptied (creation callbacks may
  // instantiate again, so they are handed back only once the clones exist).
  CloneMap map = std::move(m_scratchMap);
  std::vector<GameObject*> made = std::move(m_scratchMade);
  map.clear();
  made.clear();
  GameObject* root = cloneRecursive(*src, nullptr, map, made);
  root->m_name = src->name() + "(Clone)";
  // All references are re-pointed before the next loop registers any component.
  for (GameObject* g : made)
    for (auto& c : g->m_components) c->remap(map);
  for (GameObject* g : made) {
    g->m_isTemplate = false;
    for (auto& c : g->m_components) m_engine.components().add(*c);
  }
  m_scratchMap = std::move(map);
  m_scratchMade = std::move(made);
  if (parent) {
    root->m_parent = parent->handle();
    parent->m_children.push_back(root->handle());
    root->m_isTemplate = parent->m_isTemplate;
  }
  // The pose is set after linking to the parent because these setters take world values, and
  // before enabling so that callbacks see the final pose.
  root->m_transform.setPosition(position);
  root->m_transform.setEulerZ(eulerZ);
  if (!root->m_isTemplate && root->activeInHierarchy()) root->propagateActive(false);
  return root;
}

void ObjectTable::destroyAt(GameObject& obj, double due, bool thisFrame) {
  // Queuing a handle makes repeated requests harmless: once the object is gone, later entries read
  // as empty and are dropped.
  m_destroyQueue.push_back({obj.handle(), due});
  if (thisFrame) obj.m_pendingDestroy = true;
}

void ObjectTable::destroyNow(GameObject& obj) {
  const auto kids = obj.m_children;
  for (const auto& h : kids)
    if (GameObject* g = h.get()) destroyNow(*g);
  ObjectHandle self = obj.handle();
  for (std::size_t i = 0; i < obj.m_components.size(); ++i) {
    Component& comp = *obj.m_components[i];
    if (comp.m_destroyed) continue;
    obj.deactivateComponent(comp);
    m_engine.scheduler().stopAll(comp);
    comp.m_destroyed = true;
    if (comp.m_created) guarded("onDestroy", [&] { comp.onDestroy(); });
  }
  if (!self.get()) return;  // already gone through a callback
  for (auto& c : obj.m_components) m_engine.components().remove(*c);
  GameObject* parent = obj.parent();
  m_order[obj.m_orderIndex] = nullptr;
  ++m_orderHoles;
  Slot& slot = m_slots[obj.m_id.index];
  slot.generation++;
  m_free.push_back(obj.m_id.index);
  --m_liveCount;
  if (kFreeAtOnce) slot.obj.reset();
  else m_graveyard.push_back(std::move(slot.obj));
  // The parent's handle to it now reads as empty; it leaves the parent's list
  // when the list is next read, or once the dead outnumber the living.
  if (parent) {
    const std::size_t dead = ++parent->m_deadChildren;
    if (dead > 32 && dead * 2 > parent->m_children.size()) parent->pruneChildren();
  }
}

void ObjectTable::flushDestroys(double now) {
  releaseGraveyard(kReleasedPerFrame);
  // Destroy callbacks may destroy more objects; repeat until none is due.
  // The scratch list keeps its memory from frame to frame (a wave's 10,000).
  std::vector<ObjectHandle> due = std::move(m_scratchDue);
  for (int round = 0; round < 64; ++round) {
    due.clear();
    auto keep = m_destroyQueue.begin();
    for (auto it = m_destroyQueue.begin(); it != m_destroyQueue.end(); ++it) {
      if (!it->obj.get()) continue;
      if (it->due <= now + kTimeEpsilon) due.push_back(it->obj);
      else *keep++ = *it;
    }
    m_destroyQueue.erase(keep, m_destroyQueue.end());
    if (due.empty()) break;
    for (std::size_t i = 0; i < due.size(); ++i) {
      // What destroying reads first: the object well ahead, its components nearer.
      if (i + 4 * kPrefetchAhead < due.size())
        if (const GameObject* g = due[i + 4 * kPrefetchAhead].get()) g->prefetchForWalk(false);
      if (i + kPrefetchAhead < due.size())
        if (const GameObject* g = due[i + kPrefetchAhead].get()) g->prefetchForWalk(true);
      if (GameObject* g = due[i].get()) destroyNow(*g);
    }
  }
  m_scratchDue = std::move(due);
  compactOrder();
}

void ObjectTable::destroyRoots(bool keepPersistent) {
  std::vector<ObjectHandle> roots;
  // Roots are gathered first because callbacks can change m_order. Persistence is read from the
  // root alone, so it covers the whole hierarchy below; template roots are included.
  for (GameObject* g : m_order)
    if (g && !g->parent() && !(keepPersistent && g->m_persistent)) roots.push_back(g->handle());
  for (auto& h : roots)
    if (GameObject* g = h.get()) destroyNow(*g);
  m_destroyQueue.erase(std::remove_if(m_destroyQueue.begin(), m_destroyQueue.end(),
                                      [](const PendingDestroy& p) { return !p.obj.get(); }),
                       m_destroyQueue.end());
  compactOrder();
}

void ObjectTable::destroySceneObjects() {
  destroyRoots(true);
  releaseGraveyard(m_graveyard.size());
}

void ObjectTable::destroyAll() {
  destroyRoots(false);
  releaseGraveyard(m_graveyard.size());
}

void ObjectTable::compactOrder() {
  // Compacts only past 256 holes that also fill over half the list: 300 holes in 500 entries
  // qualify, 300 in 1000 do not.
  if (m_orderHoles <= 256 || m_orderHoles * 2 <= m_order.size()) return;
  m_order.erase(std::remove(m_order.begin(), m_order.end(), nullptr), m_order.end());
  // destroyNow writes through m_orderIndex, so stale indexes would null the wrong entry.
  for (std::size_t i = 0; i < m_order.size(); ++i) m_order[i]->m_orderIndex = i;
  m_orderHoles = 0;
}

std::vector<GameObject*> ObjectTable::all() const {
  std::vector<GameObject*> out;
  // An upper bound, since the live count includes templates.
  out.reserve(m_liveCount);
  for (GameObject* g : m_order)
    if (g && !g->isTemplate()) out.push_back(g);
  return out;
}

std::vector<GameObject*> ObjectTable::active() const {
  std::vector<GameObject*> out;
  for (GameObject* g : m_order)
    if (g && g->activeInHierarchy()) out.push_back(g);
  return out;
}

GameObject* ObjectTable::find(const std::string& name) const {
  // An inactive object with this name is passed over, so a later active one can be returned.
  for (GameObject* g : m_order)
    if (g && g->name() == name && g->activeInHierarchy()) return g;
  return nullptr;
}

std::vector<GameObject*> ObjectTable::withTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (GameObject* g : m_order)
    if (g && g->tag() == tag && g->activeInHierarchy()) out.push_back(g);
  return out;
}

}  // namespace eng
