#pragma once
// The player's comforts around the rules: the sound and music toggles, the
// arena's pause button and panel, and the first-run hints.
#include "content/UiBuilder.h"

namespace reef {

class SoundSettings;
class PauseControl;
class FirstRunHints;

/// The two toggles `SoundToggle` (at `at`) and `MusicToggle` (one `step`
/// further) under parent, their icons kept in step with the switches by settings.
void buildSoundToggles(UiBuilder& ui, eng::GameObject& parent, SoundSettings& settings, eng::Vec2 at, eng::Vec2 step,
                       int order);

/// The arena's pause button `Pause` (top right) and its hidden panel
/// "PausePanel" with `Resume`, `Home`, the toggles and `ShowHints`; a
/// backdrop keeps every other press off the sea and the buttons while it is open.
void buildPauseUi(UiBuilder& ui, eng::GameObject& canvas, PauseControl& pause, SoundSettings& settings,
                  FirstRunHints& hints);

/// The four first-run hints ("Hint1" .. "Hint4", hidden), handed to hints in
/// order; each points at what it explains and goes at the next tap.
void buildFirstRunHints(UiBuilder& ui, eng::GameObject& canvas, FirstRunHints& hints);

}  // namespace reef
