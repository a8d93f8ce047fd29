// Callback order, activation, destruction and handles of the engine core.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace eng;

namespace {
constexpr float kDt = 1.0f / 60.0f;

// Records every callback it receives into a shared journal.
class Recorder final : public Behaviour<Recorder> {
public:
  std::vector<std::string>* log = nullptr;
  std::string id = "r";
  void onCreate() override { put("create"); }
  void onStart() override { put("start"); }
  void onEnable() override { put("enable"); }
  void onDisable() override { put("disable"); }
  void update() override { put("update"); }
  void onDestroy() override { put("destroy"); }
  void put(const char* what) {
    if (log) log->push_back(id + ":" + what);
  }
};

// Destroys a list of objects (including itself) from its update.
class Destroyer final : public Behaviour<Destroyer> {
public:
  std::vector<ObjectHandle> victims;
  void update() override {
    for (auto& v : victims) engine().destroy(v);
  }
};

// Creates an object every frame from its update.
class Spawner final : public Behaviour<Spawner> {
public:
  std::vector<std::string>* log = nullptr;
  void update() override {
    auto& g = engine().createObject("spawned");
    auto& r = g.addComponent<Recorder>();
    r.log = log;
    r.id = "s" + std::to_string(engine().time().frameCount);
    r.put("created-in-update");
  }
};
}  // namespace

TEST(Lifecycle, CreationAndEnableRunInsideTheCreatingCallThenStartBeforeFirstUpdate) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still reports
  Engine e;
  auto& g = e.createObject("a");
  auto& r = g.addComponent<Recorder>();
  // addComponent ran creation and enabling before returning; wiring the log
  // afterwards means we only see what follows.
  EXPECT_TRUE(r.created());
  r.log = &log;
  e.step(kDt);
  e.step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"r:start", "r:update", "r:update"}));
}

TEST(Lifecycle, FullOrderThroughDeactivateReactivateAndDestroy) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still reports
  Engine e;
  auto& tmpl = e.createTemplate("T");
  tmpl.addComponent<Recorder>().log = &log;
  GameObject* g = e.instantiate(tmpl.handle(), {});
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"r:create", "r:enable"}));  // inside instantiate
  e.step(kDt);
  g->setActive(false);
  e.step(kDt);  // no update while inactive
  g->setActive(true);
  e.step(kDt);
  e.destroy(g);
  e.step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"r:create", "r:enable", "r:start", "r:update", "r:disable", "r:enable",
                                           "r:update", "r:update", "r:disable", "r:destroy"}));
}

TEST(Lifecycle, InactiveTemplatesNeverRunCallbacksAndClonesAreNamed) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still reports
  Engine e;
  auto& tmpl = e.createTemplate("Fish3FreeSign");
  tmpl.addComponent<Recorder>().log = &log;
  e.createTemplate("child", &tmpl).addComponent<Recorder>().log = &log;
  e.step(kDt);
  EXPECT_TRUE(log.empty());
  GameObject* c = e.instantiate(tmpl.handle(), {1, 2, 0}, 45);
  EXPECT_EQ(c->name(), "Fish3FreeSign(Clone)");
  ASSERT_EQ(c->children().size(), 1u);
  EXPECT_EQ(c->children()[0]->name(), "child");
  EXPECT_FLOAT_EQ(c->transform().eulerZ(), 45);
  EXPECT_EQ(c->transform().position(), (Vec3{1, 2, 0}));
  // Parent first, then the child.
  EXPECT_EQ(log, (std::vector<std::string>{"r:create", "r:enable", "r:create", "r:enable"}));
  // The template itself is untouched and still not listed among objects.
  for (GameObject* g : e.allObjects()) EXPECT_FALSE(g->isTemplate());
}

TEST(Lifecycle, DestroyingManySiblingsLeavesTheOthersInOrder) {
  Engine e;
  GameObject& root = e.createObject("root");
  std::vector<GameObject*> kids;
  for (int i = 0; i < 300; ++i) kids.push_back(&e.createObject("c" + std::to_string(i), &root));
  // A long run of siblings in one frame (as a kill-all's score texts), then a
  // few more, then a newcomer that must go to the end.
  for (int i = 0; i < 300; ++i)
    if (i < 250 && i % 7 != 0) e.destroy(kids[static_cast<std::size_t>(i)]);
  e.step(kDt);
  e.destroy(kids[7]);
  e.destroy(kids[299]);
  e.step(kDt);
  e.createObject("late", &root);
  std::vector<std::string> expected;
  for (int i = 0; i < 300; ++i)
    if ((i >= 250 || i % 7 == 0) && i != 7 && i != 299) expected.push_back("c" + std::to_string(i));
  expected.push_back("late");
  std::vector<std::string> names;
  for (const ObjectHandle& h : root.children()) names.push_back(h ? h->name() : "<gone>");
  EXPECT_EQ(names, expected);
  EXPECT_EQ(root.findChild("c1"), nullptr);
  ASSERT_NE(root.findChild("c14"), nullptr);
  EXPECT_EQ(root.findChild("c14")->parent(), &root);
}

