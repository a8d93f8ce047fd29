#pragma once
// The game's sounds: five effects and four looping music tracks, rendered at
// build time (tools/soundgen, from assets/sounds/sounds.json) into WAV files
// and a catalogue beside them. Start-up only loads those files.
#include <string>

#include "engine/audio/Audio.h"

namespace reef {

/// The folder of the sound files and their catalogue: $REEF_SOUNDS when set, else the build's folder.
std::string soundDir();

/// Loads every clip of the catalogue in `dir` and defines the groups "shot", "button", "nguyentu",
/// "bom", "coin" and "bg1".."bg4". A missing or unreadable file is logged by name and its clip stays
/// silent; the game goes on. Returns how many clips loaded.
int registerSounds(eng::AudioSystem& audio, const std::string& dir);

/// registerSounds from soundDir(): the one entry the game calls.
void registerSounds(eng::AudioSystem& audio);

}  // namespace reef
