#pragma once
// Every live component in creation order (the order of onStart and update),
// with the two lists the frame walks: the components that have an update of
// their own, and those still waiting for onStart (so that neither pass reads
// every component every frame); and the listeners that serve components of a kind. The activation path
// raises enabled() when a component's onEnable has run on an active object and
// disabled() when that ends, so a system keeps its own typed list of exactly
// the components it serves and never searches the object table for them.
#include <cstdint>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace eng {

class Component;

/// Hears when a component of a kind it listens to is enabled or disabled.
class ComponentListener {
public:
  virtual ~ComponentListener() = default;
  virtual void onComponentEnabled(Component&) {}
  virtual void onComponentDisabled(Component&) {}
};

class ComponentRegistry final {
public:
  /// Gives a component its creation order and puts it in the update list (not for templates).
  void add(Component& c);
  /// Takes a destroyed component out of the update list.
  void remove(Component& c);
  /// Listens to components of exactly type T; those already enabled are announced at once.
  template <class T>
  void listen(ComponentListener& l) {
    listen(std::type_index(typeid(T)), l);
  }

  /// Raised by the activation path.
  void enabled(Component& c);
  void disabled(Component& c);

  /// Frame step 3: onStart of enabled components on active objects that have not had it.
  void runStarts();
  /// Frame step 4: update of enabled components of active objects that have started.
  void runUpdates();
  void sendApplicationPause(bool paused);
  void sendApplicationQuit();
  /// Closes the holes that destroyed components left (after the frame's destructions).
  void compact();

private:
  using Listeners = std::vector<ComponentListener*>;
  void listen(std::type_index type, ComponentListener& l);
  Listeners& listenersOf(const std::type_info& type);
  static void compactList(std::vector<Component*>& list, std::size_t Component::*index);
  std::vector<Component*> m_list;      // creation order; null where destroyed
  std::vector<Component*> m_updating;  // those with an update, in creation order; null where destroyed
  std::vector<Component*> m_pending;   // those not yet started, in creation order; null where gone
  std::size_t m_holes = 0;
  std::uint64_t m_nextOrder = 0;
  std::unordered_map<std::type_index, Listeners> m_listeners;  // nodes stay put: components keep pointers
  std::unordered_map<const std::type_info*, Listeners*> m_byTypeInfo;  // the same lists by type_info address
};

}  // namespace eng
