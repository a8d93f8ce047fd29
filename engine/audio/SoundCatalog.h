#pragma once
// The catalogue that sits beside the sound files (catalog.json): the file of
// each clip, and each group's clips, volume, looping and voice limit. It is
// read at start-up and its entries are checked, not trusted:
//   {"clips": {"sfx_shot": "sfx_shot.wav", ...},
//    "groups": {"shot": {"clips": ["sfx_shot"], "volume": 0.55, "loop": false, "voices": 6}, ...}}
#include <map>
#include <string>

#include "engine/audio/Audio.h"

namespace eng {

class SoundCatalog final {
public:
  /// Largest voice limit a group may ask for.
  static constexpr int kMaxVoices = 64;

  /// Reads a catalogue. A bad entry logs an error naming the file and the entry and is left out;
  /// false, with an error logged, when the file cannot be read or is not a catalogue at all.
  bool load(const std::string& path);
  /// Clip name → path of its sound file (under the catalogue's folder).
  const std::map<std::string, std::string>& clipFiles() const { return m_files; }
  const std::map<std::string, SoundGroup>& groups() const { return m_groups; }
  /// The folder the catalogue was read from.
  const std::string& folder() const { return m_folder; }

  /// Loads every clip file through the audio system (a file that fails is logged by it and its clip
  /// stays silent), defines every group, and logs one line saying how many clips came from files and
  /// from where. Returns how many loaded.
  int registerInto(AudioSystem& audio) const;

private:
  std::string m_folder;
  std::map<std::string, std::string> m_files;
  std::map<std::string, SoundGroup> m_groups;
};

}  // namespace eng
