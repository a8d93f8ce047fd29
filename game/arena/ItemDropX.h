#pragma once
// Random drops when its object is created: each entry draws 0..99 and drops
// its template when its chance is at least the draw, at a random offset.
#include <vector>

#include "engine/core/GameObject.h"

namespace reef {

/// One thing that may drop.
struct ItemDrop {
  eng::ObjectHandle itemPrefab;
  int dropChance = 20;  // drops when at least the draw 0..99: 20 drops 21 times in 100
};

class ItemDropX final : public eng::Behaviour<ItemDropX> {
public:
  std::vector<ItemDrop> itemDropSetting{ItemDrop{}};
  float randomPosition = 1;  // largest random offset along x and along z
  float dropUpward = 0;      // offset along y

  void onCreate() override;
};

}  // namespace reef
