// How long one load from memory takes on this host right now: a chase of
// dependent loads through a random cycle of cache lines. The figures that
// walk more memory than the caches hold (the sweep over 10,000 fish, the
// growth to 5,000) follow this more than the code: scripts/bench measures it
// beside the sweep in each run, so its report says what host it ran on.
//
//   reef_memory_latency [MIB...]   (default 4 24 128)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <vector>

namespace {
struct alignas(64) Line {
  std::uint32_t next;
};

// Nanoseconds per load over a random cycle through `mib` MiB of lines, the
// best of three passes (the others include neighbours' bursts).
double chase(std::size_t mib) {
  const std::size_t n = (mib << 20) / sizeof(Line);
  std::vector<std::uint32_t> order(n);
  std::iota(order.begin(), order.end(), 0u);
  std::shuffle(order.begin(), order.end(), std::mt19937_64(1));
  std::vector<Line> lines(n);
  for (std::size_t i = 0; i < n; ++i) lines[order[i]].next = order[(i + 1) % n];
  constexpr std::size_t kSteps = 2'000'000;
  double best = 1e30;
  std::uint32_t at = order[0];
  for (int pass = 0; pass < 3; ++pass) {
    const auto t0 = std::chrono::steady_clock::now();
    for (std::size_t s = 0; s < kSteps; ++s) at = lines[at].next;
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - t0;
    best = std::min(best, took.count() / kSteps);
  }
  if (at == UINT32_MAX) std::puts("");  // keeps the chase from being optimised away
  return best;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::size_t> sizes;
  for (int i = 1; i < argc; ++i) {
    char* end = nullptr;
    const long v = std::strtol(argv[i], &end, 10);
    if (!end || *end != '\0' || v < 1 || v > 4096) {
      std::fprintf(stderr, "reef_memory_latency: each size must be a whole number of MiB from 1 to 4096, not '%s'\n", argv[i]);
      return 2;
    }
    sizes.push_back(static_cast<std::size_t>(v));
  }
  if (sizes.empty()) sizes = {4, 24, 128};
  for (std::size_t mib : sizes) std::printf("%zu MiB: %.1f ns per load\n", mib, chase(mib));
}
