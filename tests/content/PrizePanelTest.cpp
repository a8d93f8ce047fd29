// The prize panel on MyHome, through its buttons: OpenPrize opens one panel
// with the prizes shown, Double doubles once and is spent, Save pays and
// closes, and the next opening draws afresh.
#include <gtest/gtest.h>

#include <string>

#include "content/Game.h"
#include "engine/render/Ui.h"
#include "game/persistence/PrefKeys.h"
#include "game/progression/Prize.h"
#include "support/Arena.h"

namespace {

struct MyHomeWorld : testing_support::ArenaWorld {
  MyHomeWorld() {
    reef::registerResources(engine);
    reef::registerScenes(engine);
    engine.loadSceneNow("MyHome");
    step();
  }
  eng::UiButton* button(const std::string& name) {
    eng::GameObject* g = engine.find(name);
    return g ? g->getComponent<eng::UiButton>() : nullptr;
  }
  /// Clicks an active, interactable button as a press would; false when there is none.
  bool press(const std::string& name) {
    eng::UiButton* b = button(name);
    if (!b || !b->isActiveAndEnabled() || !b->interactable) return false;
    b->click();
    step();
    return true;
  }
  std::string text(const std::string& name) {
    eng::GameObject* g = engine.find(name);
    eng::UiText* t = g ? g->getComponent<eng::UiText>() : nullptr;
    return t ? t->text : "<none>";
  }
  reef::Prize* prize() { return engine.findFirst<reef::Prize>(); }
  int panels() {
    int n = 0;
    for (eng::GameObject* g : engine.activeObjects()) n += g->name() == "Prize";
    return n;
  }
};

TEST(PrizePanel, OpensOnceAndShowsBothPrizes) {
  MyHomeWorld w;
  EXPECT_EQ(w.prize(), nullptr) << "closed until asked for";
  ASSERT_TRUE(w.press("OpenPrize"));
  ASSERT_TRUE(w.press("OpenPrize")) << "the button itself stays";
  EXPECT_EQ(w.panels(), 1) << "one panel at a time";
  reef::Prize* p = w.prize();
  ASSERT_NE(p, nullptr);
  EXPECT_GE(p->goldprize, 10);
  EXPECT_LT(p->goldprize, 500);
  EXPECT_GE(p->soulprize, 10);
  EXPECT_LT(p->soulprize, 50);
  EXPECT_EQ(w.text("goldnumber"), std::to_string(p->goldprize));
  EXPECT_EQ(w.text("soulnumber"), std::to_string(p->soulprize));
}

TEST(PrizePanel, DoubleOnceThenSavePaysAndCloses) {
  MyHomeWorld w;
  reef::keys::MONEY.set(w.store, 1000);
  reef::keys::SOUL.set(w.store, 3);
  ASSERT_TRUE(w.press("OpenPrize"));
  reef::Prize* p = w.prize();
  ASSERT_NE(p, nullptr);
  const int money = p->goldprize, soul = p->soulprize;
  ASSERT_TRUE(w.press("Double"));
  EXPECT_EQ(w.text("goldnumber"), std::to_string(2 * money));
  EXPECT_EQ(w.text("soulnumber"), std::to_string(2 * soul));
  EXPECT_EQ(w.text("DoubleLabel"), "DOUBLED");
  EXPECT_FALSE(w.press("Double")) << "spent";
  w.button("Double")->click();  // even a stray click doubles no more
  EXPECT_EQ(p->goldprize, 2 * money);
  ASSERT_TRUE(w.press("Save"));
  EXPECT_EQ(reef::keys::MONEY.get(w.store), 1000 + 2 * money);
  EXPECT_EQ(reef::keys::SOUL.get(w.store), 3 + 2 * soul);
  EXPECT_EQ(w.panels(), 0) << "closed after paying";
  EXPECT_EQ(w.prize(), nullptr);
}

TEST(PrizePanel, EachOpeningDrawsItsOwnPrizesAndMayDoubleAgain) {
  MyHomeWorld w;
  int total = 0;
  bool differed = false;
  int last = -1;
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(w.press("OpenPrize"));
    reef::Prize* p = w.prize();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->doubletime) << "a new panel, a new chance to double";
    if (last >= 0 && p->goldprize != last) differed = true;
    last = p->goldprize;
    total += p->goldprize;
    ASSERT_TRUE(w.press("Save"));
  }
  EXPECT_TRUE(differed) << "drawn again at each opening";
  EXPECT_EQ(reef::keys::MONEY.get(w.store), total);
}

TEST(PrizePanel, TheCoverKeepsPressesOffTheScreenBeneath) {
  // A tap on the home button in the top left corner, outside the panel.
  auto tapHome = [](MyHomeWorld& w) {
    const eng::Vec2 at{70, 65};
    w.engine.input().queueDown(at);
    w.step();
    w.engine.input().queueUp(at);
    w.step(30);
  };
  MyHomeWorld without;
  tapHome(without);
  ASSERT_EQ(without.engine.sceneName(), "Home") << "the tap reaches the home button";

  MyHomeWorld w;
  ASSERT_TRUE(w.press("OpenPrize"));
  tapHome(w);
  EXPECT_EQ(w.engine.sceneName(), "MyHome");
  EXPECT_EQ(w.panels(), 1);
}

}  // namespace
