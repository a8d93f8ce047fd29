// 2D trigger contacts: raised once per overlap start on both objects, never
// for disabled colliders, filtered by group, safe against destruction.
#include <stdexcept>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace physics_test;

namespace {

class TriggerContact : public PhysicsFixture {};

TEST_F(TriggerContact, RaisedOnceOnEveryEnabledComponentOfBothObjectsAndNotAgainWhileOverlapping) {
  auto& net = circle("net", {0, 0}, 0.5f);
  auto& fish = box("fish", {3, 0}, {1, 1});
  // A second listener on the net gets the call too; a disabled one does not.
  auto& second = net.gameObject().addComponent<Contacts>();
  auto& off = net.gameObject().addComponent<Contacts>();
  off.setEnabled(false);

  step(3);
  EXPECT_TRUE(contacts(net).enters2D.empty());

  moveTo(fish, {0.8f, 0});  // box edge at 0.3, inside the circle
  step();
  EXPECT_EQ(contacts(net).enters2D, Names{"fish"});
  EXPECT_EQ(second.enters2D, Names{"fish"});
  EXPECT_TRUE(off.enters2D.empty());
  EXPECT_EQ(contacts(fish).enters2D, Names{"net"});

  // Still overlapping while both move and turn: no new start.
  for (int i = 0; i < 30; ++i) {
    moveTo(fish, {0.8f - 0.01f * static_cast<float>(i), 0.005f * static_cast<float>(i)});
    fish.transform().setEulerZ(3.0f * static_cast<float>(i));
    moveTo(net, {0.002f * static_cast<float>(i), 0});
    step();
  }
  EXPECT_EQ(contacts(net).enters2D, Names{"fish"});
  EXPECT_EQ(contacts(fish).enters2D, Names{"net"});
}

// Separating by a hair (the shapes' bounds still close) and separating far
// must both read as an overlap that ended.
class Reentry : public PhysicsFixture, public ::testing::WithParamInterface<float> {};

TEST_P(Reentry, RaisedAgainAfterSeparatingAndEnteringAgain) {
  auto& a = circle("a", {0, 0}, 0.5f);
  auto& b = circle("b", {0.9f, 0}, 0.5f);
  step();
  ASSERT_EQ(contacts(a).enters2D, Names{"b"});

  moveTo(b, {1.0f + GetParam(), 0});
  step(2);
  EXPECT_EQ(contacts(a).enters2D, Names{"b"}) << "separating is not a start";

  moveTo(b, {0.9f, 0});
  step();
  EXPECT_EQ(contacts(a).enters2D, (Names{"b", "b"}));
  EXPECT_EQ(contacts(b).enters2D, (Names{"a", "a"}));
}

INSTANTIATE_TEST_SUITE_P(Gaps, Reentry, ::testing::Values(0.02f, 10.0f));

// The ways a collider can be out of play.
enum class Off { Component, Object, Parent };

struct OffCase {
  const char* name;
  Off how;
};

void PrintTo(const OffCase& c, std::ostream* os) { *os << c.name; }

class DisabledCollider : public PhysicsFixture, public ::testing::WithParamInterface<OffCase> {
protected:
  GameObject* parent = nullptr;

