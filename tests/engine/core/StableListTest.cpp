// The order-keeping list the systems serve their components from.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/StableList.h"

namespace {

// Removal leaves null holes in items() until a compaction, so they are skipped here and the result
// can be compared with a plain vector.
std::vector<int> live(const eng::StableList<int>& l) {
  std::vector<int> out;
  for (int* p : l.items())
    if (p) out.push_back(*p);
  return out;
}

TEST(StableList, KeepsTheOrderOfAdditionThroughRemovalsAndCompaction) {
  std::vector<int> values(500);
  // Each value equals its index, so comparing ints in the model also tells which pointer the list
  // holds.
  for (int i = 0; i < 500; ++i) values[static_cast<std::size_t>(i)] = i;
  eng::StableList<int> list;
  std::vector<int> model;
  eng::Random rnd;
  rnd.setSeed(9);
  for (int step = 0; step < 20000; ++step) {
    int& v = values[static_cast<std::size_t>(rnd.range(0, 500))];
    if (rnd.range(0, 2) == 0) {
      list.add(&v);
      // Adding a present entry changes nothing and keeps its place; one added again after a
      // removal goes to the end.
      if (std::find(model.begin(), model.end(), v) == model.end()) model.push_back(v);
    } else {
      list.remove(&v);
      model.erase(std::remove(model.begin(), model.end(), v), model.end());
    }
    // Compacting now and then leaves long stretches in which the list must work with holes.
    if (step % 997 == 0) list.compact();
    ASSERT_EQ(list.size(), model.size());
  }
  EXPECT_EQ(live(list), model);
  list.compact();
  EXPECT_EQ(list.items().size(), model.size()) << "no holes after compact()";
}

// Entries that keep their own place in the list.
struct Kept {
  int value = 0;
  std::size_t slot = eng::StableList<Kept>::kNotListed;
};
struct KeptSlot {
  static std::size_t& of(Kept* k) { return k->slot; }
};
using KeptList = eng::StableList<Kept, KeptSlot>;

TEST(StableList, EntriesKeepingTheirPlaceBehaveLikeTheIndexedList) {
  std::vector<Kept> kept(500);
  std::vector<int> values(500);
  for (int i = 0; i < 500; ++i) kept[static_cast<std::size_t>(i)].value = values[static_cast<std::size_t>(i)] = i;
  KeptList list;
  eng::StableList<int> indexed;
  eng::Random rnd;
  rnd.setSeed(11);
  for (int step = 0; step < 20000; ++step) {
    const auto i = static_cast<std::size_t>(rnd.range(0, 500));
    if (rnd.range(0, 2) == 0) {
      list.add(&kept[i]);
      indexed.add(&values[i]);
    } else {
      list.remove(&kept[i]);
      indexed.remove(&values[i]);
    }
    if (step % 997 == 0) {
      list.compact();
      indexed.compact();
    }
    ASSERT_EQ(list.size(), indexed.size());
    ASSERT_EQ(list.contains(&kept[i]), indexed.contains(&values[i]));
  }
  std::vector<int> a;
  for (Kept* k : list.items())
    if (k) a.push_back(k->value);
  EXPECT_EQ(a, live(indexed));
}

TEST(StableList, ACopiedOrStalePlaceReadsAsNotListed) {
  KeptList list;
  std::vector<Kept> kept(3);
  for (Kept& k : kept) list.add(&k);
  Kept copy = kept[1];  // a clone carries the original's place
  EXPECT_FALSE(list.contains(&copy));
  list.remove(&copy);  // not listed: nothing happens to the original
  EXPECT_TRUE(list.contains(&kept[1]));
  EXPECT_EQ(list.size(), 3u);
  list.add(&copy);
  EXPECT_EQ(list.size(), 4u);
  EXPECT_EQ(list.items().back(), &copy);
  // Removed, its stale place (now another entry's after a compaction) stays unlisted.
  list.remove(&kept[0]);
  kept[0].slot = 1;
  list.compact();
  EXPECT_FALSE(list.contains(&kept[0]));
  list.add(&kept[0]);
  EXPECT_EQ(list.items().back(), &kept[0]);
  EXPECT_EQ(list.size(), 4u);
}

TEST(StableList, HolesNeverOutgrowTheEntriesWithoutACompactCall) {
  std::vector<int> values(10000);
  eng::StableList<int> list;
  for (int& v : values) list.add(&v);
  for (std::size_t i = 0; i + 1 < values.size(); ++i) list.remove(&values[i]);
  EXPECT_EQ(list.size(), 1u);
  // One entry is live and compact() was not called, so the removals themselves must have cleared
  // the holes.
  EXPECT_LE(list.items().size(), 130u);
  EXPECT_TRUE(list.contains(&values.back()));
}

}  // namespace
