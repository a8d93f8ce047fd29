/*
 * Keeps the stored counters in range in two ways: the readers limit a value on each call and leave
 * the store alone, while repair writes the limited value back. The experience limit follows from
 * the level, which is itself limited when read, so exp stays in range even before repair has run.
 */
#include "game/persistence/ArenaSave.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "game/persistence/PrefKeys.h"
#include "game/persistence/Saturating.h"

namespace reef::arena {
namespace {

float expInRange(float v, int lvl) {
  // Infinity becomes 0, not the threshold. NaN has to be caught here because std::min would hand
  // it back unchanged.
  if (!std::isfinite(v) || v < 0) return 0.0f;
  return std::min(v, static_cast<float>(thresholdOf(lvl)));
}

void logCorrection(const char* key, const std::string& was, const std::string& now) {
  eng::Log::error(std::string("Stored ") + key + " " + was + " is out of range; using " + now);
}

std::string floatText(float v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  return std::to_string(v);
}

}  // namespace

// Level 1 gives 950, so a stored experience of 2000 at that level is cut to 950.
int thresholdOf(int lvl) { return sat::add(sat::mul(lvl, 500), 450); }

int level(const eng::PrefStore& s) { return std::clamp(keys::level.get(s), kMinLevel, kMaxLevel); }

int gold(const eng::PrefStore& s) { return std::max(keys::gold.get(s), 0); }

float exp(const eng::PrefStore& s) { return expInRange(keys::EXP.get(s), level(s)); }

int repair(eng::PrefStore& s) {
  eng::PrefBatch batch(s);
  int fixed = 0;
  auto fixInt = [&](const IntKey& k, int lo, int hi) {
    // Only an int of the key's own kind is read; anything else reads the default.
    if (!k.present(s)) return;
    const int v = k.get(s);
    const int good = std::clamp(v, lo, hi);
    if (good == v) return;
    logCorrection(k.name, std::to_string(v), std::to_string(good));
    k.set(s, good);
    ++fixed;
  };
  fixInt(keys::level, kMinLevel, kMaxLevel);
  // The upper limit is the largest int, so only negative values are corrected here and for the
  // items.
  fixInt(keys::gold, 0, kMaxGold);
  for (const IntKey& item : keys::kItemKeys) fixInt(item, 0, kMaxItems);
  if (keys::EXP.present(s)) {
    const float v = keys::EXP.get(s);
    const float good = expInRange(v, level(s));
    // Compared by value: a NaN is never equal to itself, so it is always replaced.
    if (!(good == v)) {
      logCorrection(keys::EXP.name, floatText(v), floatText(good));
      keys::EXP.set(s, good);
      ++fixed;
    }
  }
  return fixed;
}

}  // namespace reef::arena
