#pragma once
#include "game/fish/BonusRowSpawner.h"

namespace reef {

/// Rows up to index rows / 2 from one side, the rest from the other.
class Bonus3Control final : public eng::Behaviour<Bonus3Control, BonusRowSpawner> {
public:
  float sigma(int row, int rows) const override {
    (void)row;
    (void)rows;
    return row <= rows / 2 ? 1.0f : -1.0f;
  }
};

}  // namespace reef
