// Callbacks that throw: the failure is logged where it happened and goes no
// further than the failing component.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace eng;

namespace {
constexpr float kDt = 1.0f / 60.0f;
using Journal = std::vector<std::string>;

// Where Fragile components made inside another callback write (their fields
// can only be set after addComponent has already run their creation).
Journal* g_journal = nullptr;

class Fragile final : public Behaviour<Fragile> {
public:
  Journal* log = g_journal;
  bool throwOnCreate = false;
  bool throwOnEnable = true;
  void onCreate() override {
    if (log) log->push_back("fragile:create");
    if (throwOnCreate) throw std::runtime_error("create broke");
  }
  void onEnable() override {
    if (log) log->push_back("fragile:enable");
    if (throwOnEnable) throw std::runtime_error("enable broke");
  }
  void onDisable() override {
    if (log) log->push_back("fragile:disable");
  }
  void onDestroy() override {
    if (log) log->push_back("fragile:destroy");
  }
};

// Adds a Fragile to a new object from inside its own update, then goes on.
class Builder final : public Behaviour<Builder> {
public:
  Journal* log = nullptr;
  ObjectHandle made;
  void update() override {
    if (made) return;
    GameObject& g = engine().createObject("fragile");
    g.addComponent<Fragile>();
    made = g.handle();
    log->push_back("builder:after addComponent");
  }
};

// Hears the enabled and disabled notices of Fragile components.
class FragileListener final : public EngineSystem {
public:
  Journal* log = nullptr;
  void onAttach(Engine& e) override { e.components().listen<Fragile>(*this); }
  void onComponentEnabled(Component&) override { log->push_back("system:enabled"); }
  void onComponentDisabled(Component&) override { log->push_back("system:disabled"); }
};
}  // namespace

TEST(GuardedCallbacks, AnEnableThatThrowsInsideAnotherUpdateIsLoggedAndTheUpdateGoesOn) {
  Journal log;
  g_journal = &log;
  Engine e;
  auto& listener = e.addSystem(std::make_unique<FragileListener>());
  listener.log = &log;
  GameObject& b = e.createObject("builder");
  b.addComponent<Builder>().log = &log;
  LogCapture cap;
  e.step(kDt);
  EXPECT_TRUE(cap.contains(LogLevel::Error, "onEnable failed: enable broke"));
  EXPECT_EQ(log, (Journal{"fragile:create", "fragile:enable", "builder:after addComponent"}))
      << "no system serves a component whose enable failed";

  // Neither deactivation nor destruction sends onDisable to it.
  GameObject* g = b.getComponent<Builder>()->made.get();
  ASSERT_NE(g, nullptr);
  log.clear();
  g->setActive(false);
  e.destroy(g);
  e.step(kDt);
  EXPECT_EQ(log, (Journal{"fragile:destroy"}));
  g_journal = nullptr;
}

TEST(GuardedCallbacks, AnEnableThatFailedIsTriedAgainOnTheNextActivation) {
  Journal log;
  Engine e;
  auto& listener = e.addSystem(std::make_unique<FragileListener>());
  listener.log = &log;
  GameObject& g = e.createObject("g");
  LogCapture cap;
  Fragile& f = g.addComponent<Fragile>();
  f.log = &log;
  g.setActive(false);
  f.throwOnEnable = false;
  g.setActive(true);
  g.setActive(false);
  EXPECT_EQ(log, (Journal{"fragile:enable", "system:enabled", "system:disabled", "fragile:disable"}));
}

TEST(GuardedCallbacks, ACreateThatThrowsDoesNotEscapeInstantiate) {
  Journal log;
  Engine e;
  GameObject& t = e.createTemplate("T");
  Fragile& proto = t.addComponent<Fragile>();
  proto.throwOnCreate = true;
  proto.throwOnEnable = false;
  proto.log = &log;
  LogCapture cap;
  GameObject* clone = nullptr;
  EXPECT_NO_THROW(clone = e.instantiate(t.handle(), {}));
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->name(), "T(Clone)");
  EXPECT_TRUE(cap.contains(LogLevel::Error, "onCreate failed: create broke"));
  // Creation failed but the component is still enabled and stays usable.
  EXPECT_EQ(log, (Journal{"fragile:create", "fragile:enable"}));
}

TEST(GuardedCallbacks, ServicesTheHostDidNotHandInAreAnErrorNotAStandIn) {
  Engine e;
  EXPECT_FALSE(e.hasPrefs());
  EXPECT_FALSE(e.hasPlatform());
  EXPECT_THROW(e.prefs(), std::logic_error);
  EXPECT_THROW(e.platform(), std::logic_error);
}
