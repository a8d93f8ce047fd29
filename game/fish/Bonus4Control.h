#pragma once
// The column formation of the bonus stage: lays all its columns
// (FishSwimBonus4 pilots) at once when activated, from the bottom or the top.
#include <vector>

#include "engine/core/GameObject.h"

namespace reef {

class Bonus4Control final : public eng::Behaviour<Bonus4Control> {
public:
  std::vector<eng::ObjectHandle> _prefab;
  float limitHieght = 0;
  void onEnable() override;
};

}  // namespace reef
