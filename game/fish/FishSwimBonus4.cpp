#include "game/fish/FishSwimBonus4.h"

#include "engine/core/Engine.h"
#include "game/fish/FishFollowLeaderBonusControl.h"
#include "game/fish/SchoolFile.h"
#include "game/fish/Swim.h"

namespace reef {

void FishSwimBonus4::StartBonus4(float index, float direction) {
  eng::Engine& e = engine();
  _swim = gameObject().getComponent<Swim>();
  if (_swim) {
    _swim->Speed = index * 3.1415927f / 5.0f;
    _swim->RotateSpeed = 38;
  }
  _fish.clear();
  if (countFish >= 1) {
    const float a = direction == 0 ? 270.0f : 90.0f;
    _fish = layOutFile(e, transform(), _FishPre, countFish, Distan, [this, a](eng::GameObject& f, float dist) {
      if (auto* fc = f.getComponent<FishFollowBonusControl>()) fc->SetTarget(transform(), dist);
      f.addComponent<SwinRotationBonus>().a = a;
    });
    for (auto& h : _fish)
      if (auto* s = h->getComponent<Swim>()) s->RotateSpeed = 38;
  }
  e.destroy(&gameObject());
}

void Bonus4Control::onEnable() {
  eng::Engine& e = engine();
  limitHieght = static_cast<float>(e.screen().height / 200);
  const int s = e.random().range(0, 2);
  for (std::size_t j = 0; j < _prefab.size(); ++j) {
    const float col = static_cast<float>(j) + 2;
    const bool down = s == 1;
    eng::GameObject* p = e.instantiate(_prefab[j], {col, down ? limitHieght + 2.5f : -2.5f - limitHieght, 0},
                                       down ? 270.0f : 90.0f);
    if (p)
      if (auto* pilot = p->getComponent<FishSwimBonus4>()) pilot->StartBonus4(col, down ? 1.0f : 0.0f);
  }
}

}  // namespace reef
