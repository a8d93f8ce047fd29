/*
 * Draws two prizes from the stored play count, shows them every frame, can double them once, and
 * adds them to the balances.
 */
#include "game/progression/Prize.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Ui.h"
#include "game/persistence/PrefKeys.h"
#include "game/persistence/Saturating.h"

namespace reef {

void Prize::onStart() {
  eng::Engine& e = engine();
  // The stored count is untrusted: held where both bounds stay in range.
  const int p = std::clamp(keys::PlayTime.getOr(e.prefs(), keys::kPlayTimeDefaultForPrize), 0, kMaxPlayCount);
  // For p = 3 money is drawn from range(30, 1500) and soul from range(30, 150). At the clamp's
  // top, p = 4294967, the money bound is 2147483500, which still fits an int.
  goldprize = e.random().range(kMoneyLowPerPlay * p, kMoneyHighPerPlay * p);
  soulprize = e.random().range(kSoulLowPerPlay * p, kSoulHighPerPlay * p);
}

void Prize::update() {
  if (eng::UiText* t = goldnumber.get()) t->text = std::to_string(goldprize);
  if (eng::UiText* t = soulnumber.get()) t->text = std::to_string(soulprize);
}

void Prize::remap(const eng::CloneMap& m) {
  goldnumber = m.map(goldnumber);
  soulnumber = m.map(soulnumber);
}

void Prize::Double() {
  if (doubletime) return;
  goldprize = sat::mul(goldprize, 2);
  soulprize = sat::mul(soulprize, 2);
  doubletime = true;
}

void Prize::Save() {
  eng::PrefStore& store = engine().prefs();
  {
    // Both balances in one commit.
    eng::PrefBatch batch(store);
    keys::MONEY.add(store, goldprize);
    keys::SOUL.add(store, soulprize);
  }
  // The inner block has ended by now, so the batch is destroyed before the store is saved.
  store.save();
}

}  // namespace reef
