// Trigger contacts with a crowd: the largest group (the fish) is looked at
// only by the other colliders, never among itself. The grid it is kept in
// must find what a plain sweep finds, survive degenerate crowds and shapes,
// and leave dispatch as it was: once per overlap start, in creation order,
// safe against handlers.
#include <cmath>
#include <limits>
#include <map>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace physics_test;

namespace {

class TriggerCrowd : public PhysicsFixture {
protected:
  Names fishNames(int n, const std::string& prefix = "f") {
    Names out;
    for (int i = 0; i < n; ++i) out.push_back(prefix + std::to_string(i));
    return out;
  }
};

// One world with random colliders that move each step; the log of every
// object's enters is the result.
struct RandomSea {
  eng::Engine engine;
  eng::PhysicsWorld& world = engine.addSystem(std::make_unique<eng::PhysicsWorld>());
  std::vector<GameObject*> moving;

  GameObject& add(const std::string& name, eng::Random& rnd, int group, float spread, float size) {
    GameObject& g = engine.createObject(name);
    g.transform().setPosition({rnd.range(-spread, spread), rnd.range(-spread / 2, spread / 2), 0});
    g.transform().setEulerZ(static_cast<float>(rnd.range(0, 360)));
    g.addComponent<Contacts>();
    Collider2D* c;
    if (rnd.range(0, 2) == 0) {
      auto& circle = g.addComponent<CircleCollider2D>();
      circle.setRadius(size * rnd.range(0.3f, 1.0f));
      c = &circle;
    } else {
      auto& box = g.addComponent<BoxCollider2D>();
      box.setSize({size * rnd.range(0.2f, 2.0f), size * rnd.range(0.2f, 1.0f)});
      c = &box;
    }
    c->group = group;
    c->offset = {rnd.range(-0.2f, 0.2f), rnd.range(-0.2f, 0.2f)};
    moving.push_back(&g);
    return g;
  }

  // The same layout for the same seed: fish (group 1, a few giants among
  // them), nets (group 2) and ungrouped bullets.
  explicit RandomSea(bool extraCrowd) {
    eng::Random rnd(1234);
    for (int i = 0; i < 300; ++i) add("f" + std::to_string(i), rnd, 1, 6, i % 60 == 0 ? 8.0f : 0.5f);
    for (int i = 0; i < 30; ++i) add("n" + std::to_string(i), rnd, 2, 6, 0.8f);
    for (int i = 0; i < 10; ++i) add("b" + std::to_string(i), rnd, 0, 6, 0.2f);
    if (extraCrowd)  // a larger group far away, touching nothing: the fish are no longer the crowd
      for (int i = 0; i < 400; ++i) {
        GameObject& g = engine.createObject("far" + std::to_string(i));
        g.transform().setPosition({1000.0f + 3.0f * static_cast<float>(i), 1000, 0});
        g.addComponent<BoxCollider2D>().group = 5;
      }
  }

  void stepMoving(eng::Random& rnd) {
    for (GameObject* g : moving) {
      const eng::Vec3 p = g->transform().position();
      g->transform().setPosition({p.x + rnd.range(-0.3f, 0.3f), p.y + rnd.range(-0.3f, 0.3f), 0});
      g->transform().setEulerZ(g->transform().eulerZ() + static_cast<float>(rnd.range(-20, 20)));
    }
    engine.step(kDt);
  }

