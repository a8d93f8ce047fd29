// The arena's power-up items on the real arena scene: the six item buttons,
// the shop panel they open when used up, the multipliers and their grey
// buttons, the bomb, the reward notice, the way home, and the two helpers
// outside the arena's flow (KillPlus, ItemDropX).
#include <gtest/gtest.h>

#include "content/ItemPrices.h"

#include <algorithm>
#include <string>
#include <vector>

#include <limits>
#include <nlohmann/json.hpp>

#include "app/lib/Program.h"
#include "engine/render/Ui.h"
#include "game/arena/ItemControl.h"
#include "game/arena/ItemDropX.h"
#include "game/arena/KillPlus.h"
#include "support/PlayScene.h"

using testing_support::PlayWorld;

namespace {

struct Items : PlayWorld {
  reef::ItemControl* items = nullptr;
  Items() {
    eng::GameObject* g = engine.find("ItemControl");
    items = g ? g->getComponent<reef::ItemControl>() : nullptr;
    reef::GunControl::BonusCoin = 1;
  }
  /// The first object of that name, active or not.
  eng::GameObject* object(const std::string& name) {
    for (eng::GameObject* g : engine.allObjects())
      if (g->name() == name) return g;
    return nullptr;
  }
  eng::GameObject* shop() { return object("ShopPanel"); }
  eng::UiButton* button(const std::string& name) {
    eng::GameObject* g = object(name);
    return g ? g->getComponent<eng::UiButton>() : nullptr;
  }
  /// Clicks a button as a scenario's press does; false when it cannot be pressed.
  bool press(const std::string& name) {
    eng::UiButton* b = button(name);
    if (!b || !b->isActiveAndEnabled() || !b->interactable) return false;
    b->click();
    return true;
  }
  /// Every stored value, as the dump prints them.
  nlohmann::json stored() const { return nlohmann::json::parse(reef::dumpJson(engine))["prefs"]; }
  int plays(const std::string& group) const {
    return static_cast<int>(std::count(audio->history().begin(), audio->history().end(), "play " + group));
  }
  int named(const std::string& name) {
    int n = 0;
    for (eng::GameObject* g : engine.allObjects())
      if (g->name() == name) ++n;
    return n;
  }
  /// A tap on a UI object, down in one frame and up in the next (the UI camera frames the sea's).
  void tapObject(const std::string& name) {
    const eng::Vec3 p = engine.find(name)->transform().position();
    tapAt({p.x, p.y, 0});
  }
};

struct ItemButton {
  const char* button;
  const char* key;
};
constexpr ItemButton kItemButtons[] = {
    {"DestroyAll", "itemnt"}, {"DestroyCaMap", "itemcamap"}, {"DestroyMuc", "itemmuc"},
    {"ItemX2", "itemx2"},     {"ItemX3", "itemx3"},          {"FocusBoom", "itembom"},
};

}  // namespace

// An item whose count is missing, 0 or negative opens the shop panel and
// changes nothing else: no count written, no multiplier, no kill, no bomb, no cue.
TEST(Items, WithoutStockEachItemOpensTheShopAndChangesNothing) {
  struct Stock {
    const char* what;
    bool stored;
    int value;
  } stocks[] = {{"absent", false, 0}, {"zero", true, 0}, {"negative", true, -3}};
  for (const ItemButton& item : kItemButtons) {
    for (const Stock& st : stocks) {
      Items w;
      ASSERT_NE(w.items, nullptr);
      if (st.stored) w.store.setInt(item.key, st.value);
      reef::FishControl& shark = w.placeFish(12, {1, 0, 0}, 5, 50);
      reef::FishControl& squid = w.placeFish(6, {-2, 1, 0}, 5, 50);
      w.step(2);
      const nlohmann::json before = w.stored();
      w.audio->clearHistory();
      ASSERT_FALSE(w.shop()->activeSelf());
      const std::string at = std::string(item.button) + " with " + st.what + " stock";

      ASSERT_TRUE(w.press(item.button)) << at;
      EXPECT_TRUE(w.shop()->activeSelf()) << at;
      EXPECT_EQ(w.stored(), before) << at;
      EXPECT_EQ(reef::GunControl::BonusCoin, 1) << at;
      EXPECT_EQ(w.manager->_FishMange.size(), 2u) << at;
      EXPECT_FALSE(shark.dying() || squid.dying()) << at;
      EXPECT_EQ(w.named("Bomb(Clone)") + w.named("KillAllEffect(Clone)"), 0) << at;
      EXPECT_TRUE(w.audio->history().empty()) << at;
      w.seconds(61);
      EXPECT_EQ(w.stored(), before) << at << ", a minute later";
    }
  }
}