TEST(Lifecycle, InactiveCloneGetsCreateOnFirstActivation) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still reports
  Engine e;
  auto& tmpl = e.createTemplate("T");
  tmpl.setActive(false);
  tmpl.addComponent<Recorder>().log = &log;
  GameObject* c = e.instantiate(tmpl.handle(), {});
  EXPECT_FALSE(c->activeInHierarchy());
  EXPECT_TRUE(log.empty());
  c->setActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"r:create", "r:enable"}));
}

TEST(Lifecycle, ObjectsCreatedDuringUpdateJoinNextFrame) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still reports
  Engine e;
  e.createObject("spawner").addComponent<Spawner>().log = &log;
  e.step(kDt);  // frame 1 spawns s1
  e.step(kDt);  // frame 2: s1 starts; the spawner (older) spawns s2 before s1 updates
  EXPECT_EQ(log, (std::vector<std::string>{"s1:created-in-update", "s1:start", "s2:created-in-update",
                                           "s1:update"}));
}

TEST(Lifecycle, DestructionDuringIterationIsDeferredAndChildrenGoFirst) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still reports
  Engine e;
  auto& killer = e.createObject("killer");
  auto& parent = e.createObject("parent");
  auto& child = e.createObject("child", &parent);
  auto& rp = parent.addComponent<Recorder>();
  rp.log = &log;
  rp.id = "parent";
  auto& rc = child.addComponent<Recorder>();
  rc.log = &log;
  rc.id = "child";
  auto& d = killer.addComponent<Destroyer>();
  d.victims = {parent.handle(), killer.handle()};
  ObjectHandle hp = parent.handle(), hc = child.handle(), hk = killer.handle();
  e.step(kDt);
  // Both still updated in the frame they were destroyed; destruction at the end, child first.
  EXPECT_EQ(log, (std::vector<std::string>{"parent:start", "child:start", "parent:update", "child:update",
                                           "child:disable", "child:destroy", "parent:disable", "parent:destroy"}));
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hc);
  EXPECT_FALSE(hk);
  EXPECT_EQ(e.objectCount(), 0u);
}

TEST(Lifecycle, HandlesBecomeEmptyAndSlotsAreReusedSafely) {
  Engine e;
  auto& a = e.createObject("a");
  ObjectHandle ha = a.handle();
  auto& ra = a.addComponent<Recorder>();
  Ref<Recorder> ref = ra.refAs<Recorder>();
  EXPECT_TRUE(ha);
  EXPECT_TRUE(ref);
  e.destroy(&a);
  EXPECT_TRUE(ha) << "destruction is deferred to the end of the frame";
  e.step(kDt);
  EXPECT_FALSE(ha);
  EXPECT_FALSE(ref);
  auto& b = e.createObject("b");  // reuses the slot with a new generation
  EXPECT_EQ(b.id().index, ha.id().index);
  EXPECT_FALSE(ha);
  EXPECT_TRUE(b.handle());
}

TEST(Lifecycle, DelayedDestroyAndSceneLoadsKeepPersistentObjects) {
  Engine e;
  int builds = 0;
  e.registerScene("A", [&](Engine& en) {
    ++builds;
    en.createObject("inA");
  });
  e.registerScene("B", [](Engine& en) { en.createObject("inB"); });
  ASSERT_TRUE(e.loadSceneNow("A"));
  auto& keep = e.createObject("keep");
  e.dontDestroyOnLoad(keep);
  auto& late = e.createObject("late");
  e.destroy(&late, 0.5);
  ObjectHandle hl = late.handle();
  for (int i = 0; i < 29; ++i) e.step(kDt);
  EXPECT_TRUE(hl);
  e.step(kDt);
  EXPECT_FALSE(hl);
  e.loadScene("B");
  EXPECT_EQ(e.sceneName(), "A") << "the load happens at the start of the next frame";
  e.step(kDt);
  EXPECT_EQ(e.sceneName(), "B");
  EXPECT_EQ(e.sceneBuildIndex(), 1);
  EXPECT_NE(e.find("keep"), nullptr);
  EXPECT_NE(e.find("inB"), nullptr);
  EXPECT_EQ(e.find("inA"), nullptr);
  EXPECT_DOUBLE_EQ(e.time().timeSinceLevelLoad, 0.0);
  EXPECT_EQ(builds, 1);
}

