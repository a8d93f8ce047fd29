/*
 * Rolls for each entry separately, so one object may drop several things or none.
 */
#include "game/arena/ItemDropX.h"

#include "engine/core/Engine.h"

namespace reef {

void ItemDropX::onCreate() {
  eng::Engine& e = engine();
  eng::Random& rnd = e.random();
  const eng::Vec3 p = transform().position();
  for (const ItemDrop& d : itemDropSetting) {
    const int r = rnd.range(0, 100);
    // A chance of 99 or more therefore drops on every draw, and a negative one on none.
    if (d.dropChance < r) continue;
    const float a = rnd.range(0.0f, randomPosition);
    const float b = rnd.range(0.0f, randomPosition);
    eng::GameObject* prefab = d.itemPrefab.get();
    if (!prefab) continue;  // an empty entry drops nothing
    e.instantiate(d.itemPrefab, {p.x + a, p.y + dropUpward, p.z + b}, prefab->transform().eulerZ());
  }
}

}  // namespace reef
