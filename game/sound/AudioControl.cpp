/*
 * Plays sound groups by name, gated by two static flags that hold even without an instance. openbg
 * records its random pick in _indexMusic, from which Offbg and musicPlaying rebuild the same "bg"
 * name. Without an audio system nothing plays and musicPlaying is false.
 */
#include "game/sound/AudioControl.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace reef {

bool AudioControl::_isSound = true;
bool AudioControl::_isMusic = true;
AudioControl* AudioControl::Instance = nullptr;
int AudioControl::_indexMusic = 1;

void AudioControl::onCreate() {
  Instance = this;
  engine().dontDestroyOnLoad(gameObject());
}

void AudioControl::onDestroy() {
  // Another instance may have taken the pointer since, and destroying this one must not clear it.
  if (Instance == this) Instance = nullptr;
}

void AudioControl::cue(const char* group) {
  if (!_isSound) return;
  if (auto* a = eng::AudioSystem::of(engine())) a->playGroup(group, 1.0f);
}

void AudioControl::openbg() {
  if (!_isMusic) return;
  _indexMusic = engine().random().range(1, 5);
  if (auto* a = eng::AudioSystem::of(engine())) a->playGroup("bg" + std::to_string(_indexMusic), 1.0f);
}

bool AudioControl::musicPlaying() const {
  auto* a = eng::AudioSystem::of(engine());
  return a && a->isGroupPlaying("bg" + std::to_string(_indexMusic));
}

void AudioControl::Offbg() {
  if (auto* a = eng::AudioSystem::of(engine())) a->stopGroup("bg" + std::to_string(_indexMusic));
}

}  // namespace reef
