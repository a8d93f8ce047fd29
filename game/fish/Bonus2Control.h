#pragma once
#include "game/fish/BonusRowSpawner.h"

namespace reef {

/// Rows alternate sides, the first from the chosen one.
class Bonus2Control final : public eng::Behaviour<Bonus2Control, BonusRowSpawner> {
public:
  float sigma(int row, int rows) const override {
    (void)row;
    (void)rows;
    return row % 2 == 0 ? 1.0f : -1.0f;
  }
};

}  // namespace reef