  // A circle under a parent so that every way of switching it off is possible.
  CircleCollider2D& guarded(const std::string& name, Vec2 at) {
    parent = &engine.createObject(name + "-parent");
    GameObject& g = object(name, at, parent);
    return g.addComponent<CircleCollider2D>();
  }
  void setOn(CircleCollider2D& c, bool on) {
    switch (GetParam().how) {
      case Off::Component: c.setEnabled(on); break;
      case Off::Object: c.gameObject().setActive(on); break;
      case Off::Parent: parent->setActive(on); break;
    }
  }
};

TEST_P(DisabledCollider, TakesPartInNothingAndReEnablingWhileOverlappingIsANewStart) {
  auto& hidden = guarded("hidden", {5, 0});
  auto& other = circle("other", {0, 0}, 0.5f);
  setOn(hidden, false);
  moveTo(hidden, {0.2f, 0});
  step(3);
  EXPECT_TRUE(contacts(other).enters2D.empty());
  EXPECT_TRUE(contacts(hidden).enters2D.empty());
  EXPECT_EQ(query({0.2f, 0}, 0.01f), Names{"other"}) << "a disabled collider is not found either";

  setOn(hidden, true);  // enabled while overlapping: the overlap starts now
  step();
  EXPECT_EQ(contacts(other).enters2D, Names{"hidden"});
  EXPECT_EQ(contacts(hidden).enters2D, Names{"other"});

  setOn(hidden, false);
  step(2);
  setOn(hidden, true);
  step(2);
  EXPECT_EQ(contacts(other).enters2D, (Names{"hidden", "hidden"}));
  EXPECT_EQ(contacts(hidden).enters2D, (Names{"other", "other"}));
}

TEST_P(DisabledCollider, SwitchedOffInTheFrameTheOverlapBeginsRaisesNothing) {
  auto& hidden = guarded("hidden", {5, 0});
  auto& other = circle("other", {0, 0}, 0.5f);
  step();
  moveTo(hidden, {0.2f, 0});
  setOn(hidden, false);
  step();
  setOn(hidden, true);
  setOn(hidden, false);
  step();
  EXPECT_TRUE(contacts(other).enters2D.empty());
  EXPECT_TRUE(contacts(hidden).enters2D.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, DisabledCollider,
                         ::testing::Values(OffCase{"Component", Off::Component}, OffCase{"Object", Off::Object},
                                           OffCase{"Parent", Off::Parent}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerContact, ColliderSwitchedOffByAHandlerGetsNoFurtherContactsFromTheSameStep) {
  // The net turns itself off on its first hit, as a spent net does.
  auto& net = circle("net", {0, 0}, 1.0f);
  auto& f1 = box("f1", {0.5f, 0}, {0.5f, 0.5f});
  auto& f2 = box("f2", {-0.5f, 0}, {0.5f, 0.5f});
  contacts(net).on2D = [&](Collider2D&) { net.setEnabled(false); };
  auto& later = net.gameObject().addComponent<Contacts>();  // after the one that switches the net off
  step();
  EXPECT_EQ(contacts(net).enters2D, Names{"f1"});
  EXPECT_TRUE(later.enters2D.empty());
  EXPECT_TRUE(contacts(f1).enters2D.empty()) << "the net was already off when f1's turn came";
  EXPECT_TRUE(contacts(f2).enters2D.empty());
  step(3);
  EXPECT_EQ(contacts(net).enters2D, Names{"f1"});
}

TEST_F(TriggerContact, ShapeChangesTakeEffectOnTheNextStepWithoutRestartingAnOverlap) {
  auto& net = circle("net", {0, 0}, 0.2f);
  auto& fish = box("fish", {1.0f, 0}, {0.2f, 0.2f});  // near edge at 0.9
  step();
  EXPECT_TRUE(contacts(net).enters2D.empty());

  net.setRadius(1.0f);
  step();
  EXPECT_EQ(contacts(net).enters2D, Names{"fish"});

  net.setRadius(1.2f);  // grows while overlapping: the same overlap
  fish.setSize({0.4f, 0.4f});
  step(2);
  EXPECT_EQ(contacts(net).enters2D, Names{"fish"});

  net.setRadius(0.2f);
  fish.setSize({0.2f, 0.2f});
  step();
  net.setRadius(0.95f);
  step();
  EXPECT_EQ(contacts(net).enters2D, (Names{"fish", "fish"}));
  EXPECT_EQ(contacts(fish).enters2D, (Names{"net", "net"}));
}

TEST_F(TriggerContact, ScaleAndParentMovesAreFollowed) {
  GameObject& school = engine.createObject("school");
  GameObject& fishObj = object("fish", {0, 0}, &school);
  fishObj.transform().setLocalPosition({2, 0, 0});
  auto& fish = fishObj.addComponent<CircleCollider2D>();
  fish.setRadius(0.25f);
  auto& rock = box("rock", {0, 0}, {1, 1});
  step();
  EXPECT_TRUE(contacts(rock).enters2D.empty());

  school.transform().setPosition({-1.5f, 0, 0});  // the child is now at 0.5
  step();
  EXPECT_EQ(contacts(rock).enters2D, Names{"fish"});

  // Away again, then grown by the parent's scale until it reaches the rock.
  school.transform().setPosition({-5, 0, 0});
  step();
  // Scaled by 8 with the child at local 0.5: world -1, radius 2, reaching the rock.
  school.transform().setLocalScale({8, 8, 1});
  fishObj.transform().setLocalPosition({0.5f, 0, 0});
  step();
  EXPECT_EQ(contacts(rock).enters2D, (Names{"fish", "fish"}));
}

struct GroupCase {
  int a, b;
  bool touch;
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << "groups " << c.a << " and " << c.b; }

class Groups : public PhysicsFixture, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(Groups, SameNonZeroGroupNeverTouches) {
  const GroupCase& g = GetParam();
  auto& a = box("a", {0, 0}, {1, 1}, g.a);
  auto& b = circle("b", {0.5f, 0}, 0.5f, g.b);
  step(2);
  EXPECT_EQ(contacts(a).enters2D.size(), g.touch ? 1u : 0u);
  EXPECT_EQ(contacts(b).enters2D.size(), g.touch ? 1u : 0u);
  // The query does not filter by group.
  EXPECT_EQ(query({0.25f, 0}, 0.1f), (Names{"a", "b"}));
}

INSTANTIATE_TEST_SUITE_P(Pairs, Groups,
                         ::testing::Values(GroupCase{1, 1, false}, GroupCase{7, 7, false}, GroupCase{1, 2, true},
                                           GroupCase{0, 0, true}, GroupCase{1, 0, true}, GroupCase{0, 1, true}));

TEST_F(TriggerContact, GroupChangedWhileInTheWorldTakesEffect) {
  auto& a = box("a", {0, 0}, {1, 1}, 1);
  auto& b = box("b", {5, 0}, {1, 1}, 2);
  step();
  b.group = 1;
  moveTo(b, {0.5f, 0});
  step(2);
  EXPECT_TRUE(contacts(a).enters2D.empty());
  b.group = 0;
  step();
  EXPECT_EQ(contacts(a).enters2D, Names{"b"});
}

TEST_F(TriggerContact, OutOfRangeGroupIsReportedAndTreatedAsNoGroup) {
  eng::LogCapture log;
  auto& a = box("a", {0, 0}, {1, 1}, 40000);
  auto& b = box("b", {0.5f, 0}, {1, 1}, 40000);
  step();
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "group out of range"));
  EXPECT_EQ(contacts(a).enters2D, Names{"b"});
  EXPECT_EQ(contacts(b).enters2D, Names{"a"});
}

TEST_F(TriggerContact, ObjectDestroyedByAHandlerGetsNothingAndLaterPairsWithItAreSkipped) {
  auto& wave = box("wave", {0, 0}, {4, 4});
  auto& f1 = circle("f1", {0.5f, 0}, 0.3f);
  auto& f2 = circle("f2", {-0.5f, 0}, 0.3f);
  // f1 and f2 overlap each other too: the pair (f1, f2) comes after the
  // wave's pairs and must be skipped once f1 is gone.
  moveTo(f2, {0.1f, 0});
  contacts(wave).on2D = [&](Collider2D& other) { engine.destroy(&other.gameObject()); };
  int fishHeard = 0;
  contacts(f1).on2D = [&](Collider2D&) { ++fishHeard; };
  contacts(f2).on2D = [&](Collider2D&) { ++fishHeard; };
  eng::ObjectHandle h1 = f1.handle(), h2 = f2.handle();
  step();
  EXPECT_EQ(contacts(wave).enters2D, (Names{"f1", "f2"}));
  EXPECT_EQ(fishHeard, 0);
  EXPECT_FALSE(h1);
  EXPECT_FALSE(h2);
  EXPECT_EQ(world.colliderCount(), 1u);
  step(2);
  EXPECT_EQ(contacts(wave).enters2D, (Names{"f1", "f2"}));
}

TEST_F(TriggerContact, ObjectDestroyedMidOverlapIsForgottenWithoutCrashing) {
  auto& a = circle("a", {0, 0}, 0.5f);
  auto& b = circle("b", {0.5f, 0}, 0.5f);
  auto& c = circle("c", {5, 0}, 0.5f);
  step();
  ASSERT_EQ(contacts(a).enters2D, Names{"b"});
  engine.destroy(&b.gameObject());
  // c arrives in the frame b is destroyed in: b is on its way out and takes part in nothing.
  moveTo(c, {0.4f, 0});
  step();
  EXPECT_EQ(contacts(a).enters2D, (Names{"b", "c"}));
  EXPECT_EQ(contacts(c).enters2D, Names{"a"});
  EXPECT_EQ(query({0.5f, 0}, 0.1f), (Names{"a", "c"}));
  step(3);
  EXPECT_EQ(contacts(a).enters2D, (Names{"b", "c"}));
}

TEST_F(TriggerContact, ObjectDestroyedInTheFrameItArrivesRaisesNothing) {
  auto& a = circle("a", {0, 0}, 0.5f);
  auto& b = circle("b", {5, 0}, 0.5f);
  step();
  moveTo(b, {0.5f, 0});
  engine.destroy(&b.gameObject());
  step(2);
  EXPECT_TRUE(contacts(a).enters2D.empty());
}

TEST_F(TriggerContact, FailingHandlerIsLoggedAndTheOtherSideStillHearsOfIt) {
  eng::LogCapture log;
  auto& a = circle("a", {0, 0}, 0.5f);
  auto& b = circle("b", {0.5f, 0}, 0.5f);
  contacts(a).on2D = [](Collider2D&) { throw std::runtime_error("boom"); };
  step();
  EXPECT_TRUE(log.has(eng::LogLevel::Error, "onTriggerEnter2D failed: boom"));
  EXPECT_EQ(contacts(b).enters2D, Names{"a"});
}

TEST_F(TriggerContact, CloneOfAnActiveObjectGetsABodyOfItsOwn) {
  auto& orig = circle("orig", {0, 0}, 0.5f);
  GameObject* copy = engine.instantiate(orig.handle(), {10, 0, 0});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(world.colliderCount(), 2u);
  auto& probe = circle("probe", {10.4f, 0}, 0.2f);
  engine.destroy(&orig.gameObject());
  step();
  EXPECT_EQ(contacts(probe).enters2D, Names{"orig(Clone)"});
  EXPECT_EQ(query({10.25f, 0}, 0.1f), (Names{"orig(Clone)", "probe"}));
  EXPECT_EQ(world.colliderCount(), 2u);
}

TEST_F(TriggerContact, ClonesOfATemplateCollideWithTheirOwnShape) {
  GameObject& tmpl = engine.createTemplate("Fish");
  tmpl.addComponent<Contacts>();
  tmpl.addComponent<BoxCollider2D>().setSize({2, 2});
  EXPECT_EQ(world.colliderCount(), 0u) << "templates are never in the world";
  GameObject* fish = engine.instantiate(tmpl.handle(), {0, 0, 0});
  auto& net = circle("net", {1.5f, 0}, 0.6f);  // reaches 0.9: only the 2x2 box reaches it
  step();
  EXPECT_EQ(contacts(net).enters2D, Names{"Fish(Clone)"});
  EXPECT_EQ(contacts(*fish).enters2D, Names{"net"});
}

TEST(PhysicsWorldAdded, LateCollidersEnabledBeforeTheWorldExistedJoinOnTheFirstStep) {
  eng::Engine engine;
  GameObject& a = engine.createObject("a");
  a.addComponent<Contacts>();
  a.addComponent<CircleCollider2D>();
  GameObject& b = engine.createObject("b");
  b.addComponent<Contacts>();
  b.addComponent<BoxCollider2D>();
  auto& world = engine.addSystem(std::make_unique<eng::PhysicsWorld>());
  engine.step(kDt);
  EXPECT_EQ(world.colliderCount(), 2u);
  EXPECT_EQ(a.getComponent<Contacts>()->enters2D, Names{"b"});
}

TEST_F(TriggerContact, SceneUnloadLeavesOnlyWhatIsKeptAcrossLoads) {
  GameObject* keeperObj = nullptr;
  engine.registerScene("Sea", [&](eng::Engine&) {
    circle("fish", {0, 0}, 0.5f);
    box3D("door", {0, 0, 0}, {1, 1, 1});
  });
  engine.registerScene("Map", [&](eng::Engine&) { circle("marker", {0.3f, 0}, 0.5f); });
  ASSERT_TRUE(engine.loadSceneNow("Sea"));
  keeperObj = &circle("keeper", {0.2f, 0}, 0.5f).gameObject();
  engine.dontDestroyOnLoad(*keeperObj);
  EXPECT_EQ(world.colliderCount(), 2u);
  EXPECT_EQ(world.boxCount(), 1u);

  ASSERT_TRUE(engine.loadSceneNow("Map"));
  EXPECT_EQ(world.colliderCount(), 2u);  // keeper and marker
  EXPECT_EQ(world.boxCount(), 0u);
  EXPECT_EQ(world.touchTarget({0, 0}), nullptr);
  step();
  EXPECT_EQ(contacts(*keeperObj).enters2D, Names{"marker"}) << "the fish of the old scene is gone";
  EXPECT_EQ(query({0, 0}, 0.1f), (Names{"keeper", "marker"}));
}

}  // namespace

