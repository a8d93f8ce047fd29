#pragma once
// Scene objects: name, tag, active flag, parent and children, a transform and
// components. Objects are owned by the engine and reached through handles.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Prefetch.h"

namespace eng {

/// Position, Euler z rotation (degrees) and scale, relative to the parent.
class Transform final {
public:
  explicit Transform(GameObject& owner) : m_owner(owner) {}
  /// Copies position, rotation and scale (not the owner).
  void copyPose(const Transform& o) {
    m_localPos = o.m_localPos;
    m_localRotZ = o.m_localRotZ;
    m_localScale = o.m_localScale;
  }

  Vec3 localPosition() const { return m_localPos; }
  void setLocalPosition(Vec3 p) { m_localPos = p; }
  /// World position.
  Vec3 position() const;
  void setPosition(Vec3 p);
  /// World Euler z in degrees, normalised to [0, 360).
  float eulerZ() const;
  void setEulerZ(float deg);
  /// Euler angles as (0, 0, z): the sea plane's objects turn about z only.
  Vec3 eulerAngles() const { return {0, 0, eulerZ()}; }
  void setEulerAngles(Vec3 e) { setEulerZ(e.z); }
  float localEulerZ() const { return wrapDegrees(m_localRotZ); }
  void setLocalEulerZ(float deg) { m_localRotZ = deg; }
  /// Adds deg to the heading (rotation about the object's own z axis).
  void rotateZ(float deg) { m_localRotZ += deg; }
  Vec3 localScale() const { return m_localScale; }
  void setLocalScale(Vec3 s) { m_localScale = s; }
  /// World scale (product of the chain's local scales).
  Vec3 lossyScale() const;

  /// The local x axis in world space (the forward direction of a fish).
  Vec3 right() const;
  /// The local y axis in world space.
  Vec3 up() const;
  /// Turns the object so that its right axis points along dir (in the plane).
  void setRight(Vec3 dir);
  /// Turns the object so that its up axis points along dir (in the plane).
  void setUp(Vec3 dir);

  /// Converts a local point to world space.
  Vec3 transformPoint(Vec3 local) const;
  /// Converts a world point to this transform's local space.
  Vec3 inverseTransformPoint(Vec3 world) const;

  GameObject& gameObject() const { return m_owner; }
  Transform* parent() const;

private:
  GameObject& m_owner;
  Vec3 m_localPos;
  float m_localRotZ = 0;
  Vec3 m_localScale{1, 1, 1};
};

class GameObject final {
public:
  GameObject(Engine& engine, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return m_name; }
  void setName(std::string n) { m_name = std::move(n); }
  const std::string& tag() const { return m_tag; }
  void setTag(std::string t) { m_tag = std::move(t); }
  /// The render/UI layer name ("Default" or "UI").
  const std::string& layer() const { return m_layer; }
  void setLayer(std::string l) { m_layer = std::move(l); }

  bool activeSelf() const { return m_activeSelf; }
  /// Active itself and every ancestor active (templates are never active).
  bool activeInHierarchy() const;
  /// Activates or deactivates; components receive onEnable/onDisable as their state changes.
  void setActive(bool on);

  Transform& transform() { return m_transform; }
  const Transform& transform() const { return m_transform; }
  Engine& engine() const { return m_engine; }
  ObjectHandle handle() const;
  ObjectId id() const { return m_id; }

  GameObject* parent() const;
  /// Re-parents, keeping the world position when keepWorld is true.
  void setParent(GameObject* parent, bool keepWorld = false);
  const std::vector<ObjectHandle>& children() const {
    pruneChildren();
    return m_children;
  }
  /// First direct child with that name, or nullptr.
  GameObject* findChild(const std::string& name) const;

  /// Its place among the table's objects in creation order (compare two live objects with it).
  std::size_t creationIndex() const { return m_orderIndex; }
  bool isTemplate() const { return m_isTemplate; }
  bool isPersistent() const;
  bool destroyed() const { return m_pendingDestroy; }

