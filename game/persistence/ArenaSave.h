#pragma once
// The arena's stored counters read as untrusted input: every value the arena
// reads at start-up is brought into its range (and written back, so the
// correction is logged once), and the readers below never hand out a value
// outside it, whatever another writer left in the store.
#include <limits>

#include "engine/prefs/PrefStore.h"

namespace reef::arena {

/// Highest arena level kept; its experience threshold still fits an int.
inline constexpr int kMaxLevel = 1'000'000;
inline constexpr int kMinLevel = 1;
inline constexpr int kMaxGold = std::numeric_limits<int>::max();
inline constexpr int kMaxItems = std::numeric_limits<int>::max();

/// Experience needed to leave level L: L x 500 + 450, held at the int limits.
int thresholdOf(int level);

/// Stored "level" (default 1) within kMinLevel..kMaxLevel.
int level(const eng::PrefStore& s);
/// Stored "gold" (default 200), never below 0.
int gold(const eng::PrefStore& s);
/// Stored "EXP" (default 0): finite, 0 up to the threshold of the stored level.
float exp(const eng::PrefStore& s);

/// Brings every stored arena counter (gold, EXP, level, item counts) into its
/// range, writes the corrected values back in one commit and logs one line per
/// corrected key. Missing keys stay missing. Returns how many keys it corrected.
int repair(eng::PrefStore& s);

}  // namespace reef::arena
