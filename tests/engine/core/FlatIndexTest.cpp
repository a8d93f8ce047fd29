// The flat hash map under the systems' lists and the fish registry: random
// inserts and erasures, keys chosen to collide, against std::unordered_map.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>

#include "engine/core/FlatIndex.h"

namespace {

// Packed handles as the registry makes them: few indices, many generations,
// so that runs form and erasing from the middle of a run must shift entries back.
std::uint64_t packed(std::uint32_t index, std::uint32_t generation) {
  return ((static_cast<std::uint64_t>(index) << 32) | generation) ^ (1ull << 63);
}

}  // namespace

TEST(FlatIndex, AgreesWithAStandardMapThroughRandomInsertsAndErasures) {
  eng::FlatIndex<std::uint64_t, int> index;
  std::unordered_map<std::uint64_t, int> reference;
  std::mt19937 rng(12345);
  for (int step = 0; step < 200000; ++step) {
    const std::uint64_t key = packed(rng() % 64, 1 + rng() % 512);
    const int value = static_cast<int>(rng() % 1000);
    if (rng() % 3 != 0) {
      const bool fresh = reference.emplace(key, value).second;
      ASSERT_EQ(index.insert(key, value), fresh) << "step " << step;
    } else {
      int got = -1;
      const auto it = reference.find(key);
      ASSERT_EQ(index.erase(key, got), it != reference.end()) << "step " << step;
      if (it != reference.end()) {
        EXPECT_EQ(got, it->second);
        reference.erase(it);
      }
    }
    ASSERT_EQ(index.size(), reference.size());
  }
  for (const auto& [key, value] : reference) {
    const int* found = index.find(key);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, value);
  }
  index.clear();
  EXPECT_EQ(index.size(), 0u);
  EXPECT_EQ(index.find(reference.begin()->first), nullptr);
  EXPECT_TRUE(index.insert(reference.begin()->first, 7)) << "a cleared table takes keys again";
}
