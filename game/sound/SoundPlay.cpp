/*
 * PlaySound needs onStart first, which sets the flag and finds a source if none was assigned.
 */
#include "game/sound/SoundPlay.h"

namespace reef {

void SoundPlay::onStart() {
  if (!audioSource) audioSource = gameObject().getRef<eng::AudioSource>();
  sound = true;
}

void SoundPlay::PlaySound() {
  if (sound && audioSource) audioSource->playOneShot(soundplay);
}

}  // namespace reef