// Each kill item drains its own list with 10000 damage and spends one item.
TEST(Items, KillItemsDrainTheirListAndSpendOne) {
  struct Case {
    const char* button;
    const char* key;
    const char* cue;
    bool sharksDie, squidDie, othersDie;
  } cases[] = {
      {"DestroyAll", "itemnt", "nguyentu", true, true, true},
      {"DestroyCaMap", "itemcamap", "button", true, false, false},
      {"DestroyMuc", "itemmuc", "button", false, true, false},
  };
  for (const Case& c : cases) {
    Items w;
    w.store.setInt(c.key, 3);
    // Eight fish: two sharks, two squid, four others, all resting in view.
    const int kinds[8] = {12, 6, 3, 11, 7, 1, 4, 9};
    std::vector<reef::FishControl*> fish;
    for (int i = 0; i < 8; ++i)
      fish.push_back(&w.placeFish(kinds[i], {-4.5f + 1.3f * static_cast<float>(i), 0.5f, 0}, 20, 10));
    w.step(2);
    ASSERT_EQ(w.manager->_FishMange.size(), 8u);
    w.audio->clearHistory();

    ASSERT_TRUE(w.press(c.button)) << c.button;
    for (int i = 0; i < 8; ++i) {
      const bool shark = kinds[i] >= 11, squid = kinds[i] == 6 || kinds[i] == 7;
      const bool dies = shark ? c.sharksDie : squid ? c.squidDie : c.othersDie;
      EXPECT_EQ(fish[static_cast<std::size_t>(i)]->dying(), dies) << c.button << " fish " << i;
      EXPECT_EQ(fish[static_cast<std::size_t>(i)]->_hp, dies ? 20 - 10000 : 20) << c.button << " fish " << i;
    }
    EXPECT_EQ(w.store.getInt(c.key, -1), 2) << c.button;
    EXPECT_EQ(w.plays(c.cue), 1) << c.button;
    EXPECT_FALSE(w.shop()->activeSelf()) << c.button;
    if (c.othersDie) {
      EXPECT_TRUE(w.manager->_FishMange.empty());
      eng::GameObject* fx = w.engine.find("KillAllEffect(Clone)");
      ASSERT_NE(fx, nullptr) << "the kill-all effect";
      EXPECT_EQ(fx->transform().position(), (eng::Vec3{0, 0, 0}));
    } else {
      EXPECT_EQ(w.manager->_FishMange.size(), 6u) << c.button << ": the other six stay registered";
      EXPECT_EQ(w.named("KillAllEffect(Clone)"), 0) << c.button;
    }
    w.seconds(3);
    EXPECT_EQ(w.named("KillAllEffect(Clone)"), 0) << c.button << ": the effect goes when it is over";
  }
}

// x2 at second 0 and x3 at second 30: 3 from second 30 to second 90, then 1.
TEST(Items, AMultiplierUsedWhileAnotherRunsReplacesItAndRestartsTheMinute) {
  Items w;
  w.store.setInt("itemx2", 1);
  w.store.setInt("itemx3", 1);
  w.items->ItemX2();
  EXPECT_EQ(reef::GunControl::BonusCoin, 2);
  EXPECT_EQ(w.store.getInt("itemx2", -1), 0);
  w.seconds(30);
  EXPECT_EQ(reef::GunControl::BonusCoin, 2);
  w.items->ItemX3();
  EXPECT_EQ(reef::GunControl::BonusCoin, 3);
  EXPECT_EQ(w.store.getInt("itemx3", -1), 0);
  w.seconds(30.5);  // second 60.5: the first item's reset was cancelled
  EXPECT_EQ(reef::GunControl::BonusCoin, 3);
  w.seconds(29.0);  // second 89.5
  EXPECT_EQ(reef::GunControl::BonusCoin, 3);
  w.seconds(0.6);   // second 90.1
  EXPECT_EQ(reef::GunControl::BonusCoin, 1);
  w.seconds(60);
  EXPECT_EQ(reef::GunControl::BonusCoin, 1);
}

