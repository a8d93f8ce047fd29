#pragma once
// The base of every behaviour. The engine calls the virtual callbacks at the
// moments they are named after; see docs/ARCHITECTURE.md for the frame order.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace eng {

class GameObject;
class Transform;
class Collider2D;
class BoxCollider3D;
class CloneMap;
class ComponentListener;

/// A small number for each component type, given out on first use. Objects
/// keep their components' kinds beside the list, so a look-up by exact type
/// reads neither the components nor their type_info (whose comparison can
/// compare the mangled names).
using ComponentKind = std::uint16_t;
ComponentKind nextComponentKind();
template <class T>
ComponentKind componentKind() {
  static const ComponentKind kind = nextComponentKind();
  return kind;
}

class Component {
public:
  virtual ~Component() = default;

  // ---- callbacks ----
  /// Once, when the component first comes to life on an active object.
  virtual void onCreate() {}
  /// Once, before its first per-frame step.
  virtual void onStart() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  /// Every frame while enabled on an active object.
  virtual void update() {}
  /// False when update is Component's own empty one: the update pass leaves such components out.
  virtual bool hasUpdate() const { return true; }
  /// A 2D trigger overlap with `other` has begun.
  virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
  /// False when onTriggerEnter2D is Component's own empty one: contacts skip
  /// such components (a wave over thousands of fish raises thousands).
  virtual bool handlesTriggerEnter2D() const { return true; }
  /// A 3D box trigger overlap with `other` has begun.
  virtual void onTriggerEnter3D(BoxCollider3D& /*other*/) {}
  virtual void onBecameVisible() {}
  virtual void onBecameInvisible() {}
  /// When the object is destroyed (after onDisable).
  virtual void onDestroy() {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationQuit() {}

  /// A copy for a cloned object; CRTP base Behaviour<T> provides it.
  virtual std::unique_ptr<Component> clone() const = 0;
  /// After cloning a hierarchy: re-point handles that referred inside the template.
  virtual void remap(const CloneMap& /*map*/) {}

  // ---- access ----
  GameObject& gameObject() const { return *m_object; }
  Transform& transform() const;
  Engine& engine() const;
  ObjectHandle handle() const;
  /// A weak reference to this component.
  template <class T>
  Ref<T> refAs() {
    return Ref<T>(handle(), static_cast<T*>(this));
  }

  bool enabled() const { return m_enabled; }
  /// Enables or disables this component; raises onEnable/onDisable when its object is active.
  void setEnabled(bool on);
  /// Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // ---- timed sequences and delayed calls ----
  /// Starts a sequence; it runs at once until its first wait. The id stops that one sequence.
  SequenceId startCoroutine(Task task);
  /// Stops one sequence this component started (no-op once it has finished).
  void stopCoroutine(SequenceId id);
  /// Stops every sequence this component started.
  void stopAllCoroutines();
  /// Runs fn after `delay` seconds (at least one frame) under `name`.
  void invoke(const std::string& name, double delay, std::function<void()> fn);
  /// Cancels every pending delayed call of this component with that name.
  void cancelInvoke(const std::string& name);
  bool isInvoking(const std::string& name) const;

  // ---- engine bookkeeping ----
  bool started() const { return m_started; }
  bool created() const { return m_created; }
  /// Its object is being destroyed (onDisable / onDestroy have run or are running).
  bool beingDestroyed() const { return m_destroyed; }
  /// Position in the engine's creation order (a stable order for queries and contacts).
  std::uint64_t creationOrder() const { return m_order; }
  /// componentKind<T>() of the type it was added as (that is its exact type).
  ComponentKind kind() const { return m_kind; }

private:
  friend class GameObject;
  friend class ObjectTable;
  friend class ComponentRegistry;
  // What enabling, disabling and destroying read come first, nearest the
  // pointer to the virtual table, so that most components keep them in its cache line.
  GameObject* m_object = nullptr;
  bool m_enabled = true;
  bool m_created = false;
  bool m_started = false;
  bool m_enabledCalled = false;  // onEnable has run without a matching onDisable
  bool m_destroyed = false;
  ComponentKind m_kind = 0;  // set by addComponent, copied by cloning
  const std::vector<ComponentListener*>* m_listeners = nullptr;  // who serves this kind
  std::size_t m_listIndex = 0;  // position in the registry's list of every component
  std::size_t m_updateIndex = kNotListed;   // position in its list of those with an update
  std::size_t m_pendingIndex = kNotListed;  // position in its list of those waiting for onStart
  static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
  std::uint64_t m_order = 0;  // creation order
};

/// CRTP base: gives a component its copy for cloning.
template <class Derived, class Base = Component>
class Behaviour : public Base {
public:
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  // &Derived::f names the class that last declared f.
  bool handlesTriggerEnter2D() const override {
    return !std::is_same_v<decltype(&Derived::onTriggerEnter2D), void (Component::*)(Collider2D&)>;
  }
  bool hasUpdate() const override { return !std::is_same_v<decltype(&Derived::update), void (Component::*)()>; }
};

}  // namespace eng
