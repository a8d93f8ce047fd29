#pragma once
// 2D trigger colliders on Box2D bodies that follow their transforms, an
// overlap query, and 3D axis-aligned box triggers (our own, tiny) that can
// also serve as touch targets. Contacts are recorded during the physics step
// and dispatched after it, on the components of both objects, once per
// overlap start; disabled colliders take part in nothing.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class PhysicsWorld;

class Collider2D : public Component {
public:
  /// Collision category: colliders of the same non-zero group never touch
  /// each other (fish need not test against fish).
  int group = 0;
  Vec2 offset{0, 0};

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  /// Collider shape changed: rebuild the fixture at once.
  void markDirty();

protected:
  friend class PhysicsWorld;
  void* m_body = nullptr;   // b2Body*, owned by the world
  bool m_dirty = true;
};

class CircleCollider2D final : public Behaviour<CircleCollider2D, Collider2D> {
public:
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
  Vec2 size() const { return m_size; }
  void setSize(Vec2 s) {
    m_size = s;
    markDirty();
  }

private:
  Vec2 m_size{1, 1};
};

/// An axis-aligned 3D box trigger (centre = object position + offset).
class BoxCollider3D final : public Behaviour<BoxCollider3D> {
public:
  Vec3 size{1, 1, 1};
  Vec3 offset{0, 0, 0};
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  /// Whether a ray along +z through the world point (x, y) hits the box.
  bool hitByRay(Vec2 worldXY) const;
};

class PhysicsWorld final : public EngineSystem {
public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  void onPhysics(Engine& e) override;
  void onSceneUnloaded(Engine& e) override;

  /// Every enabled 2D collider whose shape lies within radius of point (a circle cast of zero length).
  std::vector<Collider2D*> overlapCircle(Vec2 point, float radius);
  /// The enabled 3D box hit by a touch at a world point, or nullptr.
  BoxCollider3D* touchTarget(Vec2 worldXY) const;

  static PhysicsWorld* of(const Engine& e) { return e.system<PhysicsWorld>(); }

  // Used by the colliders.
  void attach(Collider2D& c);
  void detach(Collider2D& c);
  void add3D(BoxCollider3D* b);
  void remove3D(BoxCollider3D* b);

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace eng
