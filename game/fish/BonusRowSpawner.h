#pragma once
// The row formations of the bonus stage: on activation, one row leader every
// 0.5 s, row i at y = i - 2.1, entering from a side chosen once per
// activation; the three row spawners differ only in which rows switch side.
#include <vector>

#include "engine/core/GameObject.h"

namespace reef {

class BonusRowSpawner : public eng::Component {
public:
  std::vector<eng::ObjectHandle> _prefab;
  std::vector<float> _distance;
  float limitWith = 0;

  void onEnable() override;

  /// +1 keeps the row on the chosen side, -1 sends it from the other side.
  virtual float sigma(int row, int rows) const = 0;
  /// Where row i starts and its heading, for side s (0 left, 1 right).
  struct Row {
    eng::Vec3 position;
    float heading;
  };
  Row rowFor(int i, int s) const;

private:
  eng::Task spawm();
};

}  // namespace reef
