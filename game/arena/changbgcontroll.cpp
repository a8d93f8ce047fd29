/*
 * Raises the image's fill from 0 each frame, and on reaching 1 hands the picture to _bg and
 * deactivates its own object, which ends the updates.
 */
#include "game/arena/changbgcontroll.h"

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Ui.h"
#include "game/persistence/PrefKeys.h"
#include "game/persistence/Saturating.h"

namespace reef {

int changbgcontroll::index() const {
  const int level = keys::level.getOr(engine().prefs(), keys::kLevelDefaultForBackground);
  // Level 6 gives 7 % 4 = 3; a negative remainder is lifted, so level -3 gives -2 + 4 = 2.
  const int n = sat::add(level, 1) % 4;
  return n < 0 ? n + 4 : n;
}

void changbgcontroll::onEnable() {
  _img = gameObject().getComponent<eng::UiImage>();
  if (!_img) return;
  const std::size_t i = static_cast<std::size_t>(index());
  // An index past the list leaves the picture unchanged.
  if (i < _psr.size()) _img->sprite = _psr[i];
  _img->setFillAmount(0);
}

void changbgcontroll::update() {
  if (!_img) return;
  _img->setFillAmount(_img->fillAmount() + engine().time().smoothDeltaTime / 4.1f);
  if (_img->fillAmount() == 1.0f) {
    const std::size_t i = static_cast<std::size_t>(index());
    if (_bg && i < _psr.size()) _bg->sprite = _psr[i];
    gameObject().setActive(false);
  }
}

}  // namespace reef
