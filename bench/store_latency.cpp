// A committed store write as the frame thread sees it: every write is timed on
// its own, and the run reports the median, the 99th percentile and the worst
// single write (microseconds), over enough writes for the write-ahead log to
// fill and be checkpointed many times. The keys and values are the game's
// kind of traffic: the gold of a kill, the experience, now and then a string;
// eight writes to a short frame (2 ms), then the rest of the frame is idle, as
// in play. The machine's own noise is measured in the same run: the worst of
// timing a fixed 20 us of arithmetic in each frame's idle part
// ("noise_worst_us"), which no store can beat.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "bench/ScratchStore.h"
#include "engine/prefs/sqlite/SqlitePrefStore.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWritesPerFrame = 8;
constexpr auto kFrame = std::chrono::microseconds(2000);

double microseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

// The idle rest of a frame; returns the time a fixed piece of work took in it.
double restOfFrame(std::chrono::steady_clock::time_point frameStart) {
  const auto t0 = std::chrono::steady_clock::now();
  volatile double x = 1;
  for (auto until = t0 + std::chrono::microseconds(20); std::chrono::steady_clock::now() < until;) x = x * 1.0000001;
  const double took = microseconds(std::chrono::steady_clock::now() - t0);
  std::this_thread::sleep_until(frameStart + kFrame);
  return took;
}

void report(benchmark::State& state, std::vector<double>& us) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  auto at = [&us](double q) { return us[std::min(us.size() - 1, static_cast<std::size_t>(q * static_cast<double>(us.size())))]; };
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["worst_us"] = us.back();
  state.counters["over_1ms"] = static_cast<double>(us.end() - std::upper_bound(us.begin(), us.end(), 1000.0));
  state.counters["writes"] = static_cast<double>(us.size());
}

// One set per iteration, as a kill's gold is set in its frame.
void BM_FrameThreadWrite(benchmark::State& state) {
  eng::Log::setQuiet(true);
  bench::ScratchStore s("store-latency");
  std::vector<double> us;
  us.reserve(static_cast<std::size_t>(state.max_iterations));
  char date[64];
  int i = 0;
  double noise = 0;
  auto frameStart = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (i % kWritesPerFrame == 0 && i > 0) {
      state.PauseTiming();
      noise = std::max(noise, restOfFrame(frameStart));
      frameStart = std::chrono::steady_clock::now();
      state.ResumeTiming();
    }
    const auto t0 = std::chrono::steady_clock::now();
    switch (i % 8) {
      case 7:
        std::snprintf(date, sizeof date, "Tue 05 Mar 3:07 PM %d", i);
        s.store->setString("LastDate", date);
        break;
      case 3: s.store->setFloat("exp", static_cast<float>(i) * 0.5f); break;
      default: s.store->setInt("gold", i); break;
    }
    const auto t1 = std::chrono::steady_clock::now();
    us.push_back(microseconds(t1 - t0));
    ++i;
  }
  report(state, us);
  state.counters["noise_worst_us"] = noise;
}
BENCHMARK(BM_FrameThreadWrite)->Iterations(12000)->Unit(benchmark::kMicrosecond);

// A level-up: level and experience in one batch.
void BM_FrameThreadBatch(benchmark::State& state) {
  eng::Log::setQuiet(true);
  bench::ScratchStore s("store-latency");
  std::vector<double> us;
  us.reserve(static_cast<std::size_t>(state.max_iterations));
  int i = 0;
  double noise = 0;
  auto frameStart = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (i % 2 == 0 && i > 0) {
      state.PauseTiming();
      noise = std::max(noise, restOfFrame(frameStart));
      frameStart = std::chrono::steady_clock::now();
      state.ResumeTiming();
    }
    const auto t0 = std::chrono::steady_clock::now();
    {
      eng::PrefBatch batch(*s.store);
      s.store->setInt("level", i);
      s.store->setFloat("exp", 0.0f);
    }
    const auto t1 = std::chrono::steady_clock::now();
    us.push_back(microseconds(t1 - t0));
    ++i;
  }
  report(state, us);
  state.counters["noise_worst_us"] = noise;
}
// Two level-ups a frame.
BENCHMARK(BM_FrameThreadBatch)->Iterations(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
