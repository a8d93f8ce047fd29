#pragma once
// 2D trigger colliders (circles and turned boxes) that follow their
// transforms, an overlap query, and 3D axis-aligned box triggers that can
// also serve as touch targets. Overlaps are found by our own broad phase each
// physics step and dispatched after it, on the components of both objects,
// once per overlap start; disabled colliders take part in nothing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class PhysicsWorld;

class Collider2D : public Component {
public:
  Collider2D() = default;
  /// A copy (for cloning) that is not yet in any world.
  Collider2D(const Collider2D& o) : Component(o), group(o.group), offset(o.offset) {}
  Collider2D& operator=(const Collider2D&) = delete;

  /// Collision category, 0..32767: colliders of the same non-zero group never
  /// touch each other (fish need not test against fish).
  int group = 0;
  /// Shape centre in the object's local space (scaled and turned with it).
  Vec2 offset{0, 0};

protected:
  friend class PhysicsWorld;
  std::size_t m_entry = 0;       // 1 + index in the world's entry list while in the world
  std::uint64_t m_attachId = 0;  // which stay in the world contacts were recorded for
};

class CircleCollider2D final : public Behaviour<CircleCollider2D, Collider2D> {
public:
  /// Radius in local units (times the object's larger world scale).
  float radius() const { return m_radius; }
  /// Takes effect at once: the world brings every shape up to date before a query or a step.
  void setRadius(float r) { m_radius = r; }

private:
  float m_radius = 0.5f;
};

class BoxCollider2D final : public Behaviour<BoxCollider2D, Collider2D> {
public:
  /// Full width and height in local units (times the object's world scale).
  Vec2 size() const { return m_size; }
  /// Takes effect at once: the world brings every shape up to date before a query or a step.
  void setSize(Vec2 s) { m_size = s; }

private:
  Vec2 m_size{1, 1};
};

/// An axis-aligned 3D box trigger (centre = object world position + offset,
/// extent = size times the object's world scale).
class BoxCollider3D final : public Behaviour<BoxCollider3D> {
public:
  Vec3 size{1, 1, 1};
  Vec3 offset{0, 0, 0};
  /// Whether a ray along +z through the world point (x, y) hits the box; false while disabled.
  bool hitByRay(Vec2 worldXY) const;
  /// Lowest and highest world corners of the box as it stands now.
  void bounds(Vec3& lo, Vec3& hi) const;

private:
  friend class PhysicsWorld;
  std::uint64_t m_attachId = 0;  // non-zero while registered with a world
};

/// Serves the enabled colliders on active objects: a collider is in the world
/// exactly while it is enabled there, so a disabled one takes part in nothing.
class PhysicsWorld final : public EngineSystem {
public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void onAttach(Engine& e) override;
  void onComponentEnabled(Component& c) override;
  void onComponentDisabled(Component& c) override;

  /// Frame step 7: bodies follow their transforms, the world steps, new overlaps are dispatched.
  void onPhysics(Engine& e) override;
  /// Forgets everything that belonged to the unloaded scene.
  void onSceneUnloaded(Engine& e) override;

  /// Every enabled 2D collider whose shape overlaps the circle (point, radius), in creation order.
  std::vector<Collider2D*> overlapCircle(Vec2 point, float radius);
  /// The enabled 3D box hit by a touch at a world point (nearest to the viewer), or nullptr.
  BoxCollider3D* touchTarget(Vec2 worldXY) const;

  static PhysicsWorld* of(const Engine& e) { return e.system<PhysicsWorld>(); }

  /// Colliders currently in the world (2D) and registered boxes (3D).
  std::size_t colliderCount() const;
  std::size_t boxCount() const;

private:
  void add3D(BoxCollider3D& b);
  void remove3D(BoxCollider3D& b);
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace eng
