#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <exception>
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

namespace eng {
namespace {

constexpr int kMaxGroup = 32767;      // Box2D group indices are 16-bit
constexpr float kMinHalfExtent = 1e-5f;  // a flat box still needs a valid polygon
constexpr int kReservedSlots = 16;       // low broad-phase ids kept for ungrouped colliders
constexpr float kFarAway = 1e6f;         // where the bodies that hold them wait

// What a 2D collider's fixture should look like, in body space.
struct ShapeParams {
  float radius = 0;        // circles
  b2Vec2 half{0, 0};       // boxes
  b2Vec2 centre{0, 0};
  bool operator==(const ShapeParams& o) const {
    return radius == o.radius && half.x == o.half.x && half.y == o.half.y && centre.x == o.centre.x &&
           centre.y == o.centre.y;
  }
};


bool alive(const ObjectHandle& h) {
  const GameObject* g = h.get();
  return g && !g->destroyed();
}

}  // namespace

struct PhysicsWorld::Impl final : b2ContactListener {
  struct Entry {
    Collider2D* collider = nullptr;
    CircleCollider2D* circle = nullptr;  // exactly one of circle / box is set
    BoxCollider2D* box = nullptr;
    ObjectHandle object;
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    std::uint64_t order = 0;
    std::uint64_t attachId = 0;
    std::size_t index = 0;  // position in entries
    b2Vec2 pos{0, 0};
    float angle = 0;
    ShapeParams shape;
    int group = 0;
    bool lowSlot = false;  // its body took a reserved low broad-phase id
  };
  // One side of a recorded contact; checked again before anything is raised.
  struct Side {
    Collider2D* collider;
    ObjectHandle object;
    std::uint64_t attachId;
    std::uint64_t order;
  };
  struct Contact {
    Side a, b;
  };
  struct Box {
    BoxCollider3D* box;
    ObjectHandle object;
    std::uint64_t order;
    std::uint64_t attachId;
  };

  b2World world{b2Vec2(0, 0)};
  std::vector<std::unique_ptr<Entry>> entries;
  std::vector<Contact> began;
  std::vector<Box> boxes;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> touching3D;  // attach ids, sorted
  std::uint64_t nextAttachId = 1;

  // Box2D adds a pair by walking the contact list of the pair's body with the
  // higher broad-phase id; when that is a trigger meeting thousands of
  // colliders at once (the level-up wave over the whole sea), adding its
  // pairs is quadratic. Ungrouped colliders, the ones that can meet everything,
  // therefore take the lowest ids: bodies made first, far away and touching
  // nothing, hold them, and give them up just before such a collider's body
  // is made (the tree hands out the id freed last). Where the ids come from
  // changes no result: contacts are raised in creation order.
  std::vector<b2Body*> reserved;

  void reserveSlot() {
    b2BodyDef bd;
    bd.type = b2_staticBody;
    bd.position = b2Vec2(kFarAway, kFarAway);
    b2Body* body = world.CreateBody(&bd);
    b2PolygonShape box;
    box.SetAsBox(kMinHalfExtent, kMinHalfExtent);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.isSensor = true;
    fd.filter.maskBits = 0;  // pairs with nothing
    body->CreateFixture(&fd);
    reserved.push_back(body);
  }

  // Frees the most recently reserved id for the next body made, if any is left.
  bool releaseSlot() {
    if (reserved.empty()) return false;
    world.DestroyBody(reserved.back());
    reserved.pop_back();
    return true;
  }

  Impl() {
    world.SetAllowSleeping(false);
    world.SetContactListener(this);
    for (int i = 0; i < kReservedSlots; ++i) reserveSlot();
  }

  void BeginContact(b2Contact* contact) override {
    auto* ea = reinterpret_cast<Entry*>(contact->GetFixtureA()->GetUserData().pointer);
    auto* eb = reinterpret_cast<Entry*>(contact->GetFixtureB()->GetUserData().pointer);
    if (!ea || !eb) return;
    began.push_back({{ea->collider, ea->object, ea->attachId, ea->order},
                     {eb->collider, eb->object, eb->attachId, eb->order}});
  }

  static ShapeParams shapeOf(const Entry& e) {
    const Transform& t = e.collider->gameObject().transform();
    const Vec3 s = t.lossyScale();
    const float sx = std::fabs(s.x), sy = std::fabs(s.y);
    ShapeParams p;
    p.centre = b2Vec2(e.collider->offset.x * s.x, e.collider->offset.y * s.y);
    if (e.circle) {
      p.radius = std::max(0.0f, e.circle->radius()) * std::max(sx, sy);
    } else {
      const Vec2 size = e.box->size();
      p.half = b2Vec2(std::max(kMinHalfExtent, std::fabs(size.x) * sx * 0.5f),
                      std::max(kMinHalfExtent, std::fabs(size.y) * sy * 0.5f));
    }
    return p;
  }