// While a multiplier runs the multiplier buttons are grey and a tap on them
// does nothing; on the first frame after it ends they are white and react.
TEST(Items, MultiplierButtonsAreGreyAndDeafWhileAMultiplierRuns) {
  Items w;
  w.store.setInt("itemx2", 1);
  w.store.setInt("itemx3", 2);
  auto colorOf = [&w](const char* name) { return w.engine.find(name)->getComponent<eng::UiImage>()->color; };
  const eng::Color grey{0.3f, 0.3f, 0.3f, 1}, white{1, 1, 1, 1};
  w.tapObject("ItemX2");
  ASSERT_EQ(reef::GunControl::BonusCoin, 2);
  ASSERT_EQ(w.store.getInt("itemx2", -1), 0);
  w.step();
  for (const char* b : {"ItemX2", "ItemX3"}) {
    EXPECT_FALSE(w.button(b)->isActiveAndEnabled()) << b;
    EXPECT_EQ(colorOf(b), grey) << b;
  }
  EXPECT_FALSE(w.press("ItemX3"));
  w.tapObject("ItemX3");
  EXPECT_EQ(w.store.getInt("itemx3", -1), 2) << "a grey button does not react";
  EXPECT_EQ(reef::GunControl::BonusCoin, 2);
  EXPECT_EQ(colorOf("DestroyAll"), white) << "the other items stay white";

  w.seconds(59.5);
  EXPECT_EQ(colorOf("ItemX3"), grey);
  // The reset runs in the frame's delayed calls, after the frame's updates:
  // the buttons turn white on the next update.
  while (reef::GunControl::BonusCoin != 1) w.step();
  EXPECT_EQ(colorOf("ItemX3"), grey);
  w.step();
  for (const char* b : {"ItemX2", "ItemX3"}) {
    EXPECT_TRUE(w.button(b)->isActiveAndEnabled()) << b;
    EXPECT_EQ(colorOf(b), white) << b;
  }
  w.tapObject("ItemX3");
  EXPECT_EQ(reef::GunControl::BonusCoin, 3);
  EXPECT_EQ(w.store.getInt("itemx3", -1), 1);
}

// The bomb is made where the finger presses its button, follows the finger,
// and blasts radius 2 for 1000 damage where the finger lifts.
TEST(Items, TheBombExplodesWhereThePointerIsReleased) {
  Items w;
  w.store.setInt("itembom", 1);
  const eng::Vec3 buttonAt = w.engine.find("FocusBoom")->transform().position();
  reef::FishControl& nearButton = w.placeFish(3, {buttonAt.x + 1.0f, buttonAt.y, 0}, 1500, 5);
  reef::FishControl& target = w.placeFish(4, {3, 1, 0}, 1500, 7);
  reef::FishControl& nearTarget = w.placeFish(5, {4.5f, 1, 0}, 900, 9);   // 1.5 away: inside
  reef::FishControl& farTarget = w.placeFish(2, {3, -1.5f, 0}, 900, 9);   // 2.5 away: outside
  w.step(2);

  w.engine.input().queueDown(w.screenOf({buttonAt.x, buttonAt.y, 0}));
  w.step();
  ASSERT_EQ(w.store.getInt("itembom", -1), 0) << "the press used the bomb";
  EXPECT_NE(w.engine.find("Bomb(Clone)"), nullptr);
  // Drag toward the target over a few frames.
  for (int i = 1; i <= 10; ++i) {
    const float t = static_cast<float>(i) / 10.0f;
    const eng::Vec3 p{buttonAt.x + (3 - buttonAt.x) * t, buttonAt.y + (1 - buttonAt.y) * t, 0};
    w.engine.input().queueMove(w.screenOf(p));
    w.step();
    eng::GameObject* bomb = w.engine.find("Bomb(Clone)");
    ASSERT_NE(bomb, nullptr) << "still held at step " << i;
    EXPECT_NEAR(bomb->transform().position().x, p.x, 0.02f);
    EXPECT_NEAR(bomb->transform().position().y, p.y, 0.02f);
    EXPECT_FLOAT_EQ(bomb->transform().position().z, -6.0f);
  }
  EXPECT_EQ(nearButton._hp, 1500) << "nothing blasts before the finger lifts";
  w.audio->clearHistory();
  w.engine.input().queueUp(w.screenOf({3, 1, 0}));
  w.step();
  EXPECT_EQ(nearButton._hp, 1500) << "not where the bomb was made";
  EXPECT_EQ(target._hp, 500);
  EXPECT_TRUE(nearTarget.dying());
  EXPECT_EQ(farTarget._hp, 900);
  EXPECT_EQ(w.plays("bom"), 1);
  eng::GameObject* blast = w.engine.find("BombBlast(Clone)");
  ASSERT_NE(blast, nullptr);
  EXPECT_NEAR(blast->transform().position().x, 3.0f, 0.02f);
  EXPECT_NEAR(blast->transform().position().y, 1.0f, 0.02f);
  w.step();
  EXPECT_EQ(w.engine.find("Bomb(Clone)"), nullptr) << "the bomb is gone";
  w.seconds(1.4);
  EXPECT_NE(w.engine.find("BombBlast(Clone)"), nullptr);
  w.seconds(0.2);
  EXPECT_EQ(w.engine.find("BombBlast(Clone)"), nullptr) << "the blast lasts 1.5 s";
}

