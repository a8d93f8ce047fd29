// Kill all on the arena: every registered fish drained from the registry with
// 10000 damage each (frame:0), and that plus the next frame, which starts the
// deaths' coin bursts and score texts (frame:1). Setting up the fish and
// clearing the remains (the dying fish and their score texts vanish 0.8 s
// later, the coins after 1 s) are not timed. Times per kill-all, in
// milliseconds. KillAllRemains times the other way round: only the 70 frames
// after the kill-all frame, with the slowest of them as "worst_ms".
#include <benchmark/benchmark.h>

#include "bench/BenchArena.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "content/FishRoster.h"
#include "content/Game.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderSystem.h"
#include "game/arena/FishControl.h"
#include "game/arena/FishManage.h"
#include "game/arena/ListDrain.h"
#include "game/fish/Swim.h"

namespace {
// The arena on a headless engine with the spawners stopped and one fish
// template per kind (sharks and squid among them, so the kind lists fill too).
struct Arena : bench::ArenaEngine {
  std::vector<eng::ObjectHandle> kinds;
  Arena() : ArenaEngine(false) {
    for (int k = 1; k <= 12; ++k)
      kinds.push_back(reef::makeFishTemplate(e, k, "Fish" + std::to_string(k) + "FreeSign").handle());
  }
  // n resting fish on screen, registered by the frame that sees them. They are
  // worth nothing, so that the kills never level up (the wave would stay).
  bool placeFish(int n) {
    eng::Random& rnd = e.random();
    for (int i = 0; i < n; ++i) {
      eng::GameObject* f = e.instantiate(kinds[static_cast<std::size_t>(i % 12)],
                                         {rnd.range(-6.0f, 6.0f), rnd.range(-3.0f, 3.0f), 0},
                                         static_cast<float>(rnd.range(0, 360)));
      if (auto* s = f->getComponent<reef::Swim>()) s->Speed = 0;
      auto* fc = f->getComponent<reef::FishControl>();
      fc->_hp = 1;
      fc->_gold = 0;
    }
    e.step(1.0f / 60);
    return reef::FishManage::Instance && reef::FishManage::Instance->_FishMange.size() == static_cast<std::size_t>(n);
  }
};

// The timed work, apart so that a profiler can be pointed at it
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*killAll*').
[[gnu::noinline]] int killAll(eng::Engine& e, eng::ObjectHandle attacker, bool withFrame) {
  const bench::Measured measured;
  const int hit = reef::drainList(reef::FishManage::Instance->_FishMange, attacker);
  if (withFrame) e.step(1.0f / 60);
  return hit;
}

// Arguments: the number of fish, and whether the frame after the drain is timed too.
void KillAll(benchmark::State& state) {
  Arena a;
  const int n = static_cast<int>(state.range(0));
  const bool withFrame = state.range(1) != 0;
  eng::GameObject& attacker = a.e.createTemplate("efBoom");
  for (auto _ : state) {
    state.PauseTiming();
    const bool placed = a.placeFish(n);
    state.ResumeTiming();
    if (!placed) {
      state.SkipWithError("the fish did not all register");
      break;
    }
    const int hit = killAll(a.e, attacker.handle(), withFrame);
    state.PauseTiming();
    if (hit != n) {
      state.SkipWithError("not every fish was hit");
      break;
    }
    for (int i = 0; i < 70; ++i) a.e.step(1.0f / 60);
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(a.e.objectCount());
}

// The frames after a kill-all of n fish: the coins fly, the score texts rise,
// then the dying fish, the texts and the coins are destroyed.
void KillAllRemains(benchmark::State& state) {
  Arena a;
  const int n = static_cast<int>(state.range(0));
  eng::GameObject& attacker = a.e.createTemplate("efBoom");
  double worst = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const bool placed = a.placeFish(n);
    const int hit = placed ? reef::drainList(reef::FishManage::Instance->_FishMange, attacker.handle()) : 0;
    a.e.step(1.0f / 60);
    state.ResumeTiming();
    if (hit != n) {
      state.SkipWithError("not every fish was hit");
      break;
    }
    const bench::Measured measured;
    for (int i = 0; i < 70; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      a.e.step(1.0f / 60);
      worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
  }
  state.counters["worst_ms"] = worst;
  state.counters["objects"] = static_cast<double>(a.e.objectCount());
}
}  // namespace

BENCHMARK(KillAll)->ArgNames({"fish", "frame"})->Args({1000, 1})->Args({1000, 0})->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(KillAll)->ArgNames({"fish", "frame"})->Args({10000, 1})->Args({10000, 0})->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(KillAllRemains)->ArgNames({"fish"})->Arg(1000)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(KillAllRemains)->ArgNames({"fish"})->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);
