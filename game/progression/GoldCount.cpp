/*
 * Copies the stored gold into its own object's text, or does nothing without one.
 */
#include "game/progression/GoldCount.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/persistence/PrefKeys.h"

namespace reef {

void GoldCount::update() {
  if (m_label) m_label->text = std::to_string(keys::gold.get(engine().prefs()));
}

}  // namespace reef
