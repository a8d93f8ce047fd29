/*
 * Polls the gold preference on each update, so whoever changes the wallet need not notify this
 * label.
 */
#include "game/arena/GoldText.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Ui.h"
#include "game/persistence/PrefKeys.h"

namespace reef {

void GoldText::onStart() { _lb = gameObject().getComponent<eng::UiText>(); }

void GoldText::update() {
  if (_lb) _lb->text = std::to_string(keys::gold.get(engine().prefs()));
}

}  // namespace reef
