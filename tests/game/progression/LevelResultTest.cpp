// Recording a level result: the finished flag always follows the last result,
// the best star count only ever rises.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"
#include "game/progression/Data.h"

namespace {

struct Result {
  bool finished;
  int stars;
};

struct SaveDataCase {
  const char* name;
  std::vector<Result> results;  // recorded for level 3, in this order
  int finishedAfter;            // stored int under "isFinished3"
  int starsAfter;               // stored int under "startsCount3"
};

void PrintTo(const SaveDataCase& c, std::ostream* os) { *os << c.name; }

class SaveDataTest : public ::testing::TestWithParam<SaveDataCase> {};

TEST_P(SaveDataTest, KeepsTheBestStarsAndTheLastFinishedFlag) {
  const SaveDataCase& c = GetParam();
  eng::MemoryPrefStore store;
  // All results go into one store, so each call meets what the previous one left: 2, 1 and then 3
  // stars must end at 3.
  for (const Result& r : c.results) reef::Data::SaveData(store, 3, r.finished, r.stars);
  // The fallback of -1 tells a missing key from a stored 0, which the row that records {false, 0}
  // into an empty store depends on.
  EXPECT_EQ(store.getInt("isFinished3", -1), c.finishedAfter);
  EXPECT_EQ(store.getInt("startsCount3", -1), c.starsAfter);
  // Neither a longer key nor the bare prefix may appear beside the level's own two entries.
  EXPECT_FALSE(store.hasKey("isFinished30"));
  EXPECT_FALSE(store.hasKey("startsCount"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveDataTest,
    ::testing::Values(SaveDataCase{"first result", {{true, 2}}, 1, 2},
                      SaveDataCase{"fewer stars keep the best", {{true, 2}, {true, 1}}, 1, 2},
                      SaveDataCase{"more stars raise it", {{true, 2}, {true, 1}, {true, 3}}, 1, 3},
                      SaveDataCase{"not finished clears the flag only", {{true, 2}, {false, 0}}, 0, 2},
                      SaveDataCase{"zero stars on an empty store are stored", {{false, 0}}, 0, 0}),
    [](const auto& info) {
      std::string n = info.param.name;
      // Test names may hold only letters, digits and underscores, so "first result" becomes
      // "first_result". The cast is needed because isalnum is undefined for a negative char.
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(SaveData, LevelsAreKeyedByTheirNumberWithoutSeparator) {
  eng::MemoryPrefStore store;
  // Level 12 goes first: if the later write for level 1 reached its keys, 3 stars would replace
  // the 1 expected below.
  reef::Data::SaveData(store, 12, true, 1);
  reef::Data::SaveData(store, 1, true, 3);
  EXPECT_EQ(store.getInt("startsCount12", -1), 1);
  EXPECT_EQ(store.getInt("startsCount1", -1), 3);
  EXPECT_EQ(store.getInt("isFinished12", -1), 1);
}

}  // namespace
