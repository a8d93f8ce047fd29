// The level-up sweep over 10,000 registered fish: the wave appears over all of
// them, so its first frame has every contact (each fish vanishes through
// CollisionWithWave) and the destruction of every fish at the frame's end.
// Placing the fish, removing the wave afterwards and the frames that free the
// swept objects are not timed (the slowest of those is a counter); each sweep
// starts, as in play, with nothing left to free. Times per
// sweep frame, in milliseconds; NoSweep is the same frame without the wave.
#include <benchmark/benchmark.h>

#include "bench/BenchArena.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "content/FishRoster.h"
#include "game/arena/FishControl.h"
#include "game/arena/FishManage.h"
#include "game/fish/Swim.h"

namespace {

struct Arena : bench::ArenaEngine {
  std::vector<eng::ObjectHandle> kinds;
  Arena() : ArenaEngine(false) {
    for (int k = 1; k <= 12; ++k)
      kinds.push_back(reef::makeFishTemplate(e, k, "Fish" + std::to_string(k) + "FreeSign").handle());
  }
  // n resting fish in a band down the middle of the screen, narrower than the
  // wave, registered by the frame that sees them.
  bool placeFish(int n) {
    eng::Random& rnd = e.random();
    for (int i = 0; i < n; ++i) {
      eng::GameObject* f = e.instantiate(kinds[static_cast<std::size_t>(i % 12)],
                                         {rnd.range(-0.5f, 0.5f), rnd.range(-3.0f, 3.0f), 0},
                                         static_cast<float>(rnd.range(0, 360)));
      if (auto* s = f->getComponent<reef::Swim>()) s->Speed = 0;
    }
    e.step(1.0f / 60);
    // The previous sweep's objects are freed over the frames after it (1,024 a
    // frame), as they would be in play long before the next level-up: the
    // timed frame does not free them.
    while (e.objects().awaitingRelease() > 0) e.step(1.0f / 60);
    return reef::FishManage::Instance && reef::FishManage::Instance->_FishMange.size() == static_cast<std::size_t>(n);
  }
};

[[gnu::noinline]] void sweepFrame(eng::Engine& e) {
  const bench::Measured measured;
  e.step(1.0f / 60);
}

void Sweep(benchmark::State& state) {
  Arena a;
  const int n = static_cast<int>(state.range(0));
  const eng::ObjectHandle waveTemplate = reef::FishManage::Instance->wave;
  double slowestRelease = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const bool placed = a.placeFish(n);
    eng::GameObject* wave = a.e.instantiate(waveTemplate, {0, 0, 0}, 0);
    const std::size_t before = a.e.objectCount();
    state.ResumeTiming();
    if (!placed || !wave) {
      state.SkipWithError("the fish did not all register");
      break;
    }
    sweepFrame(a.e);
    state.PauseTiming();
    const std::size_t gone = before - a.e.objectCount();
    if (!reef::FishManage::Instance->_FishMange.empty() || gone != static_cast<std::size_t>(n)) {
      state.SkipWithError("the wave did not sweep every fish in its first frame");
      break;
    }
    a.e.destroy(wave);
    // The frames after, which free the swept objects 1,024 at a time: the
    // slowest of them, for the record (the counter "release_frame_ms").
    while (a.e.objects().awaitingRelease() > 0) {
      const auto t0 = std::chrono::steady_clock::now();
      a.e.step(1.0f / 60);
      slowestRelease = std::max(slowestRelease, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.ResumeTiming();
  }
  state.counters["release_frame_ms"] = slowestRelease;
}

// The same frame over the same resting fish without the wave: what any frame
// with that many fish costs, so the sweep's own share is the difference.
void NoSweep(benchmark::State& state) {
  Arena a;
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    const bool placed = a.placeFish(n);
    state.ResumeTiming();
    if (!placed) {
      state.SkipWithError("the fish did not all register");
      break;
    }
    sweepFrame(a.e);
    state.PauseTiming();
    for (eng::GameObject* g : a.e.objects().all())
      if (g->getComponent<reef::FishControl>()) a.e.destroy(g);
    a.e.step(1.0f / 60);
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(Sweep)->ArgName("fish")->Arg(1000)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(Sweep)->ArgName("fish")->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);
// After the sweeps, so that its heap does not become theirs.
BENCHMARK(NoSweep)->ArgName("fish")->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);
