#pragma once
// Plays one clip as a one-shot on an audio source when asked.
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"

namespace reef {

class SoundPlay final : public eng::Behaviour<SoundPlay> {
public:
  std::string soundplay;
  eng::Ref<eng::AudioSource> audioSource;
  bool sound = false;
  void onStart() override;
  void PlaySound();
};

}  // namespace reef
