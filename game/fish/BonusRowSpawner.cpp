/*
 * Activation measures the screen and starts a coroutine that draws a side once, then places the
 * leaders row by row, with sigma deciding which rows are mirrored.
 */
#include "game/fish/BonusRowSpawner.h"

#include "engine/core/Engine.h"
#include "game/fish/FishFollowLeaderBonusControl.h"

namespace reef {

void BonusRowSpawner::onEnable() {
  limitWith = static_cast<float>(engine().screen().width / 200);
  startCoroutine(spawm());
}

BonusRowSpawner::Row BonusRowSpawner::rowFor(int i, int s) const {
  const float sg = sigma(i, static_cast<int>(_prefab.size()));
  // A row without a listed distance starts with no extra gap.
  const float d = static_cast<std::size_t>(i) < _distance.size() ? _distance[static_cast<std::size_t>(i)] : 0.0f;
  const float y = static_cast<float>(i) - 2.1f;
  // With limitWith 9, d 0 and s 0, sg 1 gives x = -10 and heading 0, while sg -1 gives x = 10 and
  // heading 180.
  if (s == 0) return {{(-1 - limitWith - d) * sg, y, 0}, 90 - 90 * sg};
  return {{(limitWith + 1 + d) * sg, y, 0}, 90 * sg + 90};
}

eng::Task BonusRowSpawner::spawm() {
  eng::Engine& e = engine();
  const int s = e.random().range(0, 2);
  for (int i = 0; i < static_cast<int>(_prefab.size()); ++i) {
    const Row r = rowFor(i, s);
    if (eng::GameObject* leader = e.instantiate(_prefab[static_cast<std::size_t>(i)], r.position, r.heading))
      if (auto* l = leader->getComponent<FishFollowLeaderBonusControl>()) l->FollowStart();
    co_await eng::seconds(0.5);
  }
}

}  // namespace reef
