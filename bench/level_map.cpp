// The level map: building the scene "SelectLevel" (the chart, ten islands,
// the route's dots, the map's creation pass over the store), and one frame
// of it while a finger drags the chart (pan, clamp, the selection's pointer
// bookkeeping and the recorded draw list). Times per scene build and per frame.
#include <benchmark/benchmark.h>

#include "bench/BenchArena.h"
#include "game/progression/Data.h"

namespace {

struct Map : bench::ArenaEngine {
  Map() : ArenaEngine(false) {
    for (int n = 1; n <= 6; ++n) reef::Data::SaveData(store, n, true, 1 + n % 3);
    e.loadSceneNow("SelectLevel");
    e.step(1.0f / 60);
  }
};

void BuildMapScene(benchmark::State& state) {
  Map m;
  for (auto _ : state) {
    m.e.loadSceneNow("SelectLevel");
    m.e.step(1.0f / 60);
  }
  state.counters["objects"] = static_cast<double>(m.e.objectCount());
}
BENCHMARK(BuildMapScene)->Unit(benchmark::kMicrosecond);

void DragFrame(benchmark::State& state) {
  Map m;
  m.e.input().queueDown({640, 360});
  m.e.step(1.0f / 60);
  float x = 640, dx = 4;
  for (auto _ : state) {
    // Back and forth across the screen, so the clamp holds some frames and not others.
    if (x < 100 || x > 1180) dx = -dx;
    x += dx;
    m.e.input().queueMove({x, 360});
    m.e.step(1.0f / 60);
    m.e.render();
  }
}
BENCHMARK(DragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