  std::map<std::string, Names> log() const {
    std::map<std::string, Names> out;
    for (GameObject* g : moving) out[g->name()] = g->getComponent<Contacts>()->enters2D;
    return out;
  }
};

TEST_F(TriggerCrowd, GridOfTheLargestGroupFindsWhatTheSweepFinds) {
  RandomSea grid(false), sweep(true);
  eng::Random moveA(99), moveB(99);
  for (int s = 0; s < 40; ++s) {
    grid.stepMoving(moveA);
    sweep.stepMoving(moveB);
  }
  const auto a = grid.log(), b = sweep.log();
  ASSERT_EQ(a.size(), b.size());
  std::size_t total = 0, fishWithNets = 0;
  for (const auto& [name, enters] : a) {
    EXPECT_EQ(enters, b.at(name)) << name;
    total += enters.size();
    if (name[0] == 'f') {
      for (const auto& other : enters) {
        EXPECT_NE(other[0], 'f') << name << " met a fish";
        if (other[0] == 'n') ++fishWithNets;
      }
    }
  }
  // The layout is busy enough to mean something: many starts, some again.
  EXPECT_GT(total, 300u);
  EXPECT_GT(fishWithNets, 100u);
}

TEST_F(TriggerCrowd, ManyInOneCellEachMeetTheNetAndTheWaveOnceInCreationOrder) {
  constexpr int kFish = 400;
  for (int i = 0; i < kFish; ++i) circle("f" + std::to_string(i), {1, 1}, 0.3f, 1);
  auto& net = circle("net", {1, 1}, 0.1f, 2);
  auto& wave = box("wave", {0, 0}, {1e5f, 1e5f});
  step();
  Names expected = fishNames(kFish);
  expected.push_back("wave");
  EXPECT_EQ(contacts(net).enters2D, expected);
  expected.back() = "net";
  EXPECT_EQ(contacts(wave).enters2D, expected);
  for (int i : {0, 1, kFish / 2, kFish - 1}) {
    GameObject* f = engine.find("f" + std::to_string(i));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(contacts(*f).enters2D, (Names{"net", "wave"})) << "f" << i;
  }
  step(3);
  EXPECT_EQ(contacts(net).enters2D.size(), static_cast<std::size_t>(kFish) + 1) << "nothing twice";
  EXPECT_EQ(contacts(wave).enters2D.size(), static_cast<std::size_t>(kFish) + 1);
}

TEST_F(TriggerCrowd, WaveOverAWideSeaAndNetsNextToFarOutliers) {
  // A dense school, fish scattered far and wide, and two fish far out.
  int n = 0;
  for (int i = 0; i < 1000; ++i, ++n)
    box("f" + std::to_string(n), {0.01f * static_cast<float>(i % 40), 0.01f * static_cast<float>(i / 40)}, {0.3f, 0.2f}, 1);
  for (int i = 0; i < 200; ++i, ++n)
    circle("f" + std::to_string(n), {-900.0f + 9.0f * static_cast<float>(i), 450.0f - 4.5f * static_cast<float>(i)}, 0.4f, 1);
  circle("f" + std::to_string(n++), {1e6f, -1e6f}, 0.5f, 1);
  circle("f" + std::to_string(n++), {-1e6f, 1e6f}, 0.5f, 1);
  auto& nearOutlier = circle("netA", {1e6f + 0.9f, -1e6f}, 0.5f, 2);
  auto& nearScattered = circle("netB", {-900.0f + 9.0f * 150 + 0.7f, 450.0f - 4.5f * 150}, 0.4f, 2);
  auto& wave = box("wave", {0, 0}, {4e6f, 4e6f});
  step();
  EXPECT_EQ(contacts(nearOutlier).enters2D, (Names{"f1200", "wave"}));
  EXPECT_EQ(contacts(nearScattered).enters2D, (Names{"f1150", "wave"}));
  Names expected = fishNames(n);
  expected.push_back("netA");
  expected.push_back("netB");
  EXPECT_EQ(contacts(wave).enters2D, expected);
}

TEST_F(TriggerCrowd, ThousandsOfNewOverlapsAreRaisedInCreationOrderWhereverTheyLie) {
  // Fish made in an order unrelated to where they are, between two waves.
  auto& early = box("early", {0, 0}, {100, 100});
  eng::Random rnd(7);
  constexpr int kFish = 3000;
  for (int i = 0; i < kFish; ++i) circle("f" + std::to_string(i), {rnd.range(-40.0f, 40.0f), rnd.range(-40.0f, 40.0f)}, 0.3f, 1);
  auto& late = box("late", {0, 0}, {100, 100});
  step();
  Names expected = fishNames(kFish);
  expected.push_back("late");
  EXPECT_EQ(contacts(early).enters2D, expected);
  expected.back() = "early";
  expected.insert(expected.begin(), expected.back());
  expected.pop_back();
  EXPECT_EQ(contacts(late).enters2D, expected);
  EXPECT_EQ(contacts(*engine.find("f1234")).enters2D, (Names{"early", "late"}));
}

// What a handler does to the contacts that follow in the same step. The fish
// f1, f2, f3 (group 1, in that creation order) all meet the net; the calls go
// f1<-net, net<-f1, f2<-net, net<-f2, f3<-net, net<-f3.
struct HandlerCase {
  const char* label;
  const char* actor;  // whose handler acts, on its first contact
  enum Act { DestroySelf, DestroyOther, DisableSelf, DisableOther } act;
  Names net, f1, f2, f3;  // what each one hears
};

void PrintTo(const HandlerCase& c, std::ostream* os) { *os << c.label; }

class HandlerMidDispatch : public TriggerCrowd, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(HandlerMidDispatch, LaterContactsOfARemovedColliderAreSkipped) {
  const HandlerCase& c = GetParam();
  std::map<std::string, Collider2D*> all;
  for (const char* f : {"f1", "f2", "f3"}) all[f] = &box(f, {0, 0}, {0.5f, 0.5f}, 1);
  box("crowd", {40, 40}, {1, 1}, 1);
  all["net"] = &circle("net", {0, 0}, 1.0f, 2);
  // Heard outside the components: some of them are destroyed.
  std::map<std::string, Names> heard;
  bool acted = false;
  for (auto& [name, collider] : all) {
    Collider2D* self = collider;
    contacts(*self).on2D = [&, self, name = name](Collider2D& other) {
      heard[name].push_back(other.gameObject().name());
      if (name != c.actor || acted) return;
      acted = true;
      switch (c.act) {
        case HandlerCase::DestroySelf: engine.destroy(&self->gameObject()); break;
        case HandlerCase::DestroyOther: engine.destroy(&other.gameObject()); break;
        case HandlerCase::DisableSelf: self->setEnabled(false); break;
        case HandlerCase::DisableOther: other.setEnabled(false); break;
      }
    };
  }
  step(3);
  EXPECT_TRUE(acted);
  EXPECT_EQ(heard["net"], c.net);
  EXPECT_EQ(heard["f1"], c.f1);
  EXPECT_EQ(heard["f2"], c.f2);
  EXPECT_EQ(heard["f3"], c.f3);
}

INSTANTIATE_TEST_SUITE_P(
    Acts, HandlerMidDispatch,
    ::testing::Values(
        HandlerCase{"FishDestroysItself", "f2", HandlerCase::DestroySelf, {"f1", "f3"}, {"net"}, {"net"}, {"net"}},
        HandlerCase{"FishDisablesItsCollider", "f2", HandlerCase::DisableSelf, {"f1", "f3"}, {"net"}, {"net"}, {"net"}},
        HandlerCase{"FishDestroysTheNet", "f2", HandlerCase::DestroyOther, {"f1"}, {"net"}, {"net"}, {}},
        HandlerCase{"FishDisablesTheNet", "f2", HandlerCase::DisableOther, {"f1"}, {"net"}, {"net"}, {}},
        HandlerCase{"NetDestroysTheFish", "net", HandlerCase::DestroyOther, {"f1", "f2", "f3"}, {"net"}, {"net"}, {"net"}},
        HandlerCase{"NetDisablesTheFish", "net", HandlerCase::DisableOther, {"f1", "f2", "f3"}, {"net"}, {"net"}, {"net"}},
        HandlerCase{"NetDestroysItself", "net", HandlerCase::DestroySelf, {"f1"}, {"net"}, {}, {}},
        HandlerCase{"FirstFishDisablesTheNetBeforeItHears", "f1", HandlerCase::DisableOther, {}, {"net"}, {}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TriggerCrowd, CollidersEnabledDuringDispatchJoinOnTheNextStep) {
  auto& net = circle("net", {0, 0}, 1.0f, 2);
  auto& fish = box("fish", {0.5f, 0}, {0.5f, 0.5f}, 1);
  box("crowd", {40, 40}, {1, 1}, 1);
  auto& late = circle("late", {-0.5f, 0}, 0.3f, 1);
  late.setEnabled(false);
  Collider2D* spawned = nullptr;
  contacts(net).on2D = [&](Collider2D&) {
    if (spawned) return;
    late.setEnabled(true);
    spawned = &box("spawned", {0, 0.5f}, {0.2f, 0.2f}, 1);
  };
  step();
  EXPECT_EQ(contacts(net).enters2D, Names{"fish"});
  ASSERT_NE(spawned, nullptr);
  EXPECT_TRUE(contacts(late).enters2D.empty());
  step();
  EXPECT_EQ(contacts(net).enters2D, (Names{"fish", "late", "spawned"}));
  EXPECT_EQ(contacts(late).enters2D, Names{"net"});
  EXPECT_EQ(contacts(*spawned).enters2D, Names{"net"});
  step(2);
  EXPECT_EQ(contacts(net).enters2D.size(), 3u);
  EXPECT_EQ(contacts(fish).enters2D, Names{"net"});
}

TEST_F(TriggerCrowd, GroupChangesWhileOverlapping) {
  auto& net = circle("net", {0, 0}, 1.0f, 2);
  auto& fish = box("fish", {0.5f, 0}, {0.5f, 0.5f}, 1);
  for (int i = 0; i < 3; ++i) box("crowd" + std::to_string(i), {40.0f + 2 * i, 40}, {1, 1}, 1);
  step();
  ASSERT_EQ(contacts(net).enters2D, Names{"fish"});
  fish.group = 0;  // out of the crowd, still allowed to meet the net: the same overlap
  step(2);
  EXPECT_EQ(contacts(net).enters2D, Names{"fish"});
  fish.group = 1;
  step();
  EXPECT_EQ(contacts(net).enters2D, Names{"fish"});
  fish.group = 2;  // the net's group: the overlap ends
  step(2);
  EXPECT_EQ(contacts(net).enters2D, Names{"fish"});
  fish.group = 1;  // and starts again
  step();
  EXPECT_EQ(contacts(net).enters2D, (Names{"fish", "fish"}));
  EXPECT_EQ(contacts(fish).enters2D, (Names{"net", "net"}));
}

TEST_F(TriggerCrowd, AnotherGroupBecomingTheLargestRestartsNothing) {
  auto& net = circle("net", {0, 0}, 1.0f, 2);
  for (int i = 0; i < 4; ++i) box("f" + std::to_string(i), {0.2f * i, 0}, {0.3f, 0.3f}, 1);
  step();
  ASSERT_EQ(contacts(net).enters2D, fishNames(4));
  for (int i = 0; i < 10; ++i) circle("n" + std::to_string(i), {50.0f + 2 * i, 0}, 0.5f, 2);  // nets outnumber the fish
  step(2);
  EXPECT_EQ(contacts(net).enters2D, fishNames(4));
  moveTo(*engine.find("n3")->getComponent<CircleCollider2D>(), {0.3f, 0.1f});
  step();
  EXPECT_EQ(contacts(*engine.find("n3")).enters2D, fishNames(4));
  EXPECT_EQ(contacts(net).enters2D, fishNames(4)) << "nets never meet nets";
}

struct BadPlace {
  const char* label;
  Vec3 at;
  Vec3 scale;
  float degrees;
};

void PrintTo(const BadPlace& c, std::ostream* os) { *os << c.label; }

class NonFinite : public TriggerCrowd, public ::testing::WithParamInterface<std::tuple<BadPlace, int>> {};

TEST_P(NonFinite, TouchesNothingUntilItIsBackInTheSea) {
  const auto& [bad, group] = GetParam();
  for (int i = 0; i < 3; ++i) box("crowd" + std::to_string(i), {0.1f * i, 0}, {1, 1}, 1);
  auto& net = circle("net", {0, 0}, 1.0f, 2);
  auto& wave = box("wave", {0, 0}, {1e6f, 1e6f});
  auto& lost = circle("lost", {0, 0}, 0.5f, group);
  lost.transform().setPosition(bad.at);
  lost.transform().setLocalScale(bad.scale);
  lost.transform().setEulerZ(bad.degrees);
  step(2);
  EXPECT_TRUE(contacts(lost).enters2D.empty());
  for (const auto& n : contacts(wave).enters2D) EXPECT_NE(n, "lost");
  for (const auto& n : contacts(net).enters2D) EXPECT_NE(n, "lost");
  for (Collider2D* c : world.overlapCircle({0, 0}, 1e7f)) EXPECT_NE(c, &lost);
  EXPECT_EQ(contacts(wave).enters2D, (Names{"crowd0", "crowd1", "crowd2", "net"}));

  lost.transform().setPosition({0.2f, 0, 0});
  lost.transform().setLocalScale({1, 1, 1});
  lost.transform().setEulerZ(0);
  step();
  EXPECT_EQ(contacts(wave).enters2D.back(), "lost");
  EXPECT_EQ(contacts(lost).enters2D.back(), "wave");
}

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Places, NonFinite,
    ::testing::Combine(::testing::Values(BadPlace{"NaNX", {kNaN, 0, 0}, {1, 1, 1}, 0},
                                         BadPlace{"InfiniteY", {0, kInf, 0}, {1, 1, 1}, 0},
                                         BadPlace{"MinusInfiniteX", {-kInf, 0, 0}, {1, 1, 1}, 0},
                                         BadPlace{"InfiniteScale", {0, 0, 0}, {kInf, kInf, 1}, 0},
                                         BadPlace{"NaNTurn", {0, 0, 0}, {1, 1, 1}, kNaN}),
                       ::testing::Values(0, 1, 2)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).label) + "_Group" + std::to_string(std::get<1>(info.param));
    });

