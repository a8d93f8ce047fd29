// Start-up cost of the game's sounds: synthesising every effect and the four
// music loops (about two minutes of audio at 22050 Hz).
#include <benchmark/benchmark.h>

#include "content/SoundBank.h"

namespace {

void BM_MakeSoundSet(benchmark::State& state) {
  std::size_t samples = 0;
  for (auto _ : state) {
    reef::SoundSet set = reef::makeSoundSet();
    samples = 0;
    for (const auto& c : set.clips) samples += c.samples.size();
    benchmark::DoNotOptimize(set);
  }
  state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_MakeSoundSet)->Unit(benchmark::kMillisecond);

}  // namespace