  /// Adds a component; creation and (if active) enabling run before it returns.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    c->m_kind = componentKind<T>();
    attach(std::move(c));
    return ref;
  }
  /// First component of type T (or derived), or nullptr.
  template <class T>
  T* getComponent() const {
    if constexpr (std::is_final_v<T>) {
      // Nothing derives from T: comparing the exact type is the whole test,
      // and much cheaper than a failing dynamic_cast per other component.
      // The first kinds sit in the object itself, so the others are not read.
      const ComponentKind kind = componentKind<T>();
      const std::size_t n = m_components.size();
      const std::size_t kept = n < kKeptKinds ? n : kKeptKinds;
      for (std::size_t i = 0; i < kept; ++i)
        if (m_kinds[i] == kind) return static_cast<T*>(m_components[i].get());
      for (std::size_t i = kept; i < n; ++i)
        if (m_components[i]->m_kind == kind) return static_cast<T*>(m_components[i].get());
    } else {
      for (const auto& c : m_components)
        if (auto* p = dynamic_cast<T*>(c.get())) return p;
    }
    return nullptr;
  }
  /// First component of type T on this object or its descendants.
  template <class T>
  T* getComponentInChildren() const;
  template <class T>
  Ref<T> getRef() const {
    T* p = getComponent<T>();
    return p ? Ref<T>(handle(), p) : Ref<T>();
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

  /// Asks for the memory a walk over many objects will read (a hint, see
  /// Prefetch.h), in two calls some places apart: first the object itself
  /// and its list of components, then (once those can have arrived) the
  /// components the list points at.
  void prefetchForWalk(bool components) const {
    if (!components) {
      // The lines before the name: what the walks read (see the fields below).
      const auto hot = static_cast<unsigned long>(reinterpret_cast<const char*>(&m_name) - reinterpret_cast<const char*>(this));
      prefetchSpan(this, hot);
      prefetch(m_components.data());
      return;
    }
    for (const auto& c : m_components) prefetchSpan(c.get(), sizeof(Component));
  }
  /// Whether any of its components has an onTriggerEnter2D of its own (contacts skip the others).
  bool handlesTriggerEnter2D() const { return m_trigger2DHandlers != 0; }

  /// Invokes fn on every enabled component (used by the engine's dispatchers).
  template <class Fn>
  void forEachEnabled(Fn&& fn) {
    // Index loop: a callback may add components.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
      Component* c = m_components[i].get();
      if (c->enabled() && !c->m_destroyed) fn(*c);
    }
  }

private:
  friend class Engine;
  friend class ObjectTable;
  friend class Component;
  void attach(std::unique_ptr<Component> c);
  void propagateActive(bool wasActive);
  void activateComponent(Component& c);
  void deactivateComponent(Component& c);
  /// Drops the handles of destroyed children (kept until someone looks, so
  /// that destroying many siblings is not quadratic).
  void pruneChildren() const;

  // The fields every pass over many objects reads come first, together in
  // its first cache lines: who it is, its flags, parent and components, its
  // components' kinds and its transform; then the tag, the creation place and
  // the children; the name and the layer, which no walk over a crowd reads, last.
  Engine& m_engine;
  ObjectId m_id;
  bool m_activeSelf = true;
  bool m_isTemplate = false;
  bool m_persistent = false;
  bool m_pendingDestroy = false;
  std::uint32_t m_trigger2DHandlers = 0;  // components with their own onTriggerEnter2D (never removed)
  ObjectHandle m_parent;
  std::vector<std::unique_ptr<Component>> m_components;
  // The kinds of the first kKeptKinds components, in the same order.
  static constexpr std::size_t kKeptKinds = 12;
  std::array<ComponentKind, kKeptKinds> m_kinds{};
  Transform m_transform;

  std::string m_tag = "Untagged";
  std::size_t m_orderIndex = 0;  // place in the object table's creation-order list
  // Live children in order, plus handles of destroyed ones that pruneChildren()
  // drops; every walk skips handles that read as empty.
  mutable std::vector<ObjectHandle> m_children;
  mutable std::size_t m_deadChildren = 0;
  std::string m_name;
  std::string m_layer = "Default";
};

/// Maps template objects to their clones while a hierarchy is instantiated.
class CloneMap {
public:
  /// The clone of obj if obj was part of the cloned hierarchy, else obj itself.
  ObjectHandle map(ObjectHandle obj) const;
  template <class T>
  Ref<T> map(Ref<T> r) const {
    if (!r) return r;
    ObjectHandle o = map(r.object());
    if (o == r.object()) return r;
    GameObject* g = o.get();
    // The same component position on the clone as on the original.
    const auto& src = r.object()->components();
    for (std::size_t i = 0; i < src.size(); ++i)
      if (src[i].get() == static_cast<Component*>(r.get())) return Ref<T>(o, static_cast<T*>(g->components()[i].get()));
    return Ref<T>();
  }
  void add(ObjectHandle from, ObjectHandle to) { m_pairs.push_back({from, to}); }
  void clear() { m_pairs.clear(); }

private:
  std::vector<std::pair<ObjectHandle, ObjectHandle>> m_pairs;
};

template <class T>
T* GameObject::getComponentInChildren() const {
  if (T* p = getComponent<T>()) return p;
  for (const auto& ch : m_children)
    if (GameObject* g = ch.get())
      if (T* p = g->getComponentInChildren<T>()) return p;
  return nullptr;
}

}  // namespace eng
