/*
 * Shows one hint panel at a time: show switches the panels and records the index, and both taps
 * and the settings panel go through it. The stored flag decides at the start whether the sequence
 * runs.
 */
#include "game/arena/FirstRunHints.h"

#include "engine/core/Engine.h"
#include "game/persistence/PrefKeys.h"

namespace reef {

void FirstRunHints::show(int index) {
  for (std::size_t i = 0; i < hints.size(); ++i)
    if (eng::GameObject* h = hints[i].get()) h->setActive(static_cast<int>(i) == index);
  // An index outside the list hides every panel and is recorded as -1, so show(0) on an empty list
  // leaves nothing for a tap to dismiss.
  _current = index >= 0 && index < static_cast<int>(hints.size()) ? index : -1;
  m_shownFrame = engine().time().frameCount;
}

void FirstRunHints::update() {
  if (_current >= 0 && engine().input().pointerPressed() && engine().time().frameCount != m_shownFrame) Next();
}

void FirstRunHints::onStart() {
  // Any stored value other than 0 means they have been seen.
  show(keys::HintsShown.get(engine().prefs()) == 0 ? 0 : -1);
}

void FirstRunHints::Next() {
  if (_current < 0) return;
  const int next = _current + 1;
  if (next >= static_cast<int>(hints.size())) {
    show(-1);
    // Written only after the last hint, so a sequence left halfway starts again from the first
    // next time.
    keys::HintsShown.set(engine().prefs(), 1);
    return;
  }
  show(next);
}

void FirstRunHints::ShowHints() {
  keys::HintsShown.set(engine().prefs(), 0);
  show(0);
}

}  // namespace reef
