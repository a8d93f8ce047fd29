/*
 * Calls openbg on start unless the group numbered _indexMusic is playing; openbg itself still
 * respects the music switch.
 */
#include "game/sound/ArenaMusic.h"

#include <string>

#include "engine/audio/Audio.h"
#include "game/sound/AudioControl.h"

namespace reef {

void ArenaMusic::onStart() {
  AudioControl* ac = AudioControl::Instance;
  auto* audio = eng::AudioSystem::of(engine());
  if (!ac || !audio) return;
  if (!audio->isGroupPlaying("bg" + std::to_string(AudioControl::_indexMusic))) ac->openbg();
}

}  // namespace reef
