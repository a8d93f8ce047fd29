// Neighbours on a shared machine, made on purpose: N threads (default 4)
// reading and writing at random over 256 MiB each, which keeps the shared
// cache and the memory bus busy until the program is killed. scripts/bench
// runs the sweep beside it, so that the figure of a busy host can be taken
// when wanted instead of waited for.
//
//   reef_memory_load [THREADS]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {
constexpr std::size_t kWords = (256u << 20) / sizeof(std::uint64_t);

[[noreturn]] void churn(std::uint64_t seed) {
  std::vector<std::uint64_t> words(kWords, 1);
  std::uint64_t x = seed * 0x9E3779B97F4A7C15ull | 1, sum = 0;
  for (;;) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    sum += words[x % kWords]++;
    if (sum == 42) std::puts("");  // keeps the loop from being optimised away
  }
}
}  // namespace

int main(int argc, char** argv) {
  int threads = 4;
  if (argc > 1) {
    char* end = nullptr;
    const long n = std::strtol(argv[1], &end, 10);
    if (!end || *end != '\0' || n < 1 || n > 256) {
      std::fprintf(stderr, "reef_memory_load: THREADS must be a whole number from 1 to 256, not '%s'\n", argv[1]);
      return 2;
    }
    threads = static_cast<int>(n);
  }
  std::vector<std::thread> pool;
  for (int i = 0; i < threads; ++i) pool.emplace_back(churn, static_cast<std::uint64_t>(i + 1));
  for (auto& t : pool) t.join();
}
