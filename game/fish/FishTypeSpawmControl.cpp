#include "game/fish/FishTypeSpawmControl.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/fish/FishFlockLeaderControl.h"
#include "game/fish/FishFollowLeaderControl.h"
#include "game/fish/Swim.h"

namespace reef {

namespace {
// Beyond the clearance: what a fish swims in the frame it is made.
constexpr float kFirstFrameMargin = 0.1f;
}  // namespace

void FishTypeSpawmControl::onStart() {
  // The limits are taken once; every cycle waits a frame first, so they are
  // in place before the first fish.
  if (m_limitsSet) return;
  m_limitsSet = true;
  limitHieght = limitFor(engine().screen().height);
  limitWith = limitFor(engine().screen().width);
  // A scene sets StartWaitTime after adding the (enabled) component, so the
  // first cycle may have started with another wait: it starts again with the
  // scene's wait, still counted from the activation.
  if (m_cycle && StartWaitTime != m_cycleWait) {
    stopCoroutine(m_cycle);
    const double elapsed = engine().time().time - m_enabledAt;
    m_cycleWait = StartWaitTime;
    m_cycle = startCoroutine(spawm(static_cast<float>(std::max(0.0, static_cast<double>(StartWaitTime) - elapsed))));
  }
}

void FishTypeSpawmControl::onEnable() {
  m_enabledAt = engine().time().time;
  m_cycleWait = StartWaitTime;
  m_cycle = startCoroutine(spawm(StartWaitTime));
}

eng::Vec3 FishTypeSpawmControl::outsideView(eng::Vec3 p, int edge, float r, float halfW, float halfH) {
  const float d = r + kFirstFrameMargin;
  switch (edge) {
    case 0: p.x = std::min(p.x, -halfW - d); break;
    case 1: p.y = std::max(p.y, halfH + d); break;
    case 2: p.y = std::min(p.y, -halfH - d); break;
    default: p.x = std::max(p.x, halfW + d); break;
  }
  return p;
}

void FishTypeSpawmControl::keepOutOfView(eng::GameObject& fish, int edge) {
  // Formation pilots draw nothing; only fish can be seen.
  if (fish.tag() != "fish") return;
  const Swim* swim = fish.getComponent<Swim>();
  const float r = (swim ? swim->BoundCircleRadius : 0.5f) * viewClearance;
  // The real view, as the camera frames it: 100 pixels per world unit around the origin.
  const eng::Screen& sc = engine().screen();
  const float halfW = static_cast<float>(sc.width) / 200.0f, halfH = static_cast<float>(sc.height) / 200.0f;
  eng::Transform& t = fish.transform();
  t.setPosition(outsideView(t.position(), edge, r, halfW, halfH));
}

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
  keepOutOfView(*fish, edge);
  const TransformList* members = nullptr;
  if (a == 1) {
    if (auto* l = fish->getComponent<FishFollowLeaderControl>()) {
      l->FollowStart();
      members = &l->_fish;
    }
  } else if (a == 2) {
    if (auto* l = fish->getComponent<FishFlockLeaderControl>()) {
      l->FlockStart();
      members = &l->_fish;
    }
  }
  if (members)
    for (const eng::ObjectHandle& h : *members)
      if (eng::GameObject* m = h.get()) keepOutOfView(*m, edge);
}

}  // namespace reef
