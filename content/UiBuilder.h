#pragma once
// Small helpers that lay out UI objects (anchored nodes, images, labels,
// buttons) and the arena's heads-up display.
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Ui.h"

namespace reef {

class UiBuilder {
public:
  explicit UiBuilder(eng::Engine& e) : m_e(e) {}
  /// A UI root object.
  eng::GameObject& root(const std::string& name);
  /// An empty UI object pinned to a screen point of the window.
  eng::GameObject& node(const std::string& name, eng::GameObject& parent, eng::Vec2 anchor, eng::Vec2 offset);
  /// An image at a local position under parent.
  eng::UiImage& image(const std::string& name, eng::GameObject& parent, const std::string& sprite, eng::Vec2 size,
                      eng::Vec2 at = {0, 0}, int order = 0);
  eng::UiFillSprite& fillSprite(const std::string& name, eng::GameObject& parent, const std::string& sprite,
                                eng::Vec2 size, eng::Vec2 at, int order);
  eng::UiText& text(const std::string& name, eng::GameObject& parent, const std::string& s, float size,
                    eng::Vec2 at = {0, 0}, eng::Color color = {1, 1, 1, 1}, int order = 10);
  /// A button object named after the operation it calls, with its image.
  eng::GameObject& button(const std::string& name, eng::GameObject& parent, const std::string& sprite,
                          eng::Vec2 size, eng::Vec2 at, int order = 5);
  /// Binds the operation a button runs.
  void bind(eng::GameObject& button, std::function<void()> fn);

private:
  eng::Engine& m_e;
};

struct ArenaHud {
  eng::GameObject& plus;
  eng::GameObject& minus;
  eng::ObjectHandle popup;
  eng::Ref<eng::UiText> gold;
  eng::Ref<eng::UiText> level;
  eng::Ref<eng::UiFillSprite> exp;
  eng::Ref<eng::UiImage> rocket;
};

/// Wallet panel, level badge with experience bar, rocket gauge, level buttons and the no-gold popup.
ArenaHud buildArenaHud(UiBuilder& ui, eng::GameObject& canvas);

/// The six item buttons down the left edge (each with its picture and stored
/// count), in the order of kItemsOnSale; each object is named after the
/// operation it calls (DestroyAll, DestroyCaMap, DestroyMuc, ItemX2, ItemX3, FocusBoom).
struct ItemBar {
  eng::GameObject* buttons[6];
};
ItemBar buildItemBar(UiBuilder& ui, eng::GameObject& canvas);
/// The operation an item button calls, by the item's count key ("itemnt" -> "DestroyAll").
const char* itemOperation(const char* key);

/// The arena's shop panel "ShopPanel" (hidden): a buy button "Buy" + key per
/// item at its price, the count of each, the gold label, a close button
/// "closeShop", a backdrop that keeps taps off the sea while it is open, and
/// its own not-enough-gold notice.
struct ShopPanel {
  eng::GameObject& panel;
  eng::Ref<eng::UiText> gold;
  eng::GameObject& close;
};
ShopPanel buildShopPanel(UiBuilder& ui, eng::GameObject& canvas);

/// A video-offer popup `name` (hidden): a panel that keeps presses off what
/// lies beneath, two buttons that start a video (the advertising SDK's, paying
/// 500, and the video SDK's, paying 50) and a close button, each named after
/// the operation it calls.
struct VideoOffer {
  eng::GameObject& popup;
  eng::GameObject& rewarded;
  eng::GameObject& video;
  eng::GameObject& close;
};
VideoOffer buildVideoOffer(UiBuilder& ui, eng::GameObject& canvas, const std::string& name,
                           const std::string& rewardedName, const std::string& videoName,
                           const std::string& closeName);
/// A reward notice `name` (hidden) over the middle of the screen that hides itself 0.8 s after it shows.
eng::GameObject& buildRewardNotice(UiBuilder& ui, eng::GameObject& canvas, const std::string& name);

/// The score-text template (a UI label that rises over a dead fish and pays on landing).
eng::GameObject& makeScoreTextTemplate(eng::Engine& e);
/// The coin-burst template (the resource "coinEff").
eng::ObjectHandle makeCoinBurstTemplate(eng::Engine& e);

}  // namespace reef
