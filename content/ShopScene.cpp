// The shop "Shop": one slot per power-up item with its picture, its stock
// and a buy button; the wallet, the way home, the not-enough-gold pop-up and
// the video offer `ads` with its reward popup `thuong`.
#include <string>

#include "content/Game.h"
#include "content/ItemPrices.h"
#include "content/MenuScreen.h"
#include "content/UiBuilder.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Ui.h"
#include "game/ads/Admobs.h"
#include "game/persistence/PrefKeys.h"
#include "game/progression/ButtonBuyControl.h"
#include "game/progression/ItemCountLb.h"
#include "game/scenes/openShop.h"
#include "game/scenes/shopScenes.h"

namespace reef {
namespace {
const eng::Color kGold{1.0f, 0.86f, 0.25f, 1};

// The not-enough-gold pop-up (hidden), with its close button.
eng::GameObject& buildNoGoldPopup(UiBuilder& ui, eng::GameObject& canvas) {
  eng::GameObject& popup = ui.node("PopupNoGold", canvas, {0.5f, 0.5f}, {0, 0});
  // Catches presses on the panel so that they never reach the buy buttons beneath.
  ui.button("PopupPanel", popup, "ui_popup_panel", {5.2f, 3.0f}, {0, 0}, 40);
  ui.image("PopupArt", popup, "ui_popup_nogold", {1.4f, 1.4f}, {0, 0.35f}, 41);
  ui.text("PopupText", popup, "Not enough gold!", 0.3f, {0, -0.75f}, kGold, 42);
  eng::GameObject& close = ui.button("ClosePopup", popup, "ui_close", {0.6f, 0.6f}, {2.35f, 1.25f}, 43);
  ui.bind(close, [h = popup.handle()] {
    if (h) h->setActive(false);
  });
  popup.setActive(false);
  return popup;
}
}  // namespace

void buildShopScene(eng::Engine& e) {
  addMenuCameras(e);
  addBackdrop(e, "shop_bg");

  UiBuilder ui(e);
  eng::GameObject& canvas = ui.root("Canvas");

  // Top left: home. Top right: the wallet.
  eng::GameObject& homeCorner = ui.node("HomePanel", canvas, {0, 1}, {0.7f, -0.65f});
  eng::GameObject& home = ui.button("HomeButoon", homeCorner, "ui_home", {0.9f, 0.9f}, {0, 0});
  eng::GameObject& wallet = ui.node("WalletPanel", canvas, {1, 1}, {-1.85f, -0.65f});
  ui.image("WalletBg", wallet, "ui_wallet_panel", {3.1f, 0.8f});
  ui.image("CoinIcon", wallet, "ui_coin_icon", {0.6f, 0.6f}, {-1.15f, 0}, 2);
  eng::UiText& gold = ui.text("TextGold", wallet, std::to_string(keys::gold.get(e.prefs())), 0.36f,
                              {0.25f, -0.02f}, kGold);

  eng::GameObject& popup = buildNoGoldPopup(ui, canvas);

  // The stall: its six slots hold the six items, three to a row.
  eng::GameObject& stall = ui.node("ShopPanel", canvas, {0.5f, 0.5f}, {0, -0.45f});
  ui.image("ShopPanelBg", stall, "ui_shop_panel", {7.0f, 4.6f});
  const float slotX[] = {-1.867f, 0, 1.867f};
  const float slotY[] = {0.4f, -1.2f};
  for (int i = 0; i < 6; ++i) {
    const ItemOnSale& it = kItemsOnSale[i];
    const std::string key = it.key;
    eng::GameObject& slot = e.createObject("Slot" + key, &stall);
    slot.setLayer("UI");
    slot.transform().setLocalPosition({slotX[i % 3], slotY[i / 3], 0});
    ui.text("Name" + key, slot, it.title, 0.15f, {0, 0.5f}, {0.85f, 0.95f, 1, 1}, 3);
    ui.image("Picture" + key, slot, it.sprite, {0.62f, 0.62f}, {-0.3f, 0.1f}, 2);
    eng::UiText& count = ui.text("Count" + key, slot, "0", 0.26f, {0.38f, 0.1f}, {1, 1, 1, 1}, 3);
    count.gameObject().addComponent<ItemCountLb>()._str = key;

    eng::GameObject& buy = ui.button("Buy" + key, slot, "ui_button_wide", {1.4f, 0.42f}, {0, -0.42f}, 5);
    ui.image("PriceCoin" + key, buy, "ui_coin_icon", {0.26f, 0.26f}, {-0.38f, 0}, 6);
    ui.text("Price" + key, buy, std::to_string(it.price), 0.2f, {0.14f, -0.01f}, {1, 1, 1, 1}, 7);
    auto& b = buy.addComponent<ButtonBuyControl>();
    b._str = key;
    b.price = it.price;
    b.popUp = popup.handle();
    b._txt = gold.refAs<eng::UiText>();
    ui.bind(buy, [ref = b.refAs<ButtonBuyControl>()] {
      if (ref) ref->Click();
    });
  }

  auto& sc = canvas.addComponent<shopScenes>();
  auto scenes = sc.refAs<shopScenes>();
  ui.bind(home, [scenes] {
    if (scenes) scenes->HomeButoon();
  });

  // Next to home: the video offer, paying gold into the wallet above.
  eng::GameObject& offerCorner = ui.node("OfferPanel", canvas, {0, 1}, {2.6f, -0.65f});
  eng::GameObject& open = ui.button("OpenShop", offerCorner, "ui_button_wide", {2.6f, 0.62f}, {0, 0});
  ui.image("OpenShopArt", open, "ui_video_offer", {0.42f, 0.42f}, {-0.92f, 0.02f}, 6);
  ui.text("OpenShopLabel", open, "FREE GOLD", 0.18f, {0.25f, -0.01f}, {1, 1, 1, 1}, 7);
  VideoOffer offer = buildVideoOffer(ui, canvas, "ads", "showAds", "myAds", "candcleAds");
  eng::GameObject& reward = buildRewardNotice(ui, canvas, "thuong");
  auto& opener = open.addComponent<openShop>();
  opener.popUp = offer.popup.handle();
  ui.bind(open, [o = opener.refAs<openShop>()] {
    if (o) o->OpenShop();
  });
  auto& admobs = e.createObject("Admobs").addComponent<Admobs>();
  admobs.thuong = reward.handle();
  admobs.ads = offer.popup.handle();
  sc.thuong = reward.handle();
  sc.ads = offer.popup.handle();
  sc.myads = admobs.refAs<Admobs>();
  ui.bind(offer.rewarded, [scenes] {
    if (scenes) scenes->showAds();
  });
  ui.bind(offer.video, [scenes] {
    if (scenes) scenes->myAds();
  });
  ui.bind(offer.close, [scenes] {
    if (scenes) scenes->candcleAds();
  });
}

}  // namespace reef
