// The SQLite preference store: one committed set, one get, in microseconds.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "bench/ScratchStore.h"
#include "engine/prefs/sqlite/SqlitePrefStore.h"

namespace {

namespace fs = std::filesystem;

// Names "key0" to "key63" for n = 64, built before the timed loops so that no string concatenation
// is measured.
std::vector<std::string> keys(int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back("key" + std::to_string(i));
  return out;
}

void BM_SqliteSetInt(benchmark::State& state) {
  bench::ScratchStore s("prefs-bench");
  const std::vector<std::string> k = keys(64);
  int i = 0;
  for (auto _ : state) {
    // The index wraps at 64 but the value keeps counting: iteration 64 writes 64 to "key0", which
    // got 0 in iteration 0, so no set repeats the value last written to its key.
    s.store->setInt(k[static_cast<std::size_t>(i) % k.size()], i);
    ++i;
  }
}
BENCHMARK(BM_SqliteSetInt)->Unit(benchmark::kMicrosecond);

void BM_SqliteSetString(benchmark::State& state) {
  bench::ScratchStore s("prefs-bench");
  const std::vector<std::string> k = keys(64);
  const std::string value = "Tue 05 Mar 3:07 PM 2019";
  int i = 0;
  for (auto _ : state) {
    // Unlike the int case, from iteration 64 on each key is set to the string it was already
    // given.
    s.store->setString(k[static_cast<std::size_t>(i) % k.size()], value);
    ++i;
  }
}
BENCHMARK(BM_SqliteSetString)->Unit(benchmark::kMicrosecond);

void BM_SqliteGetInt(benchmark::State& state) {
  bench::ScratchStore s("prefs-bench");
  const std::vector<std::string> k = keys(64);
  // Filled before the timed loop, so the gets look up keys that were set; the stored values are 0
  // to 63, so the fallback of -1 stays distinct from them.
  for (std::size_t j = 0; j < k.size(); ++j) s.store->setInt(k[j], static_cast<int>(j));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.store->getInt(k[i % k.size()], -1));
    ++i;
  }
}
BENCHMARK(BM_SqliteGetInt)->Unit(benchmark::kMicrosecond);

void BM_SqliteGetString(benchmark::State& state) {
  bench::ScratchStore s("prefs-bench");
  const std::vector<std::string> k = keys(64);
  for (const std::string& key : k) s.store->setString(key, "Tue 05 Mar 3:07 PM 2019");
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.store->getString(k[i % k.size()], ""));
    ++i;
  }
}
BENCHMARK(BM_SqliteGetString)->Unit(benchmark::kMicrosecond);

void BM_SqliteSave(benchmark::State& state) {
  bench::ScratchStore s("prefs-bench");
  int i = 0;
  for (auto _ : state) {
    // Incrementing first gives each save a new value behind it; the time reported covers the set
    // and the save together.
    s.store->setInt("gold", ++i);
    s.store->save();
  }
}
BENCHMARK(BM_SqliteSave)->Unit(benchmark::kMicrosecond);

}  // namespace
