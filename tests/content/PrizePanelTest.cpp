// The prize panel on MyHome, through its buttons: each won level earns one
// prize; OpenPrize opens one panel with the prizes shown, Double doubles once
// and is spent, Save pays, takes the prize off and closes; the next opening
// draws afresh; with no prize won a notice says how to earn one.
#include <gtest/gtest.h>

#include <string>

#include "content/Game.h"
#include "engine/render/Ui.h"
#include "game/persistence/PrefKeys.h"
#include "game/progression/Prize.h"
#include "support/Arena.h"

namespace {

struct MyHomeWorld : testing_support::ArenaWorld {
  /// won: prizes earned by won levels; playTime: the play count they scale by.
  explicit MyHomeWorld(int won = 1, int playTime = 1) {
    reef::keys::PrizesWon.set(store, won);
    reef::keys::PlayTime.set(store, playTime);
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

TEST(PrizePanel, EachWonPrizeIsCollectedOnceAndEachOpeningDrawsItsOwn) {
  MyHomeWorld w(6, 1);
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
    EXPECT_EQ(reef::keys::PrizesWon.get(w.store), 5 - i);
  }
  EXPECT_TRUE(differed) << "drawn again at each opening";
  EXPECT_EQ(reef::keys::MONEY.get(w.store), total);
  // All six collected: the button now only says how to earn another.
  ASSERT_TRUE(w.press("OpenPrize"));
  EXPECT_EQ(w.panels(), 0);
  EXPECT_TRUE(w.engine.find("NoPrize") && w.engine.find("NoPrize")->activeSelf());
  EXPECT_EQ(reef::keys::MONEY.get(w.store), total);
}

TEST(PrizePanel, WithoutAPrizeWonNothingOpensWhateverTheStoreSays) {
  for (int won : {0, -5}) {
    SCOPED_TRACE(won);
    MyHomeWorld w(won, 3);
    ASSERT_TRUE(w.press("OpenPrize"));
    EXPECT_EQ(w.panels(), 0);
    EXPECT_EQ(w.text("NoPrizeText"), "Win a level to earn a prize!");
    w.seconds(2);
    EXPECT_EQ(w.engine.find("NoPrize"), nullptr) << "the notice goes by itself";
    EXPECT_EQ(reef::keys::MONEY.get(w.store), 0);
  }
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

// The home menu's time-away refill object outlives its scene (it stores the
// last-seen time on pause and quit); each visit hands over to a new one
// instead of piling them up.
TEST(HomeRefill, OneKeptObjectHoweverOftenHomeIsVisited) {
  testing_support::ArenaWorld w;
  reef::registerResources(w.engine);
  reef::registerScenes(w.engine);
  for (int visit = 0; visit < 4; ++visit) {
    w.engine.loadSceneNow("Home");
    w.step(2);
    w.engine.loadSceneNow("Shop");
    w.step(2);
  }
  int kept = 0;
  for (eng::GameObject* g : w.engine.activeObjects()) kept += g->name() == "CheckTimeControll";
  EXPECT_EQ(kept, 1);
}
