/*
 * Refreshes its own copy of the stored money, then the label if there is one.
 */
#include "game/progression/MoneyUpdate.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/persistence/PrefKeys.h"

namespace reef {

void MoneyUpdate::update() {
  gold = keys::MONEY.get(engine().prefs());
  if (Money) Money->text = std::to_string(gold);
}

}  // namespace reef
