/*
 * Runs a coroutine that ticks once a second, first counting down, then paying gold if the wallet
 * is low enough.
 */
#include "game/progression/texttimecontrol.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Ui.h"
#include "game/persistence/PrefKeys.h"

namespace reef {

void texttimecontrol::onStart() {
  timequa = kCountdownSeconds;
  if (eng::UiText* own = gameObject().getComponent<eng::UiText>()) _this = own->refAs<eng::UiText>();
  startCoroutine(countdown());
}

void texttimecontrol::remap(const eng::CloneMap& m) {
  _lb = m.map(_lb);
  // Cleared rather than mapped, because onStart() looks up the object's own label.
  _this = {};
}

eng::Task texttimecontrol::countdown() {
  // Stops with the object: deactivation or leaving the scene ends it for good.
  for (;;) {
    co_await eng::seconds(1);
    tick();
  }
}

void texttimecontrol::tick() {
  if (timequa > 0) {
    timequa -= 1;
    if (eng::UiText* own = _this.get()) own->text = std::to_string(static_cast<int>(timequa));
    return;
  }
  eng::PrefStore& store = engine().prefs();
  // Leaves timequa at 0, so the next tick checks the wallet again.
  if (keys::gold.get(store) >= kPaysBelow) return;
  const int gold = keys::gold.add(store, kGoldPerCycle);
  if (eng::UiText* lb = _lb.get()) lb->text = std::to_string(gold);
  // The own label still reads 0 until the next tick writes 59.
  timequa = kCountdownSeconds;
}

}  // namespace reef
