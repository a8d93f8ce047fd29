// Kill all bought in the arena's shop panel and used on a busy sea, played
// through the scene's buttons, checked on the dumped state.
#include <gtest/gtest.h>

#include "content/ItemPrices.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/lib/Program.h"
#include "engine/render/Ui.h"
#include "support/PlayScene.h"

using testing_support::PlayWorld;

namespace {
// Clicks the button on the first active object of that name, as a scenario's press does.
bool press(eng::Engine& e, const std::string& name) {
  for (eng::GameObject* g : e.activeObjects())
    if (g->name() == name)
      if (auto* b = g->getComponent<eng::UiButton>(); b && b->isActiveAndEnabled() && b->interactable) {
        b->click();
        return true;
      }
  return false;
}

nlohmann::json dump(const eng::Engine& e) { return nlohmann::json::parse(reef::dumpJson(e)); }
}  // namespace

TEST(KillAllItem, TwoBoughtOneUsedOnABusySeaEmptiesTheRegistryAndPaysForEveryKill) {
  PlayWorld w(true);
  w.engine.random().setSeed(5);
  ASSERT_TRUE(w.store.entries().empty());
  // Used up: the panel opens and nothing is stored.
  ASSERT_TRUE(press(w.engine, "DestroyAll"));
  ASSERT_TRUE(press(w.engine, "closeShop"));
  EXPECT_TRUE(w.store.entries().empty());

  // Two bought from the 200 an empty store holds.
  ASSERT_TRUE(press(w.engine, "OpenShop"));
  ASSERT_TRUE(press(w.engine, "Buyitemnt"));
  ASSERT_TRUE(press(w.engine, "Buyitemnt"));
  ASSERT_TRUE(press(w.engine, "closeShop"));
  auto d = dump(w.engine);
  ASSERT_EQ(d["prefs"]["itemnt"]["value"], 2);
  ASSERT_EQ(d["prefs"]["gold"]["value"], 200 - 2 * reef::itemPrice("itemnt"));

  // A busy sea, no shots.
  w.seconds(25);
  ASSERT_GE(w.manager->_FishMange.size(), 6u);
  int pays = 0;
  std::vector<reef::FishControl*> registered;
  for (const eng::ObjectHandle& h : w.manager->_FishMange) {
    auto* f = h->getComponent<reef::FishControl>();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->dying());
    registered.push_back(f);
    pays += f->_gold;
  }
  const int goldBefore = dump(w.engine)["prefs"]["gold"]["value"];
  ASSERT_EQ(reef::GunControl::BonusCoin, 1);

  ASSERT_TRUE(press(w.engine, "DestroyAll"));
  EXPECT_TRUE(w.manager->_FishMange.empty());
  for (reef::FishControl* f : registered) EXPECT_TRUE(f->dying()) << f->gameObject().name();
  d = dump(w.engine);
  EXPECT_EQ(d["prefs"]["itemnt"]["value"], 1);

  w.seconds(1.0);  // every score text has landed and paid
  d = dump(w.engine);
  EXPECT_EQ(d["prefs"]["gold"]["value"], goldBefore + pays) << registered.size() << " kills";
  EXPECT_EQ(d["prefs"]["itemnt"]["value"], 1);
}