TEST(Lifecycle, UnknownSceneIsLoggedAndCurrentSceneStays) {
  Engine e;
  e.registerScene("Play", [](Engine& en) { en.createObject("x"); });
  ASSERT_TRUE(e.loadSceneNow("Play"));
  LogCapture cap;
  e.loadScene("Nowhere");
  e.step(kDt);
  EXPECT_EQ(e.sceneName(), "Play");
  EXPECT_TRUE(cap.contains(LogLevel::Error, "Nowhere"));
  auto op = e.loadSceneAsync("AlsoMissing");
  EXPECT_TRUE(op->failed);
}

TEST(Lifecycle, AsyncLoadKeepsCurrentSceneRunningUntilDone) {
  Engine e;
  e.registerScene("A", [](Engine&) {});
  e.registerScene("B", [](Engine&) {});
  e.loadSceneNow("A");
  auto op = e.loadSceneAsync("B");
  e.step(kDt);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(e.sceneName(), "A");
  e.step(kDt);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(e.sceneName(), "B");
}

TEST(Lifecycle, ResourcesAreBuiltOnceAndUnknownNamesLogged) {
  Engine e;
  int built = 0;
  e.registerResource("coinEff", [&](Engine& en) {
    ++built;
    return en.createTemplate("coinEff").handle();
  });
  ObjectHandle a = e.loadResource("coinEff");
  ObjectHandle b = e.loadResource("coinEff");
  EXPECT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_EQ(built, 1);
  LogCapture cap;
  EXPECT_FALSE(e.loadResource("nope"));
  EXPECT_TRUE(cap.contains(LogLevel::Error, "nope"));
}

namespace {
// Counts its own destructions: what is freed, not what is destroyed.
class Freed final : public Behaviour<Freed> {
public:
  int* freed = nullptr;
  ~Freed() override {
    if (freed) ++*freed;
  }
};
}  // namespace

TEST(Lifecycle, ObjectsDestroyedInBulkAreGoneAtOnceAndFreedWithinAFewFrames) {
  int freed = 0;
  {
    Engine e;
    e.registerScene("A", [](Engine&) {});
    e.registerScene("B", [](Engine&) {});
    ASSERT_TRUE(e.loadSceneNow("A"));
    const std::size_t base = e.objectCount();
    constexpr int kMany = 3000;
    std::vector<ObjectHandle> made;
    for (int i = 0; i < kMany; ++i) {
      auto& g = e.createObject("many");
      g.addComponent<Freed>().freed = &freed;
      made.push_back(g.handle());
    }
    for (auto& h : made) e.destroy(h);
    e.step(kDt);
    for (auto& h : made) EXPECT_FALSE(h) << "destroyed objects are gone in the frame they were destroyed";
    EXPECT_EQ(e.objectCount(), base);
    EXPECT_EQ(e.find("many"), nullptr);
    // Their memory is given back over the next frames, a bounded number a frame.
    for (int i = 0; i < 5; ++i) e.step(kDt);
    EXPECT_EQ(freed, kMany);
    EXPECT_EQ(e.objects().awaitingRelease(), 0u);

    // A scene load frees what the unloaded scene leaves at once.
    auto& last = e.createObject("last");
    last.addComponent<Freed>().freed = &freed;
    e.loadScene("B");
    e.step(kDt);
    EXPECT_EQ(freed, kMany + 1);

    // So does the engine's end, for what was destroyed in its last frame.
    for (int i = 0; i < 10; ++i) {
      auto& g = e.createObject("end");
      g.addComponent<Freed>().freed = &freed;
      e.destroy(&g);
    }
    e.step(kDt);
  }
  EXPECT_EQ(freed, 3000 + 1 + 10);
}

namespace {
class NoTriggers final : public Behaviour<NoTriggers> {};
class OwnTrigger final : public Behaviour<OwnTrigger> {
public:
  void onTriggerEnter2D(Collider2D&) override {}
};
class TriggerBase : public Component {
public:
  void onTriggerEnter2D(Collider2D&) override {}
};
class InheritedTrigger final : public Behaviour<InheritedTrigger, TriggerBase> {};
}  // namespace

TEST(Lifecycle, OnlyComponentsWithTheirOwnTriggerHandlerAreAskedForContacts) {
  Engine e;
  auto& g = e.createObject("g");
  EXPECT_FALSE(g.addComponent<NoTriggers>().handlesTriggerEnter2D());
  EXPECT_FALSE(g.handlesTriggerEnter2D());
  EXPECT_TRUE(g.addComponent<InheritedTrigger>().handlesTriggerEnter2D()) << "a handler from a base class counts";
  EXPECT_TRUE(g.handlesTriggerEnter2D());
  auto& h = e.createObject("h");
  EXPECT_TRUE(h.addComponent<OwnTrigger>().handlesTriggerEnter2D());
  GameObject* copy = e.instantiate(h.handle(), {0, 0, 0}, 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->handlesTriggerEnter2D()) << "a clone has its original's handlers";
  auto& plain = e.createObject("plain");
  plain.addComponent<NoTriggers>();
  EXPECT_FALSE(e.instantiate(plain.handle(), {0, 0, 0}, 0)->handlesTriggerEnter2D());
}

