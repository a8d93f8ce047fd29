/*
 * Resolves label and key once, then reads the count from the store each frame.
 */
#include "game/progression/ItemCountLb.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "game/persistence/PrefKeys.h"
#include "game/progression/ItemKeys.h"

namespace reef {

void ItemCountLb::onStart() {
  _lb = gameObject().getRef<eng::UiText>();
  m_item = itemKeyOrLog(_str);
}

void ItemCountLb::update() {
  if (!_lb) return;
  // A name that is no item key shows 0; the lookup has already logged it.
  _lb->text = std::to_string(m_item ? m_item->get(engine().prefs()) : 0);
}

}  // namespace reef
