// A player's first kill, played through taps on the real arena from an
// empty store, checked on the dumped state.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/lib/Program.h"
#include "support/PlayScene.h"

using testing_support::PlayWorld;

TEST(FirstKill, TapsOnAFishOfKnownHealthKillItAndPayIntoTheStore) {
  PlayWorld w;
  ASSERT_TRUE(w.store.entries().empty());
  // A fish with 3 health worth 8 gold, resting in the middle of the sea.
  w.placeFish(4, {1.5f, 0.5f, 0}, 3, 8);
  w.step(2);
  for (int i = 0; i < 3; ++i) {
    w.tapAt({1.5f, 0.5f, 0});
    w.seconds(0.3);
  }
  w.seconds(1.5);  // the score text lands and pays
  const auto dump = nlohmann::json::parse(reef::dumpJson(w.engine));
  EXPECT_EQ(dump["scene"], "Play");
  // Three level-1 shots cost 3; the kill paid 8.
  EXPECT_EQ(dump["prefs"]["gold"]["kind"], "int");
  EXPECT_EQ(dump["prefs"]["gold"]["value"], 200 - 3 + 8);
  EXPECT_EQ(dump["prefs"]["EXP"]["kind"], "float");
  EXPECT_FLOAT_EQ(dump["prefs"]["EXP"]["value"].get<float>(), 8.0f);
  EXPECT_FALSE(dump["prefs"].contains("level")) << "no level-up yet, so nothing stored";
  EXPECT_EQ(dump["counters"]["registry"], 0);
}
