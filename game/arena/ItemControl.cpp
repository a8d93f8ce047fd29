/*
 * Spends stored items on arena effects and drives the panels around them. Each item passes inStock
 * first, then its effect runs and useOne takes one unit, so a refused item changes no count. The
 * kill items hand FishManage's lists to drainList, while the bonus items set the static
 * GunControl::BonusCoin and schedule its reset.
 */
#include "game/arena/ItemControl.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/ads/AdsConfig.h"
#include "game/ads/VideoReward.h"
#include "game/arena/FishManage.h"
#include "game/arena/GunControl.h"
#include "game/arena/ListDrain.h"
#include "game/persistence/PrefKeys.h"
#include "game/sound/AudioControl.h"

namespace reef {

void ItemControl::remap(const eng::CloneMap& m) {
  shop = m.map(shop);
  _lb = m.map(_lb);
  thuong = m.map(thuong);
  popUp = m.map(popUp);
  myads = m.map(myads);
}

void ItemControl::update() { showGold(); }

void ItemControl::showGold() {
  if (_lb) _lb->text = std::to_string(keys::gold.get(engine().prefs()));
}

// More than a test: a failed check also opens the shop, so call it once per button press and
// return on false.
bool ItemControl::inStock(const IntKey& item) {
  if (item.get(engine().prefs()) >= 1) return true;
  if (eng::GameObject* s = shop.get()) s->setActive(true);
  return false;
}

// The stored count is untrusted: the decrement holds at the int limit.
void ItemControl::useOne(const IntKey& item) { item.add(engine().prefs(), -1); }

void ItemControl::DestroyAll() {
  if (!inStock(keys::itemnt)) return;
  if (AudioControl::Instance) AudioControl::Instance->nguyentu();
  if (FishManage* m = FishManage::Instance) drainList(m->_FishMange, efBoom);
  engine().instantiate(efNT, {0, 0, 0}, 0);
  // One unit is spent even when the list held no fish.
  useOne(keys::itemnt);
}

void ItemControl::DestroyCaMap() {
  if (!inStock(keys::itemcamap)) return;
  if (FishManage* m = FishManage::Instance) drainList(m->_CaMapManage, efBoom);
  useOne(keys::itemcamap);
  if (AudioControl::Instance) AudioControl::Instance->clickButton();
}

void ItemControl::DestroyMuc() {
  if (!inStock(keys::itemmuc)) return;
  if (FishManage* m = FishManage::Instance) drainList(m->_MucManager, efBoom);
  useOne(keys::itemmuc);
  if (AudioControl::Instance) AudioControl::Instance->clickButton();
}

void ItemControl::startBonus(int multiplier, const IntKey& item) {
  // Checked before the cancel, so pressing a used-up item leaves a running multiplier and its
  // timer alone.
  if (!inStock(item)) return;
  // Drops the older timer, which would otherwise end the new multiplier early: x2 at 0 s and x3 at
  // 40 s must end at 100 s, not 60 s.
  cancelInvoke("ResetGoldBonus");
  GunControl::BonusCoin = multiplier;
  invoke("ResetGoldBonus", kBonusSeconds, [this] { ResetGoldBonus(); });
  useOne(item);
  if (AudioControl::Instance) AudioControl::Instance->clickButton();
}

void ItemControl::ItemX2() { startBonus(2, keys::itemx2); }
void ItemControl::ItemX3() { startBonus(3, keys::itemx3); }
void ItemControl::ResetGoldBonus() { GunControl::BonusCoin = 1; }

void ItemControl::FocusBoom() {
  if (!inStock(keys::itembom)) return;
  eng::Engine& e = engine();
  const eng::Vec2 p = e.input().pointerPosition();
  // Stays at the origin when there is no main camera; the bomb is still created and paid for.
  eng::Vec3 at{};
  if (eng::Camera* cam = eng::Camera::main(e)) at = cam->screenToWorldPoint({p.x, p.y, 0});
  e.instantiate(efBoom, at, 0);
  useOne(keys::itembom);
}

void ItemControl::closeShop() {
  if (eng::GameObject* s = shop.get()) s->setActive(false);
  showGold();
}

void ItemControl::homeButton() { engine().loadScene("Home"); }

void ItemControl::showAds() {
  if (myads) myads->RewardShow();
}

void ItemControl::MyAds() {
  // The result arrives frames later, and only while the arena still exists.
  VideoReward::show(engine(), AdsConfig::videoPlacement(), gameObject().handle(), [self = refAs<ItemControl>()] {
    // The reference tests false if this object was destroyed while the video ran.
    if (!self) return;
    if (eng::GameObject* t = self->thuong.get()) t->setActive(true);
    self->showGold();
    if (eng::GameObject* p = self->popUp.get(); p && p->activeInHierarchy()) p->setActive(false);
  });
}

void ItemControl::cancleads() {
  if (eng::GameObject* p = popUp.get()) p->setActive(false);
}

}  // namespace reef
