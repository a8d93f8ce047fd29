// Buying items in a shop: the price comes off the gold and the count goes up
// in one commit, or the not-enough-gold pop-up opens and nothing changes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Ui.h"
#include "game/progression/ButtonBuyControl.h"
#include "game/progression/ItemCountLb.h"
#include "support/RecordingPrefStore.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;

// The store comes before the engine so that it outlives it.
struct Shop {
  eng::MemoryPrefStore store;
  eng::Engine e;
  reef::ButtonBuyControl* buy = nullptr;
  eng::GameObject* popUp = nullptr;
  eng::UiText* goldLabel = nullptr;

  // The pop-up starts inactive, so finding it active later means a refused purchase opened it.
  // Without the label link the gold label object still exists, but the button does not know it.
  Shop(const std::string& key, int price, bool withLabel = true) {
    e.setPrefs(&store);
    popUp = &e.createObject("popUp");
    popUp->setActive(false);
    eng::GameObject& label = e.createObject("goldLabel");
    goldLabel = &label.addComponent<eng::UiText>();
    eng::GameObject& button = e.createObject("Buy" + key);
    buy = &button.addComponent<reef::ButtonBuyControl>();
    buy->_str = key;
    buy->price = price;
    buy->popUp = popUp->handle();
    if (withLabel) buy->_txt = label.getRef<eng::UiText>();
  }
};

struct PurchaseCase {
  const char* name;
  std::optional<int> gold;   // absent: never stored (reads as 200)
  std::optional<int> count;  // absent: never stored (reads as 0)
  int price;
  bool bought;
  int goldAfter, countAfter;
};

void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }

class PurchaseTest : public ::testing::TestWithParam<PurchaseCase> {};

TEST_P(PurchaseTest, PriceAndCountChangeTogetherOrThePopUpOpens) {
  const PurchaseCase& c = GetParam();
  Shop shop("itemnt", c.price);
  if (c.gold) shop.store.setInt("gold", *c.gold);
  if (c.count) shop.store.setInt("itemnt", *c.count);
  // No frame is stepped, so the button has to read the store at the click and finish its work
  // within the call.
  shop.buy->Click();
  EXPECT_EQ(shop.store.getInt("gold", 200), c.goldAfter);
  EXPECT_EQ(shop.store.getInt("itemnt", 0), c.countAfter);
  EXPECT_EQ(shop.popUp->activeSelf(), !c.bought);
  // The label starts empty and is written only on a purchase, so a refusal must leave it empty.
  EXPECT_EQ(shop.goldLabel->text, c.bought ? std::to_string(c.goldAfter) : "");
  EXPECT_EQ(shop.store.hasKey("itemnt"), c.bought || c.count.has_value()) << "a refusal stores nothing";
}

// The price may use up the gold: 100 less 100 leaves 0 and is allowed, while 99 is one short.
// Unstored gold counts as 200, so a price of 50 leaves 150. A count already at the largest int
// stays there instead of wrapping, and the 10 gold is still taken.
INSTANTIATE_TEST_SUITE_P(
    Shop, PurchaseTest,
    ::testing::Values(PurchaseCase{"ExactlyThePriceLeavesZero", 100, 2, 100, true, 0, 3},
                      PurchaseCase{"OneShortOpensThePopUp", 99, 2, 100, false, 99, 2},
                      PurchaseCase{"AFirstPurchaseStoresOne", 500, std::nullopt, 100, true, 400, 1},
                      PurchaseCase{"GoldNeverStoredReadsAs200", std::nullopt, std::nullopt, 50, true, 150, 1},
                      PurchaseCase{"ANearlyFullCountStopsAtTheLimit", 100, 2147483647, 10, true, 90, 2147483647}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Shop, APurchaseIsOneCommit) {
  testing_support::RecordingPrefStore store;
  eng::Engine e;
  e.setPrefs(&store);
  eng::GameObject& button = e.createObject("Buyitembom");
  auto& buy = button.addComponent<reef::ButtonBuyControl>();
  buy._str = "itembom";
  buy.price = 30;
  buy.Click();
  // Nothing was stored beforehand, so the list needs no clearing. The price of 30 comes out of the
  // default 200.
  ASSERT_EQ(store.commits.size(), 1u);
  EXPECT_EQ(store.commits[0], (testing_support::RecordingPrefStore::Commit{"itembom", "gold"}));
}

TEST(Shop, WithoutAGoldLabelTheCountLabelCatchesUpOnTheNextFrame) {
  Shop shop("itemx2", 40, /*withLabel=*/false);
  eng::GameObject& countObj = shop.e.createObject("count");
  countObj.addComponent<eng::UiText>();
  auto& count = countObj.addComponent<reef::ItemCountLb>();
  count._str = "itemx2";
  shop.e.step(kDt);
  EXPECT_EQ(count._lb->text, "0");
  // The button has no gold label to write to here, and the purchase must still go through. The
  // count label is not told of it; it reads the store again in its next frame.
  shop.buy->Click();
  EXPECT_EQ(shop.store.getInt("itemx2", 0), 1);
  shop.e.step(kDt);
  EXPECT_EQ(count._lb->text, "1");
}

TEST(Shop, AKeyThatIsNoItemBuysNothingAndIsNamed) {
  // If any key were accepted, the count would be added to the gold balance itself. The key is
  // refused before the price matters, so the pop-up stays closed too.
  Shop shop("gold", 10);
  eng::LogCapture cap;
  shop.buy->Click();
  EXPECT_TRUE(cap.contains(eng::LogLevel::Error, "Not an item key: \"gold\""));
  EXPECT_FALSE(shop.store.hasKey("gold"));
  EXPECT_FALSE(shop.popUp->activeSelf());
}

}  // namespace
