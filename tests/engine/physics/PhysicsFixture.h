/*
 * Puts a physics world into a bare engine and lets a test place colliders, advance time and read
 * back who touched whom. The builders create an object, set its position and attach a Contacts
 * listener before adding the collider. The trigger handlers then append the other object's name to
 * that listener's lists. Tests read those lists through contacts(), or bypass contacts altogether
 * by asking the world through query().
 */
#pragma once
// A bare engine with a physics world, and a component that writes down every
// trigger contact its object receives.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace physics_test {

using eng::BoxCollider2D;
using eng::BoxCollider3D;
using eng::CircleCollider2D;
using eng::Collider2D;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

// One 60th of a second, so step(3) advances the engine by 0.05 s in three separate frames.
inline constexpr float kDt = 1.0f / 60.0f;

// Names of the objects whose colliders began to overlap this one, in order.
class Contacts final : public eng::Behaviour<Contacts> {
public:
  std::vector<std::string> enters2D;
  std::vector<std::string> enters3D;
  std::function<void(Collider2D&)> on2D;  // runs after recording
  std::function<void(BoxCollider3D&)> on3D;
  // The name is stored before the hook runs, so the record survives a hook that throws or destroys
  // the other object.
  void onTriggerEnter2D(Collider2D& other) override {
    enters2D.push_back(other.gameObject().name());
    if (on2D) on2D(other);
  }
  void onTriggerEnter3D(BoxCollider3D& other) override {
    enters3D.push_back(other.gameObject().name());
    if (on3D) on3D(other);
  }
};

using Names = std::vector<std::string>;

class PhysicsFixture : public ::testing::Test {
protected:
  // Must stay declared before world: members are initialised in declaration order, and world is
  // bound by a call on engine.
  eng::Engine engine;
  eng::PhysicsWorld& world = engine.addSystem(std::make_unique<eng::PhysicsWorld>());

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.step(kDt);
  }

  GameObject& object(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
    GameObject& g = engine.createObject(name, parent);
    g.transform().setPosition({at.x, at.y, 0});
    g.addComponent<Contacts>();
    return g;
  }
  CircleCollider2D& circle(const std::string& name, Vec2 at, float radius, int group = 0) {
    GameObject& g = object(name, at);
    auto& c = g.addComponent<CircleCollider2D>();
    c.group = group;
    c.setRadius(radius);
    return c;
  }
  BoxCollider2D& box(const std::string& name, Vec2 at, Vec2 size, int group = 0) {
    GameObject& g = object(name, at);
    auto& c = g.addComponent<BoxCollider2D>();
    c.group = group;
    c.setSize(size);
    return c;
  }
  BoxCollider3D& box3D(const std::string& name, Vec3 at, Vec3 size) {
    GameObject& g = engine.createObject(name);
    g.transform().setPosition(at);
    g.addComponent<Contacts>();
    auto& b = g.addComponent<BoxCollider3D>();
    b.size = size;
    return b;
  }

  // Dereferences without a check, so the object must carry a Contacts, as those built by object()
  // and box3D() do.
  static Contacts& contacts(GameObject& g) { return *g.getComponent<Contacts>(); }
  static Contacts& contacts(eng::Component& c) { return contacts(c.gameObject()); }
  static void moveTo(eng::Component& c, Vec2 at) { c.transform().setPosition({at.x, at.y, 0}); }

  // Keeps the order in which the world returns the colliders, so comparing with a Names list
  // checks order as well as membership.
  Names query(Vec2 at, float radius) {
    Names out;
    for (Collider2D* c : world.overlapCircle(at, radius)) out.push_back(c->gameObject().name());
    return out;
  }
};

}  // namespace physics_test
