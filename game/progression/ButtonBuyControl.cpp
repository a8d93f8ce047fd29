#include "game/progression/ButtonBuyControl.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "game/persistence/PrefKeys.h"
#include "game/persistence/Saturating.h"
#include "game/progression/ItemKeys.h"

namespace reef {

void ButtonBuyControl::Click() {
  const IntKey* item = itemKeyOrLog(_str);
  if (!item) return;  // nothing is bought
  eng::PrefStore& s = engine().prefs();
  if (keys::gold.get(s) < price) {
    if (eng::GameObject* p = popUp.get()) p->setActive(true);
    return;
  }
  {
    // The item and its price are one commit: a kill in between never keeps one without the other.
    eng::PrefBatch batch(s);
    item->add(s, 1);
    keys::gold.set(s, sat::sub(keys::gold.get(s), price));
  }
  if (_txt) _txt->text = std::to_string(keys::gold.get(s));
}

void ButtonBuyControl::remap(const eng::CloneMap& m) {
  popUp = m.map(popUp);
  _txt = m.map(_txt);
}

}  // namespace reef
