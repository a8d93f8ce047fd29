#pragma once
// A spawner of the normal stage: while active it creates one fish or
// formation leader just outside a random screen edge every countTime
// seconds, aimed into the screen, and starts the formation.
#include <vector>

#include "engine/core/GameObject.h"

namespace reef {

class FishTypeSpawmControl final : public eng::Behaviour<FishTypeSpawmControl> {
public:
  /// Index 1: school leaders; index 2: flock leaders; any other index: lone fish.
  std::vector<eng::ObjectHandle> _pre;
  float countTime = 3;
  float StartWaitTime = 1;
  float _distance = 1;
  float limitHieght = 0;
  float limitWith = 0;

  void onStart() override;
  void onEnable() override;

  /// Where a fish from edge (0 left, 1 top, 2 bottom, 3 right) enters, and its heading range [lo, hi).
  struct Entry {
    eng::Vec3 position;
    int headingLo, headingHi;
  };
  /// The entry for an along-edge coordinate; limits W, H and distance D as the spawner has them.
  static Entry entryFor(int edge, float along, float W, float H, float D);
  /// Half the visible sea for a screen size in pixels (integer division by 200).
  static float limitFor(int pixels) { return static_cast<float>(pixels / 200); }

private:
  eng::Task spawm(float starttime);
  void spawnOne();
  bool m_limitsSet = false;
};

}  // namespace reef
