#pragma once
// Sound groups played and stopped by name, clips played once on an audio
// source, and looping music groups. Clips are 16-bit PCM, loaded from sound
// files or handed over as samples made in memory; the backend plays them.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace eng {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<std::int16_t> samples;  // interleaved
};

struct SoundGroup {
  std::vector<std::string> clips;  // one is chosen per play
  float volume = 1;
  bool loop = false;               // music groups loop
  int voiceLimit = 4;
};

class AudioBackend {
public:
  virtual ~AudioBackend() = default;
  virtual void load(const AudioClip& clip) = 0;
  /// Loads a sound file (16-bit PCM WAV) as the clip of that name; returns why it failed, or "" when
  /// it loaded. By default the file is read here and handed to load(); a backend that reads files
  /// itself overrides this.
  virtual std::string loadFile(const std::string& clip, const std::string& path);
  /// Starts a clip (volume 0..1); returns a voice id (negative when it could not play).
  virtual int play(const std::string& clip, float volume, bool loop) = 0;
  virtual void stop(int voice) = 0;
  virtual bool isPlaying(int voice) const = 0;
};

/// The audio service: an engine system so that components find it through their engine.
class AudioSystem final : public EngineSystem {
public:
  /// Without a backend nothing is heard, but groups, history and errors work the same.
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);

  /// Adds a clip made in memory.
  void addClip(AudioClip clip);
  /// Loads a clip from a sound file through the backend. A missing or unreadable file logs an error
  /// naming it and returns false; the clip is still known, so its groups play silently.
  bool loadClipFile(const std::string& name, const std::string& path);
  /// Where the clips came from.
  struct ClipCounts {
    int fromFiles = 0;   // loaded from sound files
    int unreadable = 0;  // sound files that could not be loaded
    int fromMemory = 0;  // handed over as samples (addClip)
  };
  const ClipCounts& clipCounts() const { return m_counts; }
  bool hasClip(const std::string& name) const { return m_clips.count(name) != 0; }
  void defineGroup(const std::string& name, SoundGroup group) { m_groups[name] = std::move(group); }
  bool hasGroup(const std::string& name) const { return m_groups.count(name) != 0; }
  /// Plays one clip of the group (in turn); an unknown group logs an error once and plays
  /// nothing. A looping group that is already playing goes on without a second voice.
  void playGroup(const std::string& name, float volume = 1);
  /// Stops every playing instance of the group; an unknown group logs an error once.
  void stopGroup(const std::string& name);
  /// Plays a clip once (overlapping earlier plays); an unknown clip logs an error once.
  void playOneShot(const std::string& clip, float volume = 1);
  bool isGroupPlaying(const std::string& name) const;

  /// How many of the latest plays and stops history() keeps.
  static constexpr std::size_t kHistoryLimit = 4096;
  /// Every group play and stop in order, e.g. "play shot", "stop bg1" (tests).
  const std::vector<std::string>& history() const { return m_history; }
  void clearHistory() { m_history.clear(); }

  static AudioSystem* of(const Engine& e) { return e.system<AudioSystem>(); }

private:
  void reportOnce(const std::string& key, const std::string& line);
  void record(std::string line);
  void pruneVoices(std::vector<int>& voices) const;
  std::unique_ptr<AudioBackend> m_backend;
  std::map<std::string, AudioClip> m_clips;
  std::map<std::string, SoundGroup> m_groups;
  std::map<std::string, std::vector<int>> m_voices;
  std::map<std::string, bool> m_reported;
  std::vector<std::string> m_history;
  ClipCounts m_counts;
  unsigned m_pick = 0;
};

/// An audio source on a scene object: plays clips as one-shots.
class AudioSource final : public Behaviour<AudioSource> {
public:
  float volume = 1;
  void playOneShot(const std::string& clip);
};

}  // namespace eng
