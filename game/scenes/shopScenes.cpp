#include "game/scenes/shopScenes.h"

#include "engine/core/Engine.h"
#include "game/ads/AdsConfig.h"
#include "game/ads/VideoReward.h"

namespace reef {

void shopScenes::update() {
  if (engine().input().backPressed()) HomeButoon();
}

void shopScenes::remap(const eng::CloneMap& m) {
  thuong = m.map(thuong);
  ads = m.map(ads);
  myads = m.map(myads);
}

void shopScenes::HomeButoon() { engine().loadScene("Home"); }

void shopScenes::showAds() {
  if (myads) myads->RewardShow();
}

void shopScenes::myAds() {
  // The result arrives frames later; it only touches the popups while this
  // component (and so its scene) still exists.
  VideoReward::show(engine(), AdsConfig::videoPlacement(), gameObject().handle(), [self = refAs<shopScenes>()] {
    if (!self) return;
    if (eng::GameObject* t = self->thuong.get()) t->setActive(true);
    if (eng::GameObject* a = self->ads.get(); a && a->activeInHierarchy()) a->setActive(false);
  });
}

void shopScenes::candcleAds() {
  if (eng::GameObject* a = ads.get()) a->setActive(false);
}

}  // namespace reef
