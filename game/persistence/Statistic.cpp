/*
 * Gives absent preference keys a starting value; a key already present keeps what it holds, so
 * running this again resets no progress.
 */
#include "game/persistence/Statistic.h"

#include "engine/core/Engine.h"
#include "game/persistence/PrefKeys.h"

namespace reef {

void Statistic::onCreate() { writeFirstUseValues(engine().prefs()); }

void writeFirstUseValues(eng::PrefStore& store) {
  for (const keys::FirstUseValue& f : keys::kFirstUseValues)
    if (!f.key.present(store)) f.key.set(store, f.value);
  store.save();
}

}  // namespace reef
