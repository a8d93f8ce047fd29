/*
 * Creates UI widgets as objects on the "UI" layer and assembles them into the arena HUD, the item
 * bar, the shop panel, the video offer and the reward notice. An anchored node positions a group,
 * and its pictures, texts and buttons sit at local offsets below it, stacked by sorting order.
 * Popups and the shop panel are built in full and then deactivated, so showing one takes a single
 * switch. Handlers bound here hold handles or refs and test them at the click; buttons left
 * unbound go back to the caller, who wires them with bind.
 */
#include "content/UiBuilder.h"

#include <string_view>

#include "content/ItemPrices.h"
#include "game/progression/ButtonBuyControl.h"
#include "game/progression/ItemCountLb.h"

#include "game/arena/deactiveThuong.h"
#include "game/arena/effScoreTextControl.h"
#include "game/sound/AudioControl.h"

namespace reef {

// The root has neither parent nor anchor; the nodes created under it bring their own UiAnchor.
eng::GameObject& UiBuilder::root(const std::string& name) {
  eng::GameObject& g = m_e.createObject(name);
  g.setLayer("UI");
  return g;
}

// The anchor is a fraction of the area from its bottom left: {0, 1} is the top left corner and
// {0.5f, 0} the middle of the bottom edge. The offset is then added in UI units, so an object at
// the top needs a negative y to stay on screen.
eng::GameObject& UiBuilder::node(const std::string& name, eng::GameObject& parent, eng::Vec2 anchor,
                                 eng::Vec2 offset) {
  eng::GameObject& g = m_e.createObject(name, &parent);
  g.setLayer("UI");
  auto& a = g.addComponent<eng::UiAnchor>();
  a.anchor = anchor;
  a.offset = offset;
  return g;
}

namespace {
// An image widget of type T at a local position under parent.
template <class T>
T& placeImage(eng::Engine& e, const std::string& name, eng::GameObject& parent, const std::string& sprite,
              eng::Vec2 size, eng::Vec2 at, int order) {
  // Plain and fill pictures differ only in the component type T, so both take the same layer,
  // position and order from here.
  eng::GameObject& g = e.createObject(name, &parent);
  g.setLayer("UI");
  g.transform().setLocalPosition({at.x, at.y, 0});
  auto& img = g.addComponent<T>();
  img.sprite = sprite;
  img.size = size;
  img.sortingOrder = order;
  return img;
}
}  // namespace

eng::UiImage& UiBuilder::image(const std::string& name, eng::GameObject& parent, const std::string& sprite,
                               eng::Vec2 size, eng::Vec2 at, int order) {
  return placeImage<eng::UiImage>(m_e, name, parent, sprite, size, at, order);
}

eng::UiFillSprite& UiBuilder::fillSprite(const std::string& name, eng::GameObject& parent, const std::string& sprite,
                                         eng::Vec2 size, eng::Vec2 at, int order) {
  auto& img = placeImage<eng::UiFillSprite>(m_e, name, parent, sprite, size, at, order);
  // Without this flag the widget would not be set up as a partial picture, and the amount given to
  // setFillAmount is meant for a filled one.
  img.filled = true;
  return img;
}

eng::UiText& UiBuilder::text(const std::string& name, eng::GameObject& parent, const std::string& s, float size,
                             eng::Vec2 at, eng::Color color, int order) {
  eng::GameObject& g = m_e.createObject(name, &parent);
  g.setLayer("UI");
  g.transform().setLocalPosition({at.x, at.y, 0});
  auto& t = g.addComponent<eng::UiText>();
  t.text = s;
  t.fontSize = size;
  t.color = color;
  t.sortingOrder = order;
  return t;
}

// A button is a picture with a UiButton on the same object. Both get the same size and order, so
// the press area matches what is drawn and a button higher in the stack is also higher for
// presses. Whoever changes one later must change the other too.
eng::GameObject& UiBuilder::button(const std::string& name, eng::GameObject& parent, const std::string& sprite,
                                   eng::Vec2 size, eng::Vec2 at, int order) {
  eng::UiImage& img = image(name, parent, sprite, size, at, order);
  auto& b = img.gameObject().addComponent<eng::UiButton>();
  b.size = size;
  b.sortingOrder = order;
  return img.gameObject();
}

// Assigning onClick replaces an earlier handler, so a button keeps just the last one bound. An
// object without a UiButton is skipped silently, which makes a wrong argument show up only as a
// dead button.
void UiBuilder::bind(eng::GameObject& button, std::function<void()> fn) {
  if (auto* b = button.getComponent<eng::UiButton>()) b->onClick = std::move(fn);
}

ArenaHud buildArenaHud(UiBuilder& ui, eng::GameObject& canvas) {
  const eng::Color gold{1.0f, 0.86f, 0.25f, 1};
  // Top left: level badge and experience bar.
  eng::GameObject& top = ui.node("LevelPanel", canvas, {0, 1}, {0.75f, -0.55f});
  ui.image("LevelBadge", top, "ui_level_badge", {0.95f, 0.95f});
  eng::UiText& level = ui.text("TextLevel", top, "1", 0.34f, {0, -0.02f});
  // Order -1 keeps the bar's background behind the badge, and the fill at order 1 lies above it.
  // The fill is 0.1 smaller both ways, which leaves a rim of 0.05 around it.
  ui.image("ExpBarBg", top, "ui_exp_bar_bg", {3.0f, 0.36f}, {2.05f, 0}, -1);
  eng::UiFillSprite& exp = ui.fillSprite("EXPbar", top, "ui_exp_bar_fill", {2.9f, 0.26f}, {2.05f, 0}, 1);
  exp.setFillAmount(0);
  ui.text("ExpLabel", top, "EXP", 0.18f, {2.05f, 0.33f}, {0.85f, 0.95f, 1, 1});

  // Top: the wallet, right of centre where the coins fly to.
  eng::GameObject& wallet = ui.node("WalletPanel", canvas, {0.5f, 1}, {3.4f, -0.5f});
  ui.image("WalletBg", wallet, "ui_wallet_panel", {3.1f, 0.8f});
  ui.image("CoinIcon", wallet, "ui_coin_icon", {0.6f, 0.6f}, {-1.15f, 0}, 2);
  eng::UiText& goldText = ui.text("TextGold", wallet, "200", 0.36f, {0.25f, -0.02f}, gold);

  // Bottom: level buttons either side of the cannon and the rocket gauge.
  eng::GameObject& bottom = ui.node("GunPanel", canvas, {0.5f, 0}, {0, 0.5f});
  // Neither level button gets a handler here; both are returned in ArenaHud for the caller to
  // bind.
  eng::GameObject& minus = ui.button("MinusGun", bottom, "ui_minus", {0.8f, 0.8f}, {-1.35f, 0});
  eng::GameObject& plus = ui.button("PlusGun", bottom, "ui_plus", {0.8f, 0.8f}, {1.35f, 0});
  ui.image("RocketGaugeBg", bottom, "ui_rocket_gauge_bg", {2.0f, 0.42f}, {3.2f, -0.05f});
  eng::UiImage& rocket = ui.image("RocketImg", bottom, "ui_rocket_gauge_fill", {1.86f, 0.3f}, {3.2f, -0.05f}, 1);
  // This gauge is a plain UiImage, so the filled flag that fillSprite sets for the experience bar
  // has to be set by hand.
  rocket.filled = true;
  rocket.setFillAmount(0);
  ui.text("RocketLabel", bottom, "ROCKET", 0.16f, {3.2f, 0.36f}, {1, 0.8f, 0.6f, 1});

  // The popup shown when the wallet cannot pay for a shot.
  eng::GameObject& popup = ui.node("PopupNoGold", canvas, {0.5f, 0.5f}, {0, 0.3f});
  ui.image("PopupPanel", popup, "ui_popup_panel", {5.2f, 3.0f}, {0, 0}, 20);
  ui.image("PopupArt", popup, "ui_popup_nogold", {1.4f, 1.4f}, {0, 0.45f}, 21);
  ui.text("PopupText", popup, "Not enough gold!", 0.3f, {0, -0.55f}, gold, 22);
  eng::GameObject& close = ui.button("ClosePopup", popup, "ui_close", {0.6f, 0.6f}, {2.35f, 1.25f}, 23);
  // The lambda captures a handle, not the local reference, so a popup that is already gone is
  // detected. The sound is tested separately: with no AudioControl the popup still closes, only
  // without a click.
  ui.bind(close, [h = popup.handle()] {
    if (h) h->setActive(false);
    if (AudioControl::Instance) AudioControl::Instance->clickButton();
  });
  popup.setActive(false);

  return ArenaHud{plus, minus, popup.handle(), goldText.refAs<eng::UiText>(), level.refAs<eng::UiText>(),
                  exp.refAs<eng::UiFillSprite>(), rocket.refAs<eng::UiImage>()};
}

namespace {
struct ItemOperation {
  const char* key;
  const char* operation;
};
// Pairs an item's key with an operation name. buildItemBar uses that name for the item's button,
// so renaming an entry also renames the button.
constexpr ItemOperation kItemOperations[] = {
    {"itemnt", "DestroyAll"}, {"itemcamap", "DestroyCaMap"}, {"itemmuc", "DestroyMuc"},
    {"itemx2", "ItemX2"},     {"itemx3", "ItemX3"},          {"itembom", "FocusBoom"},
};

// A label that shows the stored count of an item every frame.
eng::UiText& countLabel(UiBuilder& ui, const std::string& name, eng::GameObject& parent, const char* key,
                        float size, eng::Vec2 at, int order) {
  eng::UiText& t = ui.text(name, parent, "0", size, at, {1, 1, 1, 1}, order);
  t.gameObject().addComponent<ItemCountLb>()._str = key;
  return t;
}
}  // namespace

const char* itemOperation(const char* key) {
  for (const ItemOperation& o : kItemOperations)
    if (std::string_view(key) == o.key) return o.operation;
  // An unknown key gives an empty name, never null, so the result can go straight into a
  // std::string.
  return "";
}

ItemBar buildItemBar(UiBuilder& ui, eng::GameObject& canvas) {
  // A column on the left edge, clear of the level badge above and the cannon below.
  eng::GameObject& bar = ui.node("ItemBar", canvas, {0, 0.5f}, {0.55f, 0});
  ItemBar out{};
  int i = 0;
  for (const ItemOnSale& item : kItemsOnSale) {
    // Six items centre the column on its anchor: the first is at 1.9, the last at 1.9 - 0.76 * 5 =
    // -1.9. The step of 0.76 leaves a gap of 0.08 between buttons 0.68 high.
    const float y = 1.9f - 0.76f * static_cast<float>(i);
    eng::GameObject& b = ui.button(itemOperation(item.key), bar, item.sprite, {0.68f, 0.68f}, {0, y});
    countLabel(ui, std::string("Count") + item.key, b, item.key, 0.2f, {0.26f, -0.24f}, 7);
    // Buttons are stored in the order of kItemsOnSale, so index i means the same item in both. The
    // array must have room for each entry of that table.
    out.buttons[i++] = &b;
  }
  return out;
}

ShopPanel buildShopPanel(UiBuilder& ui, eng::GameObject& canvas) {
  const eng::Color gold{1.0f, 0.86f, 0.25f, 1};
  eng::GameObject& panel = ui.node("ShopPanel", canvas, {0.5f, 0.5f}, {0, -0.15f});
  // Dims the sea and takes every press that misses the panel's buttons, so
  // that shopping never fires the cannon.
  eng::GameObject& backdrop = ui.button("ShopBackdrop", panel, "", {60, 60}, {0, 0}, 40);
  // button() has just added the UiImage, so this lookup finds it.
  backdrop.getComponent<eng::UiImage>()->color = {0, 0.05f, 0.12f, 0.55f};
  ui.image("ShopBg", panel, "ui_shop_panel", {7.0f, 4.6f}, {0, 0}, 41);
  ui.text("ShopTitle", panel, "SHOP", 0.3f, {-2.35f, 1.4f}, {1, 1, 1, 1}, 44);
  ui.image("ShopCoin", panel, "ui_coin_icon", {0.4f, 0.4f}, {1.4f, 1.42f}, 43);
  eng::UiText& goldLb = ui.text("ShopGold", panel, "200", 0.28f, {2.1f, 1.4f}, gold, 44);

  // Not enough gold for a purchase: a notice over the panel with its own close button.
  eng::GameObject& noGold = ui.node("ShopNoGold", panel, {0.5f, 0.5f}, {0, -0.15f});
  // Orders 50 to 53 draw the notice above the panel's own 40 to 45.
  ui.image("ShopNoGoldPanel", noGold, "ui_popup_panel", {4.2f, 2.4f}, {0, 0}, 50);
  ui.image("ShopNoGoldArt", noGold, "ui_popup_nogold", {1.0f, 1.0f}, {0, 0.3f}, 51);
  ui.text("ShopNoGoldText", noGold, "Not enough gold!", 0.26f, {0, -0.55f}, gold, 52);
  eng::GameObject& closeNoGold = ui.button("CloseShopNoGold", noGold, "ui_close", {0.55f, 0.55f}, {1.9f, 1.0f}, 53);
  ui.bind(closeNoGold, [h = noGold.handle()] {
    if (h) h->setActive(false);
    if (AudioControl::Instance) AudioControl::Instance->clickButton();
  });
  noGold.setActive(false);

  // The panel's picture has a 3 x 2 grid of cells; one item in each.
  int i = 0;
  for (const ItemOnSale& item : kItemsOnSale) {
    // Centre of the item's cell: i % 3 picks the column, and the first three items take the upper
    // row. Item 4 gets column 1 and the lower row, so {0, -1.2f}. The item's parts below are
    // placed relative to this point.
    const eng::Vec2 c{-1.866f + 1.866f * static_cast<float>(i % 3), i < 3 ? 0.4f : -1.2f};
    const std::string k = item.key;
    ui.image("Pic" + k, panel, item.sprite, {0.62f, 0.62f}, {c.x - 0.42f, c.y + 0.26f}, 42);
    ui.text("Title" + k, panel, item.title, 0.13f, {c.x + 0.34f, c.y + 0.45f}, {0.85f, 0.95f, 1, 1}, 43);
    countLabel(ui, "Have" + k, panel, item.key, 0.26f, {c.x + 0.36f, c.y + 0.14f}, 43);
    eng::GameObject& buy = ui.button("Buy" + k, panel, "ui_button_wide", {1.36f, 0.42f}, {c.x, c.y - 0.38f}, 42);
    ui.image("PriceCoin" + k, buy, "ui_coin_icon", {0.26f, 0.26f}, {-0.34f, 0}, 43);
    ui.text("Price" + k, buy, std::to_string(item.price), 0.2f, {0.12f, -0.01f}, {1, 1, 1, 1}, 44);
    // The six buy buttons differ in key and price but share one notice and one gold label, so a
    // purchase from any cell refers to the same two objects.
    auto& bb = buy.addComponent<ButtonBuyControl>();
    bb._str = item.key;
    bb.price = item.price;
    bb.popUp = noGold.handle();
    bb._txt = goldLb.refAs<eng::UiText>();
    ui.bind(buy, [ref = bb.refAs<ButtonBuyControl>()] {
      if (ref) ref->Click();
      // The click sounds after Click() whatever came of the purchase.
      if (AudioControl::Instance) AudioControl::Instance->clickButton();
    });
    ++i;
  }
  // Closing is left to the caller, who gets this button in ShopPanel; nothing is bound to it here.
  eng::GameObject& close = ui.button("closeShop", panel, "ui_close", {0.6f, 0.6f}, {3.25f, 2.05f}, 45);
  panel.setActive(false);
  return ShopPanel{panel, goldLb.refAs<eng::UiText>(), close};
}

eng::GameObject& makeScoreTextTemplate(eng::Engine& e) {
  eng::GameObject& g = e.createTemplate("TextScore");
  g.setLayer("UI");
  auto& t = g.addComponent<eng::UiText>();
  t.fontSize = 0.3f;
  t.color = {1.0f, 0.9f, 0.3f, 1};
  // Above the arena popup's orders 20 to 23 and below the shop panel, which starts at 40.
  t.sortingOrder = 30;
  auto& s = g.addComponent<effScoreTextControl>();
  s._lb = t.refAs<eng::UiText>();
  return g;
}

// The caller picks the names of the popup and its three buttons, and binds the buttons itself. The
// shop scene, for instance, names them after the shopScenes methods they call.
VideoOffer buildVideoOffer(UiBuilder& ui, eng::GameObject& canvas, const std::string& name,
                           const std::string& rewardedName, const std::string& videoName,
                           const std::string& closeName) {
  const eng::Color gold{1.0f, 0.86f, 0.25f, 1};
  eng::GameObject& popup = ui.node(name, canvas, {0.5f, 0.5f}, {0, 0});
  // The panel is a button without a handler, so it takes presses that fall between the real
  // buttons, which sit higher at 53 and 56.
  ui.button(name + "Panel", popup, "ui_popup_panel", {5.6f, 3.2f}, {0, 0}, 50);
  ui.text(name + "Title", popup, "FREE GOLD", 0.24f, {0, 1.3f}, {1, 1, 1, 1}, 52);
  ui.image(name + "Art", popup, "ui_video_offer", {1.0f, 1.0f}, {0, 0.42f}, 51);
  ui.text(name + "Text", popup, "Watch a video for gold!", 0.26f, {0, -0.32f}, gold, 52);
  // Builds one offer button whose name also prefixes its coin and label, so the two offers must
  // have different names. At x = -1.3 and 1.3 with a width of 2.3, their inner edges are at -0.15
  // and 0.15.
  auto offer = [&](const std::string& button, const std::string& caption, float x) -> eng::GameObject& {
    eng::GameObject& b = ui.button(button, popup, "ui_button_wide", {2.3f, 0.62f}, {x, -1.02f}, 53);
    ui.image(button + "Coin", b, "ui_coin_icon", {0.34f, 0.34f}, {-0.62f, 0}, 54);
    ui.text(button + "Label", b, caption, 0.22f, {0.18f, -0.01f}, {1, 1, 1, 1}, 55);
    return b;
  };
  // The captions are only text; no gold is paid here, so a changed reward needs its caption
  // changed as well.
  eng::GameObject& rewarded = offer(rewardedName, "+500", -1.3f);
  eng::GameObject& video = offer(videoName, "+50", 1.3f);
  eng::GameObject& close = ui.button(closeName, popup, "ui_close", {0.6f, 0.6f}, {2.55f, 1.35f}, 56);
  popup.setActive(false);
  return {popup, rewarded, video, close};
}

eng::GameObject& buildRewardNotice(UiBuilder& ui, eng::GameObject& canvas, const std::string& name) {
  eng::GameObject& notice = ui.node(name, canvas, {0.5f, 0.5f}, {0, 0.9f});
  // Orders 60 to 62 put the notice above the video offer's 50 to 56. Only the notice itself takes
  // the caller's name; its parts keep fixed ones.
  ui.image("ThuongPanel", notice, "ui_reward_panel", {3.8f, 2.4f}, {0, 0}, 60);
  ui.image("ThuongCoin", notice, "ui_coin_icon", {0.7f, 0.7f}, {0, 0.05f}, 61);
  ui.text("ThuongText", notice, "Reward!", 0.3f, {0, -0.7f}, {1.0f, 0.86f, 0.25f, 1}, 62);
  notice.setActive(false);
  // Added after the notice is hidden, so the component joins an object that is already inactive;
  // keep the two steps in this order.
  notice.addComponent<deactiveThuong>();
  return notice;
}

}  // namespace reef
