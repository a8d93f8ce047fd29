#pragma once
// A column of the bonus stage's arch formation (laid by Bonus4Control): the
// column rises from the bottom (or comes down from the top) and folds into an
// arch over the centre.
#include "engine/core/GameObject.h"
#include "game/fish/TransformList.h"

namespace reef {

class Swim;

/// A column pilot: lines up its fish, gives each its swing and removes itself.
class FishSwimBonus4 final : public eng::Behaviour<FishSwimBonus4> {
public:
  Swim* _swim = nullptr;
  TransformList _fish;
  int countFish = 1;
  eng::ObjectHandle _FishPre;
  float Distan = 0.5f;

  /// Builds the column `index` units right of the centre line; direction 0 rises, 1 comes down.
  void StartBonus4(float index, float direction);
  void remap(const eng::CloneMap&) override {
    _swim = nullptr;
    _fish.clear();
  }
};

}  // namespace reef
