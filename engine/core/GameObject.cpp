#include "engine/core/GameObject.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Guarded.h"

namespace eng {
namespace {
Vec3 rotateVec(Vec3 v, float deg) {
  const float r = deg * kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
Vec3 mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// A zero scale has no inverse; that axis maps to 0 instead of infinity or NaN.
float safeDiv(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
}  // namespace

// ---------------------------------------------------------------- Transform

Transform* Transform::parent() const {
  GameObject* p = m_owner.parent();
  return p ? &p->transform() : nullptr;
}

// The order is scale, rotate, translate, then the parent's turn. With scale 2, rotation 90 and
// position (5, 0), local (1, 0) becomes (2, 0), (0, 2), then (5, 2).
Vec3 Transform::transformPoint(Vec3 local) const {
  Vec3 q = rotateVec(mul(m_localScale, local), m_localRotZ) + m_localPos;
  Transform* p = parent();
  return p ? p->transformPoint(q) : q;
}

// Undoes transformPoint in reverse, outermost ancestor first: (5, 2) in the example there goes
// back through (0, 2) and (2, 0) to (1, 0).
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  Transform* p = parent();
  Vec3 q = p ? p->inverseTransformPoint(world) : world;
  Vec3 r = rotateVec(q - m_localPos, -m_localRotZ);
  return {safeDiv(r.x, m_localScale.x), safeDiv(r.y, m_localScale.y), safeDiv(r.z, m_localScale.z)};
}

Vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->transformPoint(m_localPos) : m_localPos;
}

void Transform::setPosition(Vec3 pos) {
  Transform* p = parent();
  m_localPos = p ? p->inverseTransformPoint(pos) : pos;
}

float Transform::eulerZ() const {
  Transform* p = parent();
  return wrapDegrees(m_localRotZ + (p ? p->eulerZ() : 0.0f));
}

void Transform::setEulerZ(float deg) {
  Transform* p = parent();
  m_localRotZ = deg - (p ? p->eulerZ() : 0.0f);
}

// Multiplies axis by axis and ignores rotation, so it is not exact under a rotated parent with
// unequal scales.
Vec3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? mul(p->lossyScale(), m_localScale) : m_localScale;
}

Vec3 Transform::right() const {
  const float r = eulerZ() * kDeg2Rad;
  return {std::cos(r), std::sin(r), 0};
}

Vec3 Transform::up() const {
  const float r = eulerZ() * kDeg2Rad;
  return {-std::sin(r), std::cos(r), 0};
}

void Transform::setRight(Vec3 dir) {
  if (dir.x == 0 && dir.y == 0) return;
  setEulerZ(std::atan2(dir.y, dir.x) * kRad2Deg);
}

void Transform::setUp(Vec3 dir) {
  if (dir.x == 0 && dir.y == 0) return;
  // Up lies 90 degrees ahead of right, so (0, 1) gives 90 - 90 = 0, no rotation.
  setEulerZ(std::atan2(dir.y, dir.x) * kRad2Deg - 90.0f);
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(Engine& engine, std::string name)
    : m_engine(engine), m_transform(*this), m_name(std::move(name)) {}

GameObject::~GameObject() = default;

ObjectHandle GameObject::handle() const { return ObjectHandle(&m_engine, m_id); }

GameObject* GameObject::parent() const { return m_parent.get(); }

bool GameObject::activeInHierarchy() const {
  if (m_isTemplate || !m_activeSelf) return false;
  GameObject* p = parent();
  return p ? p->activeInHierarchy() : true;
}

// Only the root's flag counts, which is why Engine::dontDestroyOnLoad climbs to the root before
// setting it.
bool GameObject::isPersistent() const {
  const GameObject* g = this;
  while (g->parent()) g = g->parent();
  return g->m_persistent;
}

void GameObject::pruneChildren() const {
  if (m_deadChildren == 0) return;
  std::erase_if(m_children, [](const ObjectHandle& h) { return !h.get(); });
  m_deadChildren = 0;
}

GameObject* GameObject::findChild(const std::string& name) const {
  for (const auto& h : m_children)
    if (GameObject* g = h.get(); g && g->name() == name) return g;
  return nullptr;
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
  if (parent == this) return;
  // World placement and active state must be read before relinking, because each depends on the
  // current parent.
  const Vec3 world = m_transform.position();
  const float worldRot = m_transform.eulerZ();
  const bool wasActive = activeInHierarchy();
  if (GameObject* old = m_parent.get()) {
    auto& v = old->m_children;
    v.erase(std::remove(v.begin(), v.end(), handle()), v.end());
  }
  m_parent = parent ? parent->handle() : ObjectHandle();
  if (parent) {
    parent->m_children.push_back(handle());
    m_isTemplate = parent->m_isTemplate;
  }
  if (keepWorld) {
    m_transform.setPosition(world);
    m_transform.setEulerZ(worldRot);
  }
  if (!m_isTemplate) propagateActive(wasActive);
}

void GameObject::attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.m_object = this;
  if (ref.handlesTriggerEnter2D()) ++m_trigger2DHandlers;
  if (m_components.size() < kKeptKinds) m_kinds[m_components.size()] = ref.m_kind;
  m_components.push_back(std::move(c));
  if (m_isTemplate) return;
  m_engine.components().add(ref);
  if (activeInHierarchy()) activateComponent(ref);
}

