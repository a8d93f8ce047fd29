// The registry's list: insertion order, first-listing removal, draining from
// the front, and the squeezing out of removed entries.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "game/fish/RegistryList.h"

using reef::RegistryList;
using reef::TransformList;

namespace {
eng::ObjectHandle fish(std::uint32_t index, std::uint32_t generation = 1) {
  return eng::ObjectHandle(nullptr, eng::ObjectId{index, generation});
}
}  // namespace

TEST(RegistryList, KeepsOrderThroughRemovalsAndSqueezes) {
  RegistryList l;
  TransformList expect;
  for (std::uint32_t i = 0; i < 200; ++i) {
    l.push_back(fish(i));
    expect.push_back(fish(i));
  }
  // Remove every entry but each fifth one, from the middle outwards, so that
  // the removed entries outnumber the rest and get squeezed out on the way.
  for (std::uint32_t i = 100; i < 200; ++i)
    if (i % 5) reef::removeFrom(l, fish(i));
  for (std::uint32_t i = 100; i-- > 0;)
    if (i % 5) reef::removeFrom(l, fish(i));
  std::erase_if(expect, [](const eng::ObjectHandle& h) { return h.id().index % 5 != 0; });
  EXPECT_EQ(l, expect);
  EXPECT_EQ(l.size(), 40u);
  for (std::uint32_t i = 0; i < 200; ++i) EXPECT_EQ(reef::listContains(l, fish(i)), i % 5 == 0) << i;
  // Appending after a squeeze still lands at the end.
  l.push_back(fish(7));
  expect.push_back(fish(7));
  EXPECT_EQ(l.entries(), expect);
  EXPECT_EQ(l.takeFront(), fish(0));
}

TEST(RegistryList, RemovingWhatIsNotListedChangesNothing) {
  RegistryList l;
  l.push_back(fish(1));
  l.push_back(fish(2));
  struct Case {
    const char* what;
    eng::ObjectHandle h;
  } cases[] = {
      {"never listed", fish(3)},
      {"same slot, other generation", fish(1, 2)},
      {"empty handle", eng::ObjectHandle()},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(l.remove(c.h)) << c.what;
    EXPECT_EQ(l, (TransformList{fish(1), fish(2)})) << c.what;
  }
  EXPECT_TRUE(l.remove(fish(1)));
  EXPECT_FALSE(l.remove(fish(1))) << "already removed";
  EXPECT_EQ(l, (TransformList{fish(2)}));
}

TEST(RegistryList, AHandleListedTwiceLeavesItsEarliestPlaceFirst) {
  RegistryList l;
  for (std::uint32_t i : {1u, 2u, 1u, 3u}) l.push_back(fish(i));
  l.remove(fish(1));
  EXPECT_EQ(l, (TransformList{fish(2), fish(1), fish(3)}));
  EXPECT_TRUE(l.contains(fish(1)));
  l.remove(fish(1));
  EXPECT_FALSE(l.contains(fish(1)));
  EXPECT_EQ(l, (TransformList{fish(2), fish(3)}));
}

TEST(RegistryList, DrainingFromTheFrontEmptiesItInOrder) {
  RegistryList l;
  for (std::uint32_t i = 0; i < 1000; ++i) l.push_back(fish(i));
  for (std::uint32_t i = 0; i < 1000; ++i) {
    ASSERT_EQ(l.size(), 1000u - i);
    ASSERT_EQ(l.takeFront(), fish(i));
    ASSERT_FALSE(l.contains(fish(i)));
  }
  EXPECT_TRUE(l.empty());
  EXPECT_EQ(l.begin(), l.end());
  l.push_back(fish(5));
  EXPECT_EQ(l, (TransformList{fish(5)})) << "usable again once emptied";
}

// Random appends (with repeats), removals and front takes, checked after every
// step against a plain vector that removes the first occurrence. The handles
// share indices across generations (a slot reused while its old handle is
// still listed), and a few have indices far beyond any table of objects.
TEST(RegistryList, BehavesAsAnOrderedVector) {
  std::mt19937 rng(12345);
  RegistryList l;
  TransformList model;
  const auto handle = [](std::uint32_t n) {
    if (n == 300) return eng::ObjectHandle();
    if (n >= 290) return fish(UINT32_MAX - 1 - (n % 3), 1 + n % 2);
    return fish(n % 97, 1 + n / 97);
  };
  for (int step = 0; step < 20000; ++step) {
    const eng::ObjectHandle h = handle(std::uniform_int_distribution<std::uint32_t>(0, 300)(rng));
    const int op = std::uniform_int_distribution<int>(0, 9)(rng);
    if (op < 5) {
      l.push_back(h);
      model.push_back(h);
    } else if (op < 9) {
      const bool listed = reef::listContains(model, h);
      ASSERT_EQ(l.remove(h), listed) << step;
      reef::removeFrom(model, h);
    } else if (!model.empty()) {
      ASSERT_EQ(l.takeFront(), model.front()) << step;
      model.erase(model.begin());
    }
    if (step % 4999 == 4998) {
      l.clear();
      model.clear();
    }
    ASSERT_EQ(l.size(), model.size()) << step;
    ASSERT_EQ(l.contains(h), reef::listContains(model, h)) << step;
    if (step % 97 == 0) {
      ASSERT_EQ(l.entries(), model) << step;
    }
  }
  EXPECT_EQ(l.entries(), model);
}
