// How the arena's frame (update, physics, visibility and the draw list, no
// pixels) grows with the number of fish on screen, from 100 to 5000. FishGrowth
// reports the frame in microseconds and "per_fish", the frame divided by
// the number of fish; GrowthRatio times 100 and 5000 fish in turn and reports
// "ratio", the per-fish cost at 5000 over that at 100 (1.0: linear growth).
// scripts/plot-growth draws FishGrowth as docs/frame-growth.png.
#include <benchmark/benchmark.h>

#include "bench/BenchArena.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "content/FishRoster.h"
#include "game/arena/FishControl.h"
#include "game/fish/Swim.h"

namespace {

// The arena with its spawners stopped and n fish that stay on screen and alive:
// they swim slowly (so every body moves every frame) and cannot be killed.
struct Sea : bench::ArenaEngine {
  explicit Sea(int n) : ArenaEngine(false) {
    std::vector<eng::ObjectHandle> kinds;
    for (int k = 1; k <= 12; ++k)
      kinds.push_back(reef::makeFishTemplate(e, k, "Fish" + std::to_string(k) + "FreeSign").handle());
    eng::Random& rnd = e.random();
    for (int i = 0; i < n; ++i) {
      eng::GameObject* f = e.instantiate(kinds[static_cast<std::size_t>(i % 12)],
                                         {rnd.range(-6.0f, 6.0f), rnd.range(-3.0f, 3.0f), 0},
                                         static_cast<float>(rnd.range(0, 360)));
      if (auto* s = f->getComponent<reef::Swim>()) s->Speed = 0.01f;
      f->getComponent<reef::FishControl>()->_hp = 1 << 30;
    }
    for (int i = 0; i < 3; ++i) frame();  // the first frames start and register everything
  }
  void frame() {
    e.step(1.0f / 60);
    e.render();
  }
  // One frame, timed; the timed part is what callgrind counts.
  double timedFrame() {
    const bench::Measured measured;
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  }
};

void FishGrowth(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Sea sea(n);
  for (auto _ : state) {
    const bench::Measured measured;
    sea.frame();
  }
  // Seconds of frame per fish (shown with its unit, e.g. "per_fish=870ns").
  state.counters["per_fish"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Median frames of 100 and of 5000 fish, one sea after the other (the game's
// singletons allow one arena at a time), three times over so that a noisy
// neighbour weighs on both alike.
void GrowthRatio(benchmark::State& state) {
  constexpr int kSmall = 100, kLarge = 5000, kFrames = 31;
  auto medianFrame = [](int n) {
    Sea sea(n);
    std::vector<double> t;
    for (int i = 0; i < kFrames; ++i) t.push_back(sea.timedFrame());
    return median(t);
  };
  double ratio = 0;
  for (auto _ : state) {
    std::vector<double> small, large;
    for (int round = 0; round < 3; ++round) {
      small.push_back(medianFrame(kSmall));
      large.push_back(medianFrame(kLarge));
    }
    ratio = (median(large) / kLarge) / (median(small) / kSmall);
  }
  state.counters["ratio"] = ratio;
}

}  // namespace

BENCHMARK(FishGrowth)->ArgName("fish")->Arg(100)->Arg(250)->Arg(500)->Arg(1000)->Arg(1500)->Arg(2000)->Arg(3000)->Arg(4000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(GrowthRatio)->Iterations(1)->Unit(benchmark::kMillisecond);