TEST_F(TriggerCrowd, OverlapKeptAcrossASceneLoadIsNotRaisedAgain) {
  engine.registerScene("Sea", [&](eng::Engine&) { circle("fish", {0, 0}, 0.5f, 1); });
  engine.registerScene("Map", [&](eng::Engine&) { circle("marker", {5, 0}, 0.5f, 1); });
  ASSERT_TRUE(engine.loadSceneNow("Sea"));
  GameObject& a = circle("keeperA", {0.2f, 0}, 0.5f, 2).gameObject();
  GameObject& b = circle("keeperB", {0.4f, 0}, 0.5f).gameObject();
  engine.dontDestroyOnLoad(a);
  engine.dontDestroyOnLoad(b);
  step();
  ASSERT_EQ(contacts(a).enters2D, (Names{"fish", "keeperB"}));
  ASSERT_TRUE(engine.loadSceneNow("Map"));
  step(2);
  EXPECT_EQ(contacts(a).enters2D, (Names{"fish", "keeperB"}));
  EXPECT_EQ(contacts(b).enters2D, (Names{"fish", "keeperA"}));
  moveTo(*engine.find("marker")->getComponent<CircleCollider2D>(), {0.3f, 0});
  step();
  EXPECT_EQ(contacts(a).enters2D, (Names{"fish", "keeperB", "marker"}));
}

}  // namespace

