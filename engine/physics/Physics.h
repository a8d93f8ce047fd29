#pragma once
// 2D trigger colliders on Box2D bodies that follow their transforms, an
// overlap query, and 3D axis-aligned box triggers (our own, tiny) that can
// also serve as touch targets. Contacts are recorded during the physics step
// and dispatched after it, on the components of both objects, once per
// overlap start; disabled colliders take part in nothing.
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

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  /// Collider shape changed: the fixture follows at once.
  void markDirty();

protected:
  friend class PhysicsWorld;
  void* m_body = nullptr;        // b2Body*, owned by the world; set while in the world
  std::uint64_t m_attachId = 0;  // which stay in the world contacts were recorded for
};

class CircleCollider2D final : public Behaviour<CircleCollider2D, Collider2D> {
public:
  /// Radius in local units (times the object's larger world scale).
  float radius() const { return m_radius; }
  /// Takes effect at once.
  void setRadius(float r) {
    m_radius = r;
    markDirty();
  }

private:
  float m_radius = 0.5f;
};

class BoxCollider2D final : public Behaviour<BoxCollider2D, Collider2D> {
public:
  /// Full width and height in local units (times the object's world scale).
  Vec2 size() const { return m_size; }
  /// Takes effect at once.
  void setSize(Vec2 s) {
    m_size = s;
    markDirty();
  }

private:
  Vec2 m_size{1, 1};
};

/// An axis-aligned 3D box trigger (centre = object world position + offset,
/// extent = size times the object's world scale).
class BoxCollider3D final : public Behaviour<BoxCollider3D> {
public:
  Vec3 size{1, 1, 1};
  Vec3 offset{0, 0, 0};
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  /// Whether a ray along +z through the world point (x, y) hits the box; false while disabled.
  bool hitByRay(Vec2 worldXY) const;
  /// Lowest and highest world corners of the box as it stands now.
  void bounds(Vec3& lo, Vec3& hi) const;

private:
  friend class PhysicsWorld;
  std::uint64_t m_attachId = 0;  // non-zero while registered with a world
};

class PhysicsWorld final : public EngineSystem {
public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Frame step 7: bodies follow their transforms, the world steps, new overlaps are dispatched.
  void onPhysics(Engine& e) override;
  /// Forgets everything that belonged to the unloaded scene.
  void onSceneUnloaded(Engine& e) override;

  /// Every enabled 2D collider whose shape overlaps the circle (point, radius), in creation order.
  std::vector<Collider2D*> overlapCircle(Vec2 point, float radius);
  /// The enabled 3D box hit by a touch at a world point (nearest to the viewer), or nullptr.
  BoxCollider3D* touchTarget(Vec2 worldXY) const;

  static PhysicsWorld* of(const Engine& e) { return e.system<PhysicsWorld>(); }

  // Used by the colliders.
  /// Puts an enabled collider into the world (no-op when it is already in).
  void attach(Collider2D& c);
  /// Takes a collider out of the world (no-op when it is not in).
  void detach(Collider2D& c);
  /// Brings a collider's body and shape up to date with its object now.
  void refresh(Collider2D& c);
  void add3D(BoxCollider3D* b);
  void remove3D(BoxCollider3D* b);

  /// Colliders currently in the world (2D) and registered boxes (3D).
  std::size_t colliderCount() const;
  std::size_t boxCount() const;

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace eng
