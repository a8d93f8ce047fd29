#include "game/progression/CheckTimeControll.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "game/persistence/PrefKeys.h"
#include "game/persistence/Saturating.h"
#include "game/progression/LastSeenText.h"

namespace reef {

void CheckTimeControll::onStart() {
  eng::Engine& e = engine();
  e.dontDestroyOnLoad(gameObject());
  eng::PrefStore& store = e.prefs();
  const eng::LocalDateTime now = e.platform().now();

  // A missing last-seen time reads as now; so does a text that does not read
  // as a last-seen time (it is replaced below).
  const std::string text = keys::datetime.getOr(store, formatLastSeen(now));
  eng::LocalDateTime last = now;
  if (auto parsed = parseLastSeen(text)) {
    last = *parsed;
  } else {
    eng::Log::info("Last-seen time unreadable, counted as now: \"" + text.substr(0, 40) + "\"");
  }
  timeEner = wholeMinutesBetween(last, now);

  // The refill and the new last-seen time are one commit: killed in between,
  // the next start would pay the same minutes again.
  eng::PrefBatch batch(store);
  const int gold = keys::gold.get(store);
  if (gold < kRefillCap && timeEner > 0) {
    int refilled = sat::add(gold, sat::mul(kGoldPerMinute, timeEner));
    if (refilled > kRefillCap) refilled = kRefillCap;
    keys::gold.set(store, refilled);
  }
  keys::datetime.set(store, formatLastSeen(now));
}

void CheckTimeControll::onApplicationPause(bool paused) {
  if (paused) storeNow();
}

void CheckTimeControll::onApplicationQuit() { storeNow(); }

void CheckTimeControll::storeNow() { keys::datetime.set(engine().prefs(), formatLastSeen(engine().platform().now())); }

}  // namespace reef
