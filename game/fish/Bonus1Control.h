#pragma once
#include "game/fish/BonusRowSpawner.h"

namespace reef {

/// Every row from the same side.
class Bonus1Control final : public eng::Behaviour<Bonus1Control, BonusRowSpawner> {
public:
  float sigma(int row, int rows) const override {
    (void)row;
    (void)rows;
    return 1;
  }
};

}  // namespace reef
