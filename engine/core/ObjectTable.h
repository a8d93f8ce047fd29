#pragma once
// The object table: slots addressed by handles (index + generation), objects
// in creation order, cloning of templates, and the deferred destroy queue.
// Queries walk the creation-order list; nothing is sorted per call.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {

class Engine;

class ObjectTable final {
public:
  explicit ObjectTable(Engine& engine) : m_engine(engine) {}
  ~ObjectTable();
  ObjectTable(const ObjectTable&) = delete;
  ObjectTable& operator=(const ObjectTable&) = delete;

  /// A new object (active, or an inactive template) under parent; no callback runs.
  GameObject& create(const std::string& name, GameObject* parent, bool isTemplate);
  /// Clones original with its children; creation and enabling run before it returns.
  GameObject* instantiate(ObjectHandle original, Vec3 position, float eulerZ, GameObject* parent);
  GameObject* get(ObjectId id) const {
    if (id.index >= m_slots.size()) return nullptr;
    const Slot& s = m_slots[id.index];
    return s.generation == id.generation ? s.obj.get() : nullptr;
  }
  std::size_t liveCount() const { return m_liveCount; }

  /// Queues obj for destruction at time `due` (the end of the frame at or after it).
  void destroyAt(GameObject& obj, double due, bool thisFrame);
  /// Frame step 9: destroys what is due at `now`, again for what the destroy callbacks queue.
  void flushDestroys(double now);
  /// Destroys at once, children first: onDisable, then onDestroy, then the slot is freed.
  void destroyNow(GameObject& obj);
  /// Destroys every root not kept across loads (a scene unload).
  void destroySceneObjects();
  /// Destroys everything (engine shutdown).
  void destroyAll();
  /// Objects destroyed but not yet freed (see m_graveyard).
  std::size_t awaitingRelease() const { return m_graveyard.size(); }

  /// Every live, non-template object in creation order.
  std::vector<GameObject*> all() const;
  /// Every object active in the hierarchy, in creation order.
  std::vector<GameObject*> active() const;
  /// First active object with that name, or nullptr.
  GameObject* find(const std::string& name) const;
  /// Every active object with that tag, in creation order.
  std::vector<GameObject*> withTag(const std::string& tag) const;

private:
  struct Slot {
    std::unique_ptr<GameObject> obj;
    std::uint32_t generation = 1;
  };
  struct PendingDestroy {
    ObjectHandle obj;
    double due;
  };
  GameObject* cloneRecursive(GameObject& src, GameObject* parent, CloneMap& map, std::vector<GameObject*>& made);
  void destroyRoots(bool keepPersistent);
  void compactOrder();
  void releaseGraveyard(std::size_t most);

  Engine& m_engine;
  std::vector<Slot> m_slots;
  std::vector<std::uint32_t> m_free;
  std::vector<GameObject*> m_order;  // creation order, templates included; null where destroyed
  std::size_t m_orderHoles = 0;
  std::size_t m_liveCount = 0;
  std::vector<PendingDestroy> m_destroyQueue;
  // Destroyed objects wait here to be freed: everything that can be seen of
  // them (callbacks, lists, handles) ended when they were destroyed; freeing
  // their memory is spread over the frames after, a bounded number a frame,
  // so that a frame destroying thousands of objects does not also pay for
  // their destructors and frees.
  std::vector<std::unique_ptr<GameObject>> m_graveyard;
  CloneMap m_scratchMap;                 // kept between instantiations for their capacity
  std::vector<GameObject*> m_scratchMade;
  std::vector<ObjectHandle> m_scratchDue;  // flushDestroys' list of the due, kept for its capacity
};

}  // namespace eng
