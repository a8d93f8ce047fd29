#pragma once
// A sound design read from JSON: cycle tables ("waves"), instruments and
// effects (layer trees), looping songs, and the groups the game plays by
// name. It renders each clip and writes the catalogue the game reads beside
// the clip files. The format is described in assets/sounds/README.md.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/soundgen/Clip.h"
#include "tools/soundgen/CycleTable.h"
#include "tools/soundgen/JsonField.h"
#include "tools/soundgen/Patch.h"
#include "tools/soundgen/Song.h"

namespace soundgen {

class SoundDesign final {
public:
  struct Group {
    std::vector<std::string> clips;
    double volume = 1;
    bool loop = false;
    int voices = 4;
  };

  /// Reads a design; a DataError names the place of the first problem (e.g. "songs[1].parts[0].instrument").
  static SoundDesign parse(const std::string& text);
  /// Reads a design file; the error starts with the file's path.
  static SoundDesign load(const std::string& path);

  int sampleRate() const { return m_rate; }
  /// Every clip: the effects, then the songs, in the order of the file.
  std::vector<std::string> clipNames() const;
  /// Renders one clip (std::out_of_range for a name the design does not have).
  Clip render(const std::string& clip) const;
  /// Renders every clip, in the order of clipNames(), using up to `threads` threads.
  std::vector<Clip> renderAll(unsigned threads = 1) const;
  const std::map<std::string, Group>& groups() const { return m_groups; }
  const std::map<std::string, Patch>& instruments() const { return m_instruments; }
  const Song* song(const std::string& clip) const;

  /// The name of a clip's file beside the catalogue.
  static std::string fileOf(const std::string& clip) { return clip + ".wav"; }
  /// The catalogue the game reads beside the clip files: {"clips": {name: file}, "groups": {...}}.
  nlohmann::json catalog() const;

private:
  struct Effect {
    std::string clip;
    Patch patch;
    float peak;
  };
  struct Music {
    std::string clip;
    Song song;
    float peak;
  };
  int m_rate = 22050;
  std::map<std::string, std::shared_ptr<const CycleTable>> m_waves;
  std::map<std::string, Patch> m_instruments;
  std::vector<Effect> m_effects;
  std::vector<Music> m_songs;
  std::map<std::string, Group> m_groups;
};

}  // namespace soundgen
