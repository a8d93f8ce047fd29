/*
 * Finds the sound folder and hands its catalogue to the audio system; a catalogue that fails to
 * load gives 0 and registers nothing.
 */
#include "content/SoundBank.h"

#include <cstdlib>

#include "engine/audio/SoundCatalog.h"

namespace reef {

std::string soundDir() {
  // An empty variable counts as unset.
  if (const char* env = std::getenv("REEF_SOUNDS"); env && *env) return env;
#ifdef REEF_SOUND_DIR
  return REEF_SOUND_DIR;
#else
  return "sounds";
#endif
}

int registerSounds(eng::AudioSystem& audio, const std::string& dir) {
  eng::SoundCatalog catalog;
  if (!catalog.load(dir + "/catalog.json")) return 0;
  return catalog.registerInto(audio);
}

void registerSounds(eng::AudioSystem& audio) { registerSounds(audio, soundDir()); }

}  // namespace reef
