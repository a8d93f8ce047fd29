#pragma once
// The column formation of the bonus stage: columns rise from the bottom (or
// come down from the top) and fold into concentric arches over the centre.
#include <vector>

#include "engine/core/GameObject.h"
#include "game/arena/FishManage.h"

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

/// Lays all columns at once when activated.
class Bonus4Control final : public eng::Behaviour<Bonus4Control> {
public:
  std::vector<eng::ObjectHandle> _prefab;
  float limitHieght = 0;
  void onEnable() override;
};

}  // namespace reef
