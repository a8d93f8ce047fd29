#pragma once
// Weak handles: an index and a generation into the engine's object table.
// A handle whose object was destroyed reads as empty.
#include <cstdint>

namespace eng {

class Engine;
class GameObject;

struct ObjectId {
  std::uint32_t index = UINT32_MAX;
  std::uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr bool valid() const { return index != UINT32_MAX; }
};

class ObjectHandle {
public:
  ObjectHandle() = default;
  ObjectHandle(Engine* engine, ObjectId id) : m_engine(engine), m_id(id) {}
  /// The object, or nullptr when it is gone (or the handle was never set).
  GameObject* get() const;
  explicit operator bool() const { return get() != nullptr; }
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  ObjectId id() const { return m_id; }
  /// Same object identity (both empty counts as equal).
  bool operator==(const ObjectHandle& o) const { return m_id == o.m_id; }
  void reset() { *this = ObjectHandle(); }

private:
  Engine* m_engine = nullptr;
  ObjectId m_id;
};

/// A weak reference to a component: empty once its object is destroyed.
template <class T>
class Ref {
public:
  Ref() = default;
  Ref(ObjectHandle obj, T* ptr) : m_obj(obj), m_ptr(ptr) {}
  T* get() const { return m_ptr && m_obj.get() ? m_ptr : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  ObjectHandle object() const { return m_obj; }
  void reset() { *this = Ref(); }
  bool operator==(const Ref& o) const { return m_obj == o.m_obj && m_ptr == o.m_ptr; }

private:
  ObjectHandle m_obj;
  T* m_ptr = nullptr;
};

}  // namespace eng
