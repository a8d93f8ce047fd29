// Systems learn of the components they serve from enable and disable notices,
// including those enabled before the system was attached.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace eng;

namespace {
// Attaches a system that writes down each notice as "+name" or "-name", then compares the whole
// list, so a missing, doubled or misplaced notice fails the test. The system subscribes to one
// component type when it is attached and also hears of components enabled earlier. The last test
// leaves systems out and checks that object queries follow creation order, not storage order.
constexpr float kDt = 1.0f / 60.0f;

class Served final : public Behaviour<Served> {};
class Other final : public Behaviour<Other> {};

class Counter final : public EngineSystem {
public:
  std::vector<std::string> seen;
  void onAttach(Engine& e) override { e.components().listen<Served>(*this); }
  void onComponentEnabled(Component& c) override { seen.push_back("+" + c.gameObject().name()); }
  void onComponentDisabled(Component& c) override { seen.push_back("-" + c.gameObject().name()); }
};
}  // namespace

TEST(ComponentRegistry, ALateSystemHearsOfWhatIsEnabledInCreationOrderAndOnlyOfItsKind) {
  Engine e;
  GameObject& a = e.createObject("a");
  a.addComponent<Served>();
  GameObject& off = e.createObject("off");
  off.addComponent<Served>().setEnabled(false);
  GameObject& b = e.createObject("b");
  b.addComponent<Other>();
  b.addComponent<Served>();
  // Components on a template are not enabled, so "t" must not appear in the list, nor must "off",
  // which was disabled before the system came.
  GameObject& t = e.createTemplate("t");
  t.addComponent<Served>();
  Counter& sys = e.addSystem(std::make_unique<Counter>());
  EXPECT_EQ(sys.seen, (std::vector<std::string>{"+a", "+b"}));
}

TEST(ComponentRegistry, EnableDisableDeactivateAndDestroyEachSendOneNotice) {
  Engine e;
  Counter& sys = e.addSystem(std::make_unique<Counter>());
  GameObject& parent = e.createObject("p");
  GameObject& child = e.createObject("c", &parent);
  Served& s = child.addComponent<Served>();
  s.setEnabled(false);
  s.setEnabled(true);
  parent.setActive(false);  // the child goes inactive with its parent
  parent.setActive(true);
  e.instantiate(child.handle(), {});
  e.destroy(&parent);
  // Destruction waits for the end of a frame, so without this step the last "-c" would be missing.
  // The clone is not a child of "p" and stays enabled.
  e.step(kDt);
  EXPECT_EQ(sys.seen, (std::vector<std::string>{"+c", "-c", "+c", "-c", "+c", "+c(Clone)", "-c"}));
}

TEST(ComponentRegistry, QueriesKeepCreationOrderWhenSlotsAreReused) {
  Engine e;
  GameObject& first = e.createObject("x");
  GameObject& gone = e.createObject("gone");
  e.createObject("x").setTag("T");
  e.destroy(&gone);
  e.step(kDt);
  GameObject& late = e.createObject("late");  // takes the freed slot
  late.setTag("T");
  std::vector<std::string> names;
  for (GameObject* g : e.allObjects()) names.push_back(g->name());
  // "late" sits in the slot between the two "x" objects, so a walk in slot order would give x,
  // late, x.
  EXPECT_EQ(names, (std::vector<std::string>{"x", "x", "late"}));
  EXPECT_EQ(e.find("x"), &first);
  ASSERT_EQ(e.findWithTag("T").size(), 2u);
  EXPECT_EQ(e.findWithTag("T").back(), &late);
}