// closeShop hides the panel and shows the stored gold at once (200 when none is stored).
TEST(Items, CloseShopHidesThePanelAndShowsTheGoldAtOnce) {
  Items w;
  ASSERT_TRUE(w.press("DestroyAll"));  // used up: the panel opens
  ASSERT_TRUE(w.shop()->activeSelf());
  eng::UiText* label = w.object("ShopGold")->getComponent<eng::UiText>();
  label->text = "stale";
  ASSERT_TRUE(w.press("closeShop"));
  EXPECT_FALSE(w.shop()->activeSelf());
  EXPECT_EQ(label->text, "200");
  EXPECT_TRUE(w.store.entries().empty()) << "reading the gold stores nothing";
}

// The shop panel sells at the shop's prices: a purchase adds one to the count
// shown on the item button, and too little gold shows the notice.
TEST(Items, ThePanelBuysAnItemAndTheButtonShowsTheCount) {
  Items w;
  // Enough for the bomb, one short of double gold after it.
  const int left = reef::itemPrice("itemx2") - 1;
  w.store.setInt("gold", reef::itemPrice("itembom") + left);
  ASSERT_TRUE(w.press("OpenShop"));
  ASSERT_TRUE(w.shop()->activeSelf());
  ASSERT_TRUE(w.press("Buyitembom"));
  ASSERT_TRUE(w.press("Buyitemx2"));  // refused
  w.step();
  EXPECT_EQ(w.store.getInt("itembom", -1), 1);
  EXPECT_EQ(w.store.getInt("itemx2", -1), -1);
  EXPECT_EQ(w.gold(), left);
  EXPECT_TRUE(w.object("ShopNoGold")->activeSelf());
  EXPECT_EQ(w.object("Countitembom")->getComponent<eng::UiText>()->text, "1");
  EXPECT_EQ(w.object("ShopGold")->getComponent<eng::UiText>()->text, std::to_string(left));
}

// homeButton loads "Home" and plays no button cue.
TEST(Items, HomeButtonLoadsHomeWithoutACue) {
  Items w;
  w.engine.registerScene("Home", [](eng::Engine& e) { e.createObject("HomeMenu"); });
  w.audio->clearHistory();
  ASSERT_TRUE(w.press("homeButton"));
  w.step();
  EXPECT_NE(w.engine.find("HomeMenu"), nullptr);
  EXPECT_EQ(w.engine.find("ItemControl"), nullptr);
  EXPECT_EQ(w.plays("button"), 0);
}

// The reward notice hides itself 0.8 s after each showing.
TEST(Items, TheRewardNoticeHidesItself0Point8SecondsAfterEachShowing) {
  Items w;
  eng::GameObject* notice = w.items->thuong.get();
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->activeSelf());
  for (int showing = 0; showing < 2; ++showing) {
    notice->setActive(true);
    w.seconds(0.7);
    EXPECT_TRUE(notice->activeSelf()) << showing;
    w.seconds(0.2);
    EXPECT_FALSE(notice->activeSelf()) << showing;
  }
}

