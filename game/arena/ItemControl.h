#pragma once
// The arena's power-up items. Each item button calls one operation; an item
// whose stored count is used up opens the shop panel instead and changes
// nothing. Kill all drains the registry, kill sharks and kill squid drain
// their kind lists, x2 and x3 raise the gold multiplier for 60 s, and the bomb
// follows the finger until it lifts. Also the panel's close button and the
// way home, and the arena's video offers: a watched video pays gold and shows
// the reward notice `thuong`.
#include "engine/core/GameObject.h"
#include "engine/render/Ui.h"
#include "game/ads/Admobs.h"

namespace reef {

struct IntKey;

class ItemControl final : public eng::Behaviour<ItemControl> {
public:
  eng::ObjectHandle efBoom;     // the bomb template (BoomControl); also the kill items' attacker
  eng::ObjectHandle efNT;       // the kill-all effect template
  eng::ObjectHandle shop;       // the shop panel, opened when an item is used up
  eng::Ref<eng::UiText> _lb;    // shows the wallet
  eng::ObjectHandle thuong;     // the reward notice
  eng::ObjectHandle popUp;      // the popup that offers a video
  eng::Ref<Admobs> myads;       // whose rewarded video showAds plays

  /// How long a gold multiplier lasts, in seconds.
  static constexpr double kBonusSeconds = 60.0;

  void update() override;
  void remap(const eng::CloneMap& m) override;

  /// Every registered fish takes 10000 damage; an effect plays at the origin.
  void DestroyAll();
  /// Every fish in the shark list takes 10000 damage.
  void DestroyCaMap();
  /// Every fish in the squid list takes 10000 damage.
  void DestroyMuc();
  /// Gold paid twice over for 60 s (replacing a running multiplier).
  void ItemX2();
  /// Gold paid three times over for 60 s (replacing a running multiplier).
  void ItemX3();
  /// A bomb that follows the pointer and blasts where it is released.
  void FocusBoom();
  /// The multiplier's end (a delayed call 60 s after it starts).
  void ResetGoldBonus();

  /// Hides the shop panel and shows the stored gold at once.
  void closeShop();
  /// Back to the home menu (no button cue).
  void homeButton();

  /// The advertising SDK's rewarded video, if one has loaded (it pays 500).
  void showAds();
  /// A video of the video SDK; a finished one pays 50 gold and shows it at once.
  void MyAds();
  /// Hides the video offer.
  void cancleads();

private:
  /// False (and the shop opens) when the item's stored count is below 1.
  bool inStock(const IntKey& item);
  void useOne(const IntKey& item);
  void startBonus(int multiplier, const IntKey& item);
  void showGold();
};

}  // namespace reef