  // Writes the shape into a Box2D shape object (the fixture's own, or a new one).
  static void writeShape(const Entry& e, b2Shape& out, const ShapeParams& p) {
    if (e.circle) {
      auto& c = static_cast<b2CircleShape&>(out);
      c.m_radius = p.radius;
      c.m_p = p.centre;
    } else {
      auto& poly = static_cast<b2PolygonShape&>(out);
      poly.SetAsBox(p.half.x, p.half.y, p.centre, 0.0f);
      // No skin: a trigger box overlaps exactly where it is drawn.
      poly.m_radius = 0.0f;
    }
  }

  static int validGroup(int group) {
    if (group >= 0 && group <= kMaxGroup) return group;
    Log::error("Collider2D group out of range (0.." + std::to_string(kMaxGroup) + "): " + std::to_string(group));
    return 0;
  }

  static b2Filter filterFor(int group) {
    b2Filter f;
    // A negative group index keeps members of the same group apart.
    f.groupIndex = static_cast<int16>(-validGroup(group));
    return f;
  }

  // Brings body pose, shape and filter in line with the collider's object now.
  void sync(Entry& e) {
    const Transform& t = e.collider->gameObject().transform();
    const Vec3 p = t.position();
    const b2Vec2 pos(p.x, p.y);
    const float angle = t.eulerZ() * kDeg2Rad;
    const ShapeParams shape = shapeOf(e);
    bool moved = pos.x != e.pos.x || pos.y != e.pos.y || angle != e.angle;
    if (!(shape == e.shape)) {
      // Edited in place so that an overlap in progress stays the same contact.
      writeShape(e, *e.fixture->GetShape(), shape);
      e.shape = shape;
      moved = true;  // SetTransform refreshes the broad-phase bounds
    }
    if (e.collider->group != e.group) {
      e.group = e.collider->group;
      e.fixture->SetFilterData(filterFor(e.group));
      moved = true;  // SetTransform also makes the step look for the pairs refiltering let through
    }
    if (moved) {
      e.body->SetTransform(pos, angle);
      e.pos = pos;
      e.angle = angle;
    }
  }

  void syncAll() {
    for (auto& e : entries) sync(*e);
  }

  Entry* entryOf(const Collider2D& c) const {
    if (!c.m_body) return nullptr;
    auto* e = reinterpret_cast<Entry*>(static_cast<b2Body*>(c.m_body)->GetUserData().pointer);
    return e && e->collider == &c ? e : nullptr;
  }

  void attach(Collider2D& c) {
    if (entryOf(c)) return;
    auto owned = std::make_unique<Entry>();
    Entry& e = *owned;
    e.collider = &c;
    const std::type_info& type = typeid(c);
    e.circle = type == typeid(CircleCollider2D) ? static_cast<CircleCollider2D*>(&c) : nullptr;
    e.box = type == typeid(BoxCollider2D) ? static_cast<BoxCollider2D*>(&c) : nullptr;
    if (!e.circle && !e.box) return;  // only circles and boxes have shapes
    e.object = c.handle();
    e.order = c.creationOrder();
    e.attachId = nextAttachId++;
    e.index = entries.size();

    const Transform& t = c.gameObject().transform();
    const Vec3 p = t.position();
    e.pos = b2Vec2(p.x, p.y);
    e.angle = t.eulerZ() * kDeg2Rad;
    e.shape = shapeOf(e);
    e.group = c.group;
    e.lowSlot = e.group == 0 && releaseSlot();

    // Dynamic (contacts need one dynamic body per pair), moved only by
    // SetTransform, never asleep.
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = e.pos;
    bd.angle = e.angle;
    bd.allowSleep = false;
    bd.gravityScale = 0.0f;
    bd.userData.pointer = reinterpret_cast<uintptr_t>(&e);
    e.body = world.CreateBody(&bd);

    b2CircleShape circle;
    b2PolygonShape poly;
    b2Shape& shape = e.circle ? static_cast<b2Shape&>(circle) : static_cast<b2Shape&>(poly);
    writeShape(e, shape, e.shape);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.isSensor = true;
    fd.density = 0.0f;
    fd.filter = filterFor(e.group);
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&e);
    e.fixture = e.body->CreateFixture(&fd);

    c.m_body = e.body;
    c.m_attachId = e.attachId;
    entries.push_back(std::move(owned));
  }

  // Removes an entry; the collider itself is only touched when it still exists.
  void removeEntry(std::size_t i, bool colliderAlive) {
    Entry& e = *entries[i];
    if (colliderAlive) {
      e.collider->m_body = nullptr;
      e.collider->m_attachId = 0;
    }
    world.DestroyBody(e.body);
    if (e.lowSlot) reserveSlot();  // takes back the id just freed
    if (i + 1 != entries.size()) {
      entries[i] = std::move(entries.back());
      entries[i]->index = i;
    }
    entries.pop_back();
  }