// The one activation path: creation once, then enabling. A callback that
// throws is logged and does not reach the caller; a component whose onEnable
// failed counts as not enabled, so it gets no onDisable and no system serves it.
void GameObject::activateComponent(Component& c) {
  if (c.m_destroyed) return;
  if (!c.m_created) {
    // Set before the call, so a callback that re-enters this path, or throws, does not cause a
    // second onCreate.
    c.m_created = true;
    guarded("onCreate", [&] { c.onCreate(); });
  }
  // Everything is checked again here because onCreate may have disabled the component or
  // deactivated its object.
  if (c.m_enabled && !c.m_enabledCalled && activeInHierarchy() && !c.m_destroyed) {
    // Set before onEnable so that a disable from inside it finds the flag and is matched by
    // onDisable.
    c.m_enabledCalled = true;
    if (!guarded("onEnable", [&] { c.onEnable(); })) {
      c.m_enabledCalled = false;
      return;
    }
    // onEnable may itself have disabled the component or its object.
    if (c.m_enabledCalled) m_engine.components().enabled(c);
  }
}

// Mirrors activation: systems are told before onDisable runs, as they are told of enabling only
// after onEnable. Clearing the flag first makes a nested call return at once.
void GameObject::deactivateComponent(Component& c) {
  if (!c.m_enabledCalled) return;
  c.m_enabledCalled = false;
  m_engine.components().disabled(c);
  guarded("onDisable", [&] { c.onDisable(); });
}

// Under an inactive parent only the flag changes: the effective state is false before and after,
// so no callbacks run.
void GameObject::setActive(bool on) {
  if (m_activeSelf == on) return;
  const bool was = activeInHierarchy();
  m_activeSelf = on;
  propagateActive(was);
}

void GameObject::propagateActive(bool wasActive) {
  const bool now = activeInHierarchy();
  if (now == wasActive) return;
  // Parent first, then children whose own flag lets the change through.
  for (std::size_t i = 0; i < m_components.size(); ++i) {
    Component& c = *m_components[i];
    if (now) {
      activateComponent(c);
    } else {
      deactivateComponent(c);
      // Runs for disabled components too; setEnabled(false) does not itself stop sequences.
      m_engine.scheduler().stopAll(c);
    }
  }
  const auto kids = m_children;  // callbacks may re-parent
  for (const auto& h : kids)
    if (GameObject* g = h.get(); g && g->m_activeSelf) g->propagateActive(wasActive);
}

// ---------------------------------------------------------------- Component

ComponentKind nextComponentKind() {
  // 0 is no kind; a game has a few hundred component types at most.
  static std::atomic<std::uint32_t> last{0};
  const std::uint32_t k = ++last;
  if (k > std::numeric_limits<ComponentKind>::max()) throw std::length_error("too many component types");
  return static_cast<ComponentKind>(k);
}

Transform& Component::transform() const { return m_object->transform(); }
Engine& Component::engine() const { return m_object->engine(); }
ObjectHandle Component::handle() const { return m_object->handle(); }

bool Component::isActiveAndEnabled() const {
  return m_enabled && !m_destroyed && m_object->activeInHierarchy();
}

void Component::setEnabled(bool on) {
  if (m_enabled == on) return;
  // Kept even while the object is inactive; activateComponent reads it when the object becomes
  // active.
  m_enabled = on;
  if (m_object->isTemplate() || !m_object->activeInHierarchy()) return;
  if (on) m_object->activateComponent(*this);
  else m_object->deactivateComponent(*this);
}

SequenceId Component::startCoroutine(Task task) { return engine().scheduler().start(*this, std::move(task)); }
void Component::stopCoroutine(SequenceId id) { engine().scheduler().stop(id); }
void Component::stopAllCoroutines() { engine().scheduler().stopAll(*this); }
void Component::invoke(const std::string& name, double delay, std::function<void()> fn) {
  engine().scheduler().invoke(*this, name, delay, std::move(fn));
}
void Component::cancelInvoke(const std::string& name) { engine().scheduler().cancelInvoke(*this, name); }
bool Component::isInvoking(const std::string& name) const { return engine().scheduler().isInvoking(*this, name); }

// ---------------------------------------------------------------- CloneMap

ObjectHandle CloneMap::map(ObjectHandle obj) const {
  for (const auto& [from, to] : m_pairs)
    if (from == obj) return to;
  // Handles outside the cloned hierarchy have no pair and come back unchanged, so clones share
  // those targets with the template.
  return obj;
}

// ---------------------------------------------------------------- handles

GameObject* ObjectHandle::get() const { return m_engine ? m_engine->objects().get(m_id) : nullptr; }

}  // namespace eng
