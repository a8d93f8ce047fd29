// One frame of the arena (update, physics, visibility and the draw list) with
// 200 swimming fish, 20 open nets and 50 score texts in flight; the normal
// stage's own traffic; and the growth with the number of fish. Times are per
// frame, in microseconds.
#include <benchmark/benchmark.h>

#include "bench/BenchArena.h"

#include <memory>
#include <string>
#include <vector>

#include "content/FishRoster.h"
#include "content/Game.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/core/Log.h"
#include "game/arena/BulletControl.h"
#include "game/arena/WebControl.h"
#include "game/arena/FishControl.h"
#include "game/fish/Swim.h"
#include "game/arena/GunControl.h"
#include "game/arena/UiTextSpawmControl.h"

namespace {
// The arena on a headless engine with the draw list recorded (no pixels).
struct Arena : bench::ArenaEngine {
  explicit Arena(bool traffic) : ArenaEngine(traffic) {}
  void frame() {
    const bench::Measured measured;
    e.step(1.0f / 60);
    e.render();
  }
  // Fish that stay on screen and alive for the whole measurement.
  // Cloned from one template per kind, as the spawners do.
  void addFish(int n) {
    eng::Random& rnd = e.random();
    std::vector<eng::ObjectHandle> kinds;
    for (int k = 1; k <= 12; ++k)
      kinds.push_back(reef::makeFishTemplate(e, k, "Fish" + std::to_string(k) + "FreeSign").handle());
    for (int i = 0; i < n; ++i) {
      eng::GameObject* f = e.instantiate(kinds[static_cast<std::size_t>(i % 12)], {rnd.range(-6.0f, 6.0f), rnd.range(-3.0f, 3.0f), 0},
                                         static_cast<float>(rnd.range(0, 360)));
      if (auto* s = f->getComponent<reef::Swim>()) s->Speed = 0.01f;
      f->getComponent<reef::FishControl>()->_hp = 1 << 30;
    }
  }
};

void ArenaFrame(benchmark::State& state) {
  Arena a(false);
  eng::Engine& e = a.e;
  a.addFish(static_cast<int>(state.range(0)));
  eng::Random& rnd = e.random();
  auto* gun = reef::GunControl::Instance;
  auto* bullet = gun->Bullet.get()->getComponent<reef::BulletControl>();
  for (int i = 0; i < 20; ++i)
    if (eng::GameObject* n = e.instantiate(bullet->_web, {rnd.range(-5.0f, 5.0f), rnd.range(-3.0f, 3.0f), 0}, 0))
      n->getComponent<reef::WebControl>()->InitWeb(1 + i % 9);
  for (int i = 0; i < 50; ++i) reef::UiTextSpawmControl::Instance->CallTextEff({0, 0, 0}, 5);
  e.step(1.0f / 60);
  // Nets live 0.9 s and score texts 0.8 s: 40 frames stay inside that window.
  for (auto _ : state) a.frame();
}

// The normal stage's own traffic after half a minute of play.
void ArenaTraffic(benchmark::State& state) {
  Arena a(true);
  for (int i = 0; i < 30 * 60; ++i) a.e.step(1.0f / 60);
  for (auto _ : state) a.frame();
  state.counters["fish"] = static_cast<double>(a.e.counters()["registry"]);
}

// How a frame grows with the number of fish on screen.
void FishScale(benchmark::State& state) {
  Arena a(false);
  a.addFish(static_cast<int>(state.range(0)));
  a.frame();
  for (auto _ : state) a.frame();
}
}  // namespace

BENCHMARK(ArenaFrame)->Arg(200)->Iterations(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(ArenaTraffic)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(FishScale)->Arg(100)->Arg(1000)->Arg(5000)->Iterations(30)->Unit(benchmark::kMicrosecond);
