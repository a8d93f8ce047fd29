#pragma once
// The one place that knows the sound group names. Effect cues play only while
// sound is on, music only while music is on. Its object survives scene loads.
#include "engine/core/GameObject.h"

namespace reef {

class AudioControl final : public eng::Behaviour<AudioControl> {
public:
  static bool _isSound;
  static bool _isMusic;
  static AudioControl* Instance;
  static int _indexMusic;

  void onCreate() override;
  void onDestroy() override;

  void shoot() { cue("shot"); }
  void clickButton() { cue("button"); }
  void nguyentu() { cue("nguyentu"); }
  void boom() { cue("bom"); }
  void coin() { cue("coin"); }
  /// Picks one of the four music groups at random and plays it.
  void openbg();
  /// Stops the current music group.
  void Offbg();
  /// True while the current music group is playing.
  bool musicPlaying() const;

private:
  void cue(const char* group);
};

}  // namespace reef
