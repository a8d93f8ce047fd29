#include "game/arena/UiTextSpawmControl.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "game/arena/FishManage.h"
#include "game/arena/GunControl.h"
#include "game/arena/effScoreTextControl.h"
#include "game/persistence/ArenaSave.h"
#include "game/persistence/PrefKeys.h"
#include "game/persistence/Saturating.h"

namespace reef {

UiTextSpawmControl* UiTextSpawmControl::Instance = nullptr;

float UiTextSpawmControl::threshold(int level) { return static_cast<float>(arena::thresholdOf(level)); }

void UiTextSpawmControl::onStart() {
  Instance = this;
  eng::PrefStore& s = engine().prefs();
  // The scene builder repaired the store already; this catches a wallet built another way.
  arena::repair(s);
  showGold();
  if (EXPbar) EXPbar->setFillAmount(arena::exp(s) / threshold(arena::level(s)));
  if (TextLevel) TextLevel->text = std::to_string(arena::level(s));
}

void UiTextSpawmControl::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void UiTextSpawmControl::onApplicationPause(bool paused) {
  if (paused) engine().prefs().save();
}

void UiTextSpawmControl::showGold() {
  if (TextGold) TextGold->text = std::to_string(keys::gold.get(engine().prefs()));
}

eng::UiEventCamera* UiTextSpawmControl::uiEventCamera() {
  eng::UiEventCamera* c = m_eventCamera.get();
  if (c && c->gameObject().activeInHierarchy()) return c;
  c = engine().findFirst<eng::UiEventCamera>();
  m_eventCamera = c ? c->refAs<eng::UiEventCamera>() : eng::Ref<eng::UiEventCamera>();
  return c;
}

void UiTextSpawmControl::PushGold(int gold) {
  eng::PrefStore& s = engine().prefs();
  keys::gold.set(s, sat::add(keys::gold.get(s), gold));
  showGold();
}

void UiTextSpawmControl::MinusGold(int gold) {
  eng::PrefStore& s = engine().prefs();
  keys::gold.set(s, sat::sub(keys::gold.get(s), gold));
  showGold();
}

void UiTextSpawmControl::CallTextEff(eng::Vec3 _pos, int gold) {
  eng::Engine& e = engine();
  eng::PrefStore& s = e.prefs();
  // Every change of this kill reaches the store as one commit.
  eng::PrefBatch batch(s);
  // 1. the payment, in the frame of the kill, with the multiplier running now
  PushGold(sat::mul(gold, GunControl::BonusCoin));
  // 2. the score text, which only shows it
  if (eng::GameObject* root = _UiRoot.get())
    if (eng::GameObject* text = e.addChild(*root, _TextChil))
      if (auto* eff = text->getComponent<effScoreTextControl>()) eff->InitEffScore(_pos, gold);
  // 3-4. experience, in single precision
  const int level = arena::level(s);
  const float exp = sat::add(arena::exp(s), static_cast<float>(gold));
  keys::EXP.set(s, exp);
  if (EXPbar) EXPbar->setFillAmount(exp / threshold(level));
  // 5-6. rocket charge; the sum's float rounding decides the kill that fills it
  if (RocketImg) {
    RocketImg->setFillAmount(static_cast<float>(gold) / 1000.0f + RocketImg->fillAmount());
    if (RocketImg->fillAmount() == 1.0f) {
      if (GunControl::Instance) GunControl::Instance->ChangtoRocket();
      RocketImg->setFillAmount(0);
    }
  }
  // 7. level-up; the bar stays full until the next kill recomputes it
  if (EXPbar && EXPbar->fillAmount() == 1.0f) {
    const int next = std::min(sat::add(level, 1), arena::kMaxLevel);
    keys::level.set(s, next);
    keys::EXP.set(s, 0.0f);
    if (TextLevel) TextLevel->text = std::to_string(next);
    if (FishManage::Instance) FishManage::Instance->ChangeToBonus();
  }
}

}  // namespace reef
