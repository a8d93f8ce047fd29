/*
 * One random draw per activation sends every column from the same edge, and each pilot is told
 * that direction along with its x.
 */
#include "game/fish/Bonus4Control.h"

#include "engine/core/Engine.h"
#include "game/fish/FishSwimBonus4.h"

namespace reef {

void Bonus4Control::onEnable() {
  eng::Engine& e = engine();
  // Integer division drops the remainder: height 1080 gives 5, so columns start at y = 7.5 or
  // -7.5.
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