TEST(KillPlus, Kill1CountsTheStoredKillsDownAndTheOthersCountUp) {
  struct Case {
    const char* what;
    bool stored;
    int storedValue, counter, expected;
  } cases[] = {
      {"nothing stored: the counter is the default", false, 0, 5, 4},
      {"stored wins over the counter", true, 10, 5, 9},
      {"held at the int limit", true, std::numeric_limits<int>::min(), 0, std::numeric_limits<int>::min()},
  };
  for (const Case& c : cases) {
    Items w;
    if (c.stored) w.store.setInt("KillLeft", c.storedValue);
    auto& k = w.engine.createObject("Kills").addComponent<reef::KillPlus>();
    k.kill = c.counter;
    k.Kill1();
    EXPECT_EQ(k.kill, c.expected) << c.what;
    EXPECT_EQ(w.store.getInt("KillLeft", 12345), c.expected) << c.what;
    EXPECT_EQ(k.kill1, 0) << c.what;
  }
  Items w;
  auto& k = w.engine.createObject("Kills").addComponent<reef::KillPlus>();
  void (reef::KillPlus::*ops[])() = {&reef::KillPlus::Kill2, &reef::KillPlus::Kill3, &reef::KillPlus::Kill4,
                                     &reef::KillPlus::Kill5, &reef::KillPlus::Kill6, &reef::KillPlus::Kill7,
                                     &reef::KillPlus::Kill8, &reef::KillPlus::Kill9};
  int* counters[] = {&k.kill2, &k.kill3, &k.kill4, &k.kill5, &k.kill6, &k.kill7, &k.kill8, &k.kill9};
  for (int i = 0; i < 8; ++i)
    for (int n = 0; n <= i; ++n) (k.*ops[i])();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(*counters[i], i + 1) << "kill" << i + 2;
  EXPECT_EQ(k.kill, 0);
  EXPECT_EQ(k.kill1, 0);
  EXPECT_FALSE(w.store.hasKey("KillLeft")) << "only Kill1 stores";
}

// Each entry draws 0..99 and drops when its chance is at least the draw: 0
// drops once in 100, 20 drops 21 times in 100, 99 and more always; the drop
// lands within the random offset and keeps the template's rotation.
TEST(ItemDropX, DropsAsOftenAsTheChanceSaysWithinTheOffsets) {
  struct Case {
    int chance;
    double lo, hi;  // share of draws that drop
  } cases[] = {{-1, 0, 0}, {0, 0.0075, 0.0125}, {20, 0.20, 0.22}, {98, 0.9875, 0.9925}, {99, 1, 1}, {100, 1, 1}};
  constexpr int kEntries = 400, kObjects = 50;
  for (const Case& c : cases) {
    Items w;
    w.engine.random().setSeed(77 + static_cast<unsigned>(c.chance + 1));
    eng::GameObject& drop = w.engine.createTemplate("Drop");
    drop.transform().setEulerZ(35);
    eng::GameObject& dropper = w.engine.createTemplate("Dropper");
    auto& x = dropper.addComponent<reef::ItemDropX>();
    x.itemDropSetting.assign(kEntries, reef::ItemDrop{drop.handle(), c.chance});
    x.randomPosition = 1.5f;
    x.dropUpward = 0.75f;
    const eng::Vec3 at{2, -1, 4};
    int drops = 0;
    float minX = 99, maxX = -99, minZ = 99, maxZ = -99;
    bool placedRight = true;
    for (int i = 0; i < kObjects; ++i) {
      eng::GameObject* d = w.engine.instantiate(dropper.handle(), at, 0);
      ASSERT_NE(d, nullptr);
      for (eng::GameObject* g : w.engine.allObjects()) {
        if (g->name() != "Drop(Clone)") continue;
        ++drops;
        const eng::Vec3 p = g->transform().position();
        minX = std::min(minX, p.x - at.x);
        maxX = std::max(maxX, p.x - at.x);
        minZ = std::min(minZ, p.z - at.z);
        maxZ = std::max(maxZ, p.z - at.z);
        placedRight = placedRight && p.y == at.y + 0.75f && g->transform().eulerZ() == 35;
        w.engine.destroy(g);
      }
      w.engine.destroy(d);
      w.step();
    }
    const double share = static_cast<double>(drops) / (kEntries * kObjects);
    EXPECT_GE(share, c.lo) << "chance " << c.chance;
    EXPECT_LE(share, c.hi) << "chance " << c.chance;
    if (drops < 100) continue;
    EXPECT_TRUE(placedRight) << "chance " << c.chance;
    EXPECT_GE(minX, 0.0f);
    EXPECT_LE(maxX, 1.5f);
    EXPECT_GE(minZ, 0.0f);
    EXPECT_LE(maxZ, 1.5f);
    EXPECT_LT(minX, 0.1f) << "the offsets span the whole range";
    EXPECT_GT(maxX, 1.4f);
    EXPECT_LT(minZ, 0.1f);
    EXPECT_GT(maxZ, 1.4f);
  }
}
