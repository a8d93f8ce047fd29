// Encoding and decoding a float array of 1,000 elements through SaveLevel,
// on the memory store (the record work, not the file store's I/O).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/prefs/PrefStore.h"
#include "game/persistence/SaveLevel.h"

namespace {

// A ramp from -100.0 in steps of 0.37 up to about 269.63 at index 999, so the values include
// negatives and fractions.
std::vector<float> thousandFloats() {
  std::vector<float> v(1000);
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<float>(i) * 0.37f - 100.0f;
  return v;
}

void BM_SetFloatArray1000(benchmark::State& state) {
  eng::MemoryPrefStore store;
  reef::SaveLevel save(store);
  const std::vector<float> values = thousandFloats();
  // The array is built outside the loop and goes under the same key each time.
  for (auto _ : state) benchmark::DoNotOptimize(save.SetFloatArray("k", values));
  // Counts floats, not calls: 10 iterations report 10,000 items.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_SetFloatArray1000)->Unit(benchmark::kMicrosecond);

void BM_GetFloatArray1000(benchmark::State& state) {
  eng::MemoryPrefStore store;
  reef::SaveLevel save(store);
  const std::vector<float> values = thousandFloats();
  // Written once, untimed, so that the loop measures reading alone.
  save.SetFloatArray("k", values);
  for (auto _ : state) {
    // The vector lives for one iteration, so freeing it is timed too.
    std::vector<float> back = save.GetFloatArray("k");
    benchmark::DoNotOptimize(back.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_GetFloatArray1000)->Unit(benchmark::kMicrosecond);

}  // namespace
