#include "game/fish/FishTypeSpawmControl.h"

#include "engine/core/Engine.h"
#include "game/fish/FishFlockLeaderControl.h"
#include "game/fish/FishFollowLeaderControl.h"

namespace reef {

void FishTypeSpawmControl::onStart() {
  // The limits are taken once; every cycle waits a frame first, so they are
  // in place before the first fish.
  if (m_limitsSet) return;
  m_limitsSet = true;
  limitHieght = limitFor(engine().screen().height);
  limitWith = limitFor(engine().screen().width);
}

void FishTypeSpawmControl::onEnable() { startCoroutine(spawm(StartWaitTime)); }

eng::Task FishTypeSpawmControl::spawm(float starttime) {
  // Each later cycle starts with a wait of 0, which still lasts a frame: one
  // spawn every countTime plus a frame.
  for (float wait = starttime;; wait = 0) {
    co_await eng::seconds(wait);
    spawnOne();
    co_await eng::seconds(countTime);
  }
}

FishTypeSpawmControl::Entry FishTypeSpawmControl::entryFor(int edge, float along, float W, float H, float D) {
  // Boundaries at exactly minus or plus half the limit count as middle.
  auto band = [](float v, float half) { return v < -half ? 0 : (v > half ? 2 : 1); };
  static const int kHeadings[4][3][2] = {
      {{25, 65}, {-45, 45}, {-65, -25}},       // left
      {{295, 335}, {-135, -35}, {-155, -115}}, // top
      {{25, 65}, {35, 145}, {115, 155}},       // bottom
      {{115, 165}, {135, 235}, {205, 245}},    // right
  };
  Entry e{};
  int b = 1;
  switch (edge) {
    case 0:
      e.position = {-1 - W - D, along, 0};
      b = band(along, H / 2);
      break;
    case 1:
      e.position = {along, H + 1 + D, 0};
      b = band(along, W / 2);
      break;
    case 2:
      e.position = {along, -1 - H - D, 0};
      b = band(along, W / 2);
      break;
    default:
      edge = 3;
      e.position = {W + 1 + D, along, 0};
      b = band(along, H / 2);
      break;
  }
  e.headingLo = kHeadings[edge][b][0];
  e.headingHi = kHeadings[edge][b][1];
  return e;
}

void FishTypeSpawmControl::spawnOne() {
  eng::Engine& en = engine();
  eng::Random& rnd = en.random();
  if (_pre.empty()) return;  // nothing to make: the cycle goes on idle
  const int a = rnd.range(0, static_cast<int>(_pre.size()));
  eng::GameObject* fish = en.instantiate(_pre[static_cast<std::size_t>(a)], {0, 0, 0}, 0);
  if (!fish) return;
  const int edge = rnd.range(0, 4);
  const float W = limitWith, H = limitHieght;
  const float along = (edge == 0 || edge == 3) ? rnd.range(1 - H, H - 1) : rnd.range(1 - W, W - 1);
  const Entry e = entryFor(edge, along, W, H, _distance);
  fish->transform().setPosition(e.position);
  fish->transform().setEulerAngles({0, 0, static_cast<float>(rnd.range(e.headingLo, e.headingHi))});
  if (a == 1) {
    if (auto* l = fish->getComponent<FishFollowLeaderControl>()) l->FollowStart();
  } else if (a == 2) {
    if (auto* l = fish->getComponent<FishFlockLeaderControl>()) l->FlockStart();
  }
}

}  // namespace reef