namespace {
// The members of the crowd (names "c..."), leaving out the waves meeting each other.
Names crowdOnly(const Names& all) {
  Names out;
  for (const auto& n : all)
    if (n[0] == 'c') out.push_back(n);
  return out;
}

// A sweep: more ungrouped triggers than the world keeps low ids for come and
// go, and each meets a crowd of grouped colliders in one step.
TEST_F(TriggerContact, UngroupedTriggersComingAndGoingEachMeetTheWholeCrowdOnce) {
  constexpr int kCrowd = 300, kSweeps = 20;
  std::vector<GameObject*> crowd;
  for (int i = 0; i < kCrowd; ++i)
    crowd.push_back(&box("c" + std::to_string(i), {0.01f * static_cast<float>(i % 50), 0.02f * (i / 50)}, {0.2f, 0.2f}, 1)
                         .gameObject());
  step();
  Names expected;
  for (int i = 0; i < kCrowd; ++i) expected.push_back("c" + std::to_string(i));
  std::vector<GameObject*> waves;
  for (int s = 0; s < kSweeps; ++s) {
    // Half of the earlier waves leave as the next arrives; the rest stay.
    if (s % 2 == 0 && !waves.empty()) {
      engine.destroy(waves.front());
      waves.erase(waves.begin());
    }
    GameObject& w = box("w" + std::to_string(s), {0.25f, 0.05f}, {2, 2}).gameObject();
    waves.push_back(&w);
    step();
    EXPECT_EQ(crowdOnly(w.getComponent<Contacts>()->enters2D), expected) << "wave " << s;
    step();
    EXPECT_EQ(crowdOnly(w.getComponent<Contacts>()->enters2D).size(), expected.size()) << "nothing twice, wave " << s;
  }
  // Each member heard of each wave once, in the waves' creation order.
  Names waveNames;
  for (int s = 0; s < kSweeps; ++s) waveNames.push_back("w" + std::to_string(s));
  EXPECT_EQ(crowd.front()->getComponent<Contacts>()->enters2D, waveNames);
  EXPECT_EQ(crowd.back()->getComponent<Contacts>()->enters2D, waveNames);
  // A query over the whole world finds the colliders and nothing else.
  EXPECT_EQ(world.overlapCircle({0, 0}, 1e7f).size(), static_cast<std::size_t>(kCrowd) + waves.size());
  EXPECT_EQ(world.colliderCount(), static_cast<std::size_t>(kCrowd) + waves.size());
}
}  // namespace