  void detach(Collider2D& c) {
    if (Entry* e = entryOf(c)) removeEntry(e->index, true);
    c.m_body = nullptr;
    c.m_attachId = 0;
  }

  // Entries whose objects went away without a disable callback.
  void purgeDead() {
    for (std::size_t i = entries.size(); i-- > 0;)
      if (!entries[i]->object.get()) removeEntry(i, false);
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [](const Box& b) { return !b.object.get(); }),
                boxes.end());
  }

  static bool live(const Side& s) {
    return alive(s.object) && s.collider->m_attachId == s.attachId && s.collider->isActiveAndEnabled();
  }

  void dispatch2D() {
    std::vector<Contact> batch;
    batch.swap(began);
    for (auto& c : batch)
      if (c.b.order < c.a.order) std::swap(c.a, c.b);
    std::sort(batch.begin(), batch.end(), [](const Contact& x, const Contact& y) {
      return x.a.order != y.a.order ? x.a.order < y.a.order : x.b.order < y.b.order;
    });
    for (const Contact& c : batch) {
      raise2D(c.a, c.b);
      raise2D(c.b, c.a);
    }
  }

  static void raise2D(const Side& self, const Side& other) {
    if (!live(self) || !live(other)) return;
    self.object->forEachEnabled([&](Component& comp) {
      // A handler may disable either collider or deactivate either object.
      if (!live(self) || !live(other)) return;
      guarded("onTriggerEnter2D", [&] { comp.onTriggerEnter2D(*other.collider); });
    });
  }

  static bool liveBox(const Box& b) {
    return alive(b.object) && b.box->m_attachId == b.attachId && b.box->isActiveAndEnabled();
  }

  void step3D() {
    struct Placed {
      const Box* box;
      Vec3 lo, hi;
    };
    std::vector<Placed> placed;
    placed.reserve(boxes.size());
    for (const Box& b : boxes) {
      if (!liveBox(b)) continue;
      Placed p{&b, {}, {}};
      b.box->bounds(p.lo, p.hi);
      placed.push_back(p);
    }
    // Sweep along x: only boxes whose x ranges meet are compared.
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.lo.x < b.lo.x; });
    std::vector<std::pair<std::uint64_t, std::uint64_t>> now;
    std::vector<std::pair<const Box*, const Box*>> fresh;
    for (std::size_t i = 0; i < placed.size(); ++i) {
      const Placed& a = placed[i];
      for (std::size_t j = i + 1; j < placed.size() && placed[j].lo.x <= a.hi.x; ++j) {
        const Placed& b = placed[j];
        if (a.lo.y > b.hi.y || b.lo.y > a.hi.y || a.lo.z > b.hi.z || b.lo.z > a.hi.z) continue;
        const Box* first = a.box->order <= b.box->order ? a.box : b.box;
        const Box* second = first == a.box ? b.box : a.box;
        auto key = std::make_pair(first->attachId, second->attachId);
        now.push_back(key);
        if (!std::binary_search(touching3D.begin(), touching3D.end(), key)) fresh.push_back({first, second});
      }
    }
    std::sort(now.begin(), now.end());
    touching3D = std::move(now);

    // Copies: handlers may enable boxes, which grows the box list.
    std::vector<std::pair<Box, Box>> batch;
    for (const auto& [a, b] : fresh) batch.push_back({*a, *b});
    std::sort(batch.begin(), batch.end(), [](const auto& x, const auto& y) {
      return x.first.order != y.first.order ? x.first.order < y.first.order : x.second.order < y.second.order;
    });
    for (const auto& [a, b] : batch) {
      raise3D(a, b);
      raise3D(b, a);
    }
  }

  static void raise3D(const Box& self, const Box& other) {
    if (!liveBox(self) || !liveBox(other)) return;
    self.object->forEachEnabled([&](Component& comp) {
      if (!liveBox(self) || !liveBox(other)) return;
      guarded("onTriggerEnter3D", [&] { comp.onTriggerEnter3D(*other.box); });
    });
  }

};

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::onAttach(Engine& e) {
  e.components().listen<CircleCollider2D>(*this);
  e.components().listen<BoxCollider2D>(*this);
  e.components().listen<BoxCollider3D>(*this);
}

// Only the three kinds listened to in onAttach are announced: the exact type
// tells them apart without a failing dynamic_cast.
void PhysicsWorld::onComponentEnabled(Component& c) {
  const std::type_info& t = typeid(c);
  if (t == typeid(BoxCollider3D)) add3D(static_cast<BoxCollider3D&>(c));
  else if (t == typeid(BoxCollider2D)) m_impl->attach(static_cast<BoxCollider2D&>(c));
  else if (t == typeid(CircleCollider2D)) m_impl->attach(static_cast<CircleCollider2D&>(c));
}

