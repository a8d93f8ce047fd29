#pragma once
// The player's sound and music switches: read from the store when a scene
// opens, flipped by the two toggle buttons (stored at once, so they hold
// after a restart), shown by the toggles' icons. Music off stops the track at
// once; music on starts one. Going to the background silences the music; a
// menu starts it again on return (a paused arena waits for its resume).
#include "engine/core/GameObject.h"
#include "engine/render/Ui.h"

namespace eng {
class PrefStore;
}

namespace reef {

class SoundSettings final : public eng::Behaviour<SoundSettings> {
public:
  /// The toggles' icons (optional): "ui_sound_on"/"ui_sound_off", "ui_music_on"/"ui_music_off".
  eng::Ref<eng::UiImage> soundIcon;
  eng::Ref<eng::UiImage> musicIcon;
  /// True in scenes that pause themselves in the background (the arena):
  /// there the music waits for the player to resume.
  bool _resumeMusicOnReturn = true;

  void onCreate() override;
  void update() override;
  void onApplicationPause(bool paused) override;
  void remap(const eng::CloneMap& m) override {
    soundIcon = m.map(soundIcon);
    musicIcon = m.map(musicIcon);
  }

  void SoundToggle();
  void MusicToggle();

  /// Sets the sound controller's switches from the store (absent means on;
  /// any stored value other than 0 counts as on).
  static void applyStored(const eng::PrefStore& store);
};

}  // namespace reef
