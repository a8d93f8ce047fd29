/*
 * Keeps AudioControl's two static flags, the preference store and the toggle icons in step. Stored
 * values are copied into the flags on creation; a toggle flips its flag, stores it as 1 or 0 and
 * only then makes a sound. The icons follow the flags on each update, so the toggles need not
 * touch them.
 */
#include "game/scenes/SoundSettings.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "game/persistence/PrefKeys.h"
#include "game/sound/AudioControl.h"

namespace reef {

void SoundSettings::applyStored(const eng::PrefStore& store) {
  AudioControl::_isSound = keys::SoundOn.get(store) != 0;
  AudioControl::_isMusic = keys::MusicOn.get(store) != 0;
}

void SoundSettings::onCreate() {
  if (engine().hasPrefs()) applyStored(engine().prefs());
}

void SoundSettings::update() {
  if (soundIcon) soundIcon->sprite = AudioControl::_isSound ? "ui_sound_on" : "ui_sound_off";
  if (musicIcon) musicIcon->sprite = AudioControl::_isMusic ? "ui_music_on" : "ui_music_off";
}

void SoundSettings::SoundToggle() {
  AudioControl::_isSound = !AudioControl::_isSound;
  keys::SoundOn.set(engine().prefs(), AudioControl::_isSound ? 1 : 0);
  // The click of a toggle that has just turned sound on is heard; off is silent.
  if (AudioControl::Instance) AudioControl::Instance->clickButton();
}

void SoundSettings::MusicToggle() {
  AudioControl::_isMusic = !AudioControl::_isMusic;
  keys::MusicOn.set(engine().prefs(), AudioControl::_isMusic ? 1 : 0);
  if (AudioControl* ac = AudioControl::Instance) {
    // The flag is already flipped here, which matters because openbg returns at once while music
    // is off.
    if (AudioControl::_isMusic) ac->openbg();
    else ac->Offbg();
    ac->clickButton();
  }
}

void SoundSettings::onApplicationPause(bool paused) {
  AudioControl* ac = AudioControl::Instance;
  if (!ac) return;
  // Only playback stops; _isMusic keeps the player's choice, and openbg checks it on return.
  if (paused) ac->Offbg();
  else if (_resumeMusicOnReturn && !ac->musicPlaying()) ac->openbg();
}

}  // namespace reef