void PhysicsWorld::onComponentDisabled(Component& c) {
  const std::type_info& t = typeid(c);
  if (t == typeid(BoxCollider3D)) remove3D(static_cast<BoxCollider3D&>(c));
  else if (t == typeid(BoxCollider2D)) m_impl->detach(static_cast<BoxCollider2D&>(c));
  else if (t == typeid(CircleCollider2D)) m_impl->detach(static_cast<CircleCollider2D&>(c));
}

void PhysicsWorld::onPhysics(Engine&) {
  Impl& m = *m_impl;
  m.purgeDead();
  m.syncAll();
  m.began.clear();
  // Bodies never move by themselves, so the step is only a contact update:
  // new pairs are found and each pair's overlap is tested. A zero time step
  // does exactly that and skips integrating a thousand still bodies.
  m.world.Step(0.0f, 1, 1);
  m.dispatch2D();
  m.step3D();
}

void PhysicsWorld::onSceneUnloaded(Engine&) {
  // The scene's colliders left the world as their objects were destroyed;
  // what remains belongs to objects kept across the load.
  m_impl->purgeDead();
  m_impl->began.clear();
  auto& t = m_impl->touching3D;
  t.erase(std::remove_if(t.begin(), t.end(),
                         [&](const auto& pair) {
                           auto known = [&](std::uint64_t id) {
                             for (const auto& b : m_impl->boxes)
                               if (b.attachId == id) return true;
                             return false;
                           };
                           return !known(pair.first) || !known(pair.second);
                         }),
          t.end());
}

std::vector<Collider2D*> PhysicsWorld::overlapCircle(Vec2 point, float radius) {
  std::vector<Collider2D*> out;
  if (!(radius >= 0.0f)) return out;
  Impl& m = *m_impl;
  m.purgeDead();
  m.syncAll();  // the query sees the transforms as they are now

  b2CircleShape probe;
  probe.m_radius = radius;
  const b2Transform at(b2Vec2(point.x, point.y), b2Rot(0.0f));

  struct Query final : b2QueryCallback {
    const b2CircleShape* probe;
    const b2Transform* at;
    std::vector<Impl::Entry*> hits;
    bool ReportFixture(b2Fixture* f) override {
      auto* e = reinterpret_cast<Impl::Entry*>(f->GetUserData().pointer);
      if (e && b2TestOverlap(probe, 0, f->GetShape(), 0, *at, f->GetBody()->GetTransform())) hits.push_back(e);
      return true;
    }
  } q;
  q.probe = &probe;
  q.at = &at;
  b2AABB box;
  box.lowerBound = b2Vec2(point.x - radius, point.y - radius);
  box.upperBound = b2Vec2(point.x + radius, point.y + radius);
  m.world.QueryAABB(&q, box);

  std::sort(q.hits.begin(), q.hits.end(), [](const Impl::Entry* a, const Impl::Entry* b) { return a->order < b->order; });
  out.reserve(q.hits.size());
  for (const Impl::Entry* e : q.hits) out.push_back(e->collider);
  return out;
}

BoxCollider3D* PhysicsWorld::touchTarget(Vec2 worldXY) const {
  BoxCollider3D* best = nullptr;
  float bestZ = 0;
  std::uint64_t bestOrder = 0;
  for (const Impl::Box& b : m_impl->boxes) {
    if (!Impl::liveBox(b) || !b.box->hitByRay(worldXY)) continue;
    Vec3 lo, hi;
    b.box->bounds(lo, hi);
    // The viewer looks along +z: the box whose front face is lowest is hit first.
    if (!best || lo.z < bestZ || (lo.z == bestZ && b.order < bestOrder)) {
      best = b.box;
      bestZ = lo.z;
      bestOrder = b.order;
    }
  }
  return best;
}

void PhysicsWorld::add3D(BoxCollider3D& b) {
  for (const Impl::Box& x : m_impl->boxes)
    if (x.box == &b) return;
  b.m_attachId = m_impl->nextAttachId++;
  m_impl->boxes.push_back({&b, b.handle(), b.creationOrder(), b.m_attachId});
}

void PhysicsWorld::remove3D(BoxCollider3D& b) {
  auto& v = m_impl->boxes;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const Impl::Box& x) { return x.box == &b; }), v.end());
  b.m_attachId = 0;
}

std::size_t PhysicsWorld::colliderCount() const { return m_impl->entries.size(); }

std::size_t PhysicsWorld::boxCount() const { return m_impl->boxes.size(); }

}  // namespace eng