TEST_F(TriggerCrowd, CollidersLeavingInBulkLeaveTheOthersMeetingWhatComesNext) {
  // In one frame: two fish in three go (destroyed, or switched off), the last
  // fifty among them; some switched off are switched on again in that frame.
  constexpr int kFish = 600;
  std::vector<CircleCollider2D*> fish;
  for (int i = 0; i < kFish; ++i) fish.push_back(&circle("f" + std::to_string(i), {1, 1}, 0.3f, 1));
  step();
  Names staying;
  for (int i = 0; i < kFish; ++i) {
    const bool goes = i % 3 != 0 || i >= kFish - 50;
    const bool back = goes && i % 7 == 0 && i < kFish - 50;
    if (!goes || back) staying.push_back("f" + std::to_string(i));
    if (!goes) continue;
    if (i % 2 == 0) {
      engine.destroy(&fish[static_cast<std::size_t>(i)]->gameObject());
    } else {
      fish[static_cast<std::size_t>(i)]->setEnabled(false);
      if (back) fish[static_cast<std::size_t>(i)]->setEnabled(true);
    }
    if (i % 2 == 0 && back) staying.pop_back();  // a destroyed one does not come back
  }
  step();
  EXPECT_EQ(world.colliderCount(), staying.size());
  auto& wave = box("wave", {0, 0}, {100, 100});
  step();
  staying.push_back("wave");
  // The wave meets exactly those left, in creation order (the wave itself last for the fish).
  Names met = contacts(wave).enters2D;
  met.push_back("wave");
  EXPECT_EQ(met, staying);
  // Switching the others on again: each is a new arrival for the wave.
  for (int i = 1; i < kFish; i += 2) fish[static_cast<std::size_t>(i)]->setEnabled(true);
  step();
  std::size_t odd = 0;
  for (int i = 1; i < kFish; i += 2) odd += (i % 3 != 0 || i >= kFish - 50) && !(i % 7 == 0 && i < kFish - 50);
  EXPECT_EQ(contacts(wave).enters2D.size(), staying.size() - 1 + odd);
}
