#include "game/arena/UiTextSpawmControl.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/arena/FishManage.h"
#include "game/arena/GunControl.h"
#include "game/arena/effScoreTextControl.h"
#include "game/persistence/PrefKeys.h"

namespace reef {

UiTextSpawmControl* UiTextSpawmControl::Instance = nullptr;

void UiTextSpawmControl::onStart() {
  Instance = this;
  eng::PrefStore& s = engine().prefs();
  if (TextGold) TextGold->text = std::to_string(keys::gold.get(s));
  if (EXPbar) EXPbar->setFillAmount(keys::EXP.get(s) / threshold(keys::level.get(s)));
  if (TextLevel) TextLevel->text = std::to_string(keys::level.get(s));
}

void UiTextSpawmControl::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void UiTextSpawmControl::showGold() {
  if (TextGold) TextGold->text = std::to_string(keys::gold.get(engine().prefs()));
}

void UiTextSpawmControl::PushGold(int gold) {
  eng::PrefStore& s = engine().prefs();
  keys::gold.set(s, keys::gold.get(s) + gold);
  showGold();
}

void UiTextSpawmControl::MinusGold(int gold) {
  eng::PrefStore& s = engine().prefs();
  keys::gold.set(s, keys::gold.get(s) - gold);
  showGold();
}

void UiTextSpawmControl::credit(eng::Engine& engine, int gold) {
  if (Instance) {
    Instance->PushGold(gold);
    return;
  }
  eng::PrefStore& s = engine.prefs();
  keys::gold.set(s, keys::gold.get(s) + gold);
}

void UiTextSpawmControl::CallTextEff(eng::Vec3 _pos, int gold) {
  eng::Engine& e = engine();
  eng::PrefStore& s = e.prefs();
  // 1. the score text, which pays the gold when its flight ends
  if (eng::GameObject* root = _UiRoot.get())
    if (eng::GameObject* text = e.addChild(*root, _TextChil))
      if (auto* eff = text->getComponent<effScoreTextControl>()) eff->InitEffScore(_pos, gold);
  // 2-3. experience, in single precision
  const float exp = keys::EXP.get(s) + static_cast<float>(gold);
  keys::EXP.set(s, exp);
  if (EXPbar) EXPbar->setFillAmount(exp / threshold(keys::level.get(s)));
  // 4-5. rocket charge; the sum's float rounding decides the kill that fills it
  if (RocketImg) {
    RocketImg->setFillAmount(static_cast<float>(gold) / 1000.0f + RocketImg->fillAmount());
    if (RocketImg->fillAmount() == 1.0f) {
      if (GunControl::Instance) GunControl::Instance->ChangtoRocket();
      RocketImg->setFillAmount(0);
    }
  }
  // 6. level-up; the bar stays full until the next kill recomputes it
  if (EXPbar && EXPbar->fillAmount() == 1.0f) {
    const int level = keys::level.get(s) + 1;
    keys::level.set(s, level);
    keys::EXP.set(s, 0.0f);
    if (TextLevel) TextLevel->text = std::to_string(level);
    if (FishManage::Instance) FishManage::Instance->ChangeToBonus();
  }
}

}  // namespace reef