namespace {
class CountingBase : public Component {
public:
  int updates = 0;
  int starts = 0;
  void onStart() override { ++starts; }
  void update() override { ++updates; }
};
class InheritedUpdate final : public Behaviour<InheritedUpdate, CountingBase> {};
}  // namespace

TEST(Lifecycle, StartsWaitForEnablingAndUpdatesReachHandlersFromBaseClasses) {
  Engine e;
  EXPECT_FALSE(e.createObject("plain").addComponent<NoTriggers>().hasUpdate());
  auto& g = e.createObject("g");
  auto& inherited = g.addComponent<InheritedUpdate>();
  EXPECT_TRUE(inherited.hasUpdate()) << "an update from a base class counts";
  auto& later = e.createObject("later").addComponent<InheritedUpdate>();
  later.setEnabled(false);
  auto& inactive = e.createObject("inactive");
  inactive.setActive(false);
  auto& sleeper = inactive.addComponent<InheritedUpdate>();
  auto& doomed = e.createObject("doomed").addComponent<InheritedUpdate>();
  doomed.setEnabled(false);
  for (int i = 0; i < 3; ++i) e.step(kDt);
  EXPECT_EQ(inherited.starts, 1);
  EXPECT_EQ(inherited.updates, 3);
  EXPECT_EQ(later.starts, 0) << "a disabled component waits for its start";
  EXPECT_EQ(sleeper.starts, 0);
  e.destroy(&doomed.gameObject());
  later.setEnabled(true);
  inactive.setActive(true);
  e.step(kDt);
  EXPECT_EQ(later.starts, 1);
  EXPECT_EQ(later.updates, 1);
  EXPECT_EQ(sleeper.starts, 1);
  EXPECT_EQ(sleeper.updates, 1);
  EXPECT_EQ(inherited.starts, 1) << "a start comes once";
  EXPECT_EQ(inherited.updates, 4);
}

TEST(Lifecycle, LookUpsByTypeFindTheFirstOfTheirTypeOnObjectsAndClones) {
  // More components than the object keeps kinds for: the later ones are
  // found through the components themselves.
  Engine e;
  auto& tmpl = e.createTemplate("many");
  std::vector<Component*> added;
  for (int i = 0; i < 14; ++i) {
    if (i % 2 == 0) added.push_back(&tmpl.addComponent<NoTriggers>());
    else added.push_back(&tmpl.addComponent<Recorder>());
  }
  added.push_back(&tmpl.addComponent<OwnTrigger>());  // the 15th: past the kept kinds
  auto& inheritedAt15 = tmpl.addComponent<InheritedUpdate>();
  EXPECT_EQ(tmpl.getComponent<NoTriggers>(), added[0]);
  EXPECT_EQ(tmpl.getComponent<Recorder>(), added[1]);
  EXPECT_EQ(tmpl.getComponent<OwnTrigger>(), added[14]);
  EXPECT_EQ(tmpl.getComponent<CountingBase>(), &inheritedAt15) << "a base class is still found by its derived type";
  EXPECT_EQ(tmpl.getComponent<InheritedTrigger>(), nullptr);
  EXPECT_EQ(tmpl.getComponent<Destroyer>(), nullptr);

  GameObject* copy = e.instantiate(tmpl.handle(), {0, 0, 0}, 0);
  ASSERT_NE(copy, nullptr);
  const auto& parts = copy->components();
  EXPECT_EQ(copy->getComponent<NoTriggers>(), parts[0].get());
  EXPECT_EQ(copy->getComponent<Recorder>(), parts[1].get());
  EXPECT_EQ(copy->getComponent<OwnTrigger>(), parts[14].get());
  EXPECT_EQ(copy->getComponent<InheritedUpdate>(), parts[15].get());
  EXPECT_EQ(copy->getComponent<Destroyer>(), nullptr);
  // A component added to the clone afterwards is found on the clone only.
  auto& late = copy->addComponent<Destroyer>();
  EXPECT_EQ(copy->getComponent<Destroyer>(), &late);
  EXPECT_EQ(tmpl.getComponent<Destroyer>(), nullptr);
  // Few components: the kinds kept in the object are the whole answer.
  auto& small = e.createObject("small");
  auto& only = small.addComponent<Recorder>();
  EXPECT_EQ(small.getComponent<Recorder>(), &only);
  EXPECT_EQ(small.getComponent<NoTriggers>(), nullptr);
  EXPECT_NE(componentKind<Recorder>(), componentKind<NoTriggers>());
  EXPECT_NE(componentKind<Recorder>(), 0);
}
