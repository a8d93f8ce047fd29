#pragma once
// The game's sounds, synthesised at start-up: five short effects and four
// looping music tracks, all made by our own code (no recordings).
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"

namespace reef {

/// Every clip and group of the game, ready to hand to an audio system.
struct SoundSet {
  std::vector<eng::AudioClip> clips;
  std::vector<std::pair<std::string, eng::SoundGroup>> groups;
};

/// Adds part × gain into a looping buffer from sample `at` on; what runs past the end wraps to the start.
void mixIntoLoop(std::vector<float>& loop, std::size_t at, const std::vector<float>& part, float gain);

/// Synthesises every clip; same output on every call.
SoundSet makeSoundSet();

/// Adds the clips and defines the groups "shot", "button", "nguyentu", "bom", "coin" and "bg1".."bg4".
void registerSounds(eng::AudioSystem& audio);

}  // namespace reef
