#pragma once
// The audio backend on SDL_mixer: clips, from sound files or from samples in
// memory, become mixer chunks (converted to the device's format); each play
// takes a free channel; looping plays repeat until stopped. A long sound file
// (the music) is not decoded whole: it is streamed from its file on the
// mixer's music stream, and only when a second long clip plays while one is
// streaming is it decoded into a chunk, so both are heard.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class SdlContext;

class SdlMixerBackend final : public AudioBackend {
public:
  explicit SdlMixerBackend(std::shared_ptr<SdlContext> context);
  ~SdlMixerBackend() override;

  void load(const AudioClip& clip) override;
  std::string loadFile(const std::string& clip, const std::string& path) override;
  int play(const std::string& clip, float volume, bool loop) override;
  void stop(int voice) override;
  bool isPlaying(int voice) const override;

  /// A RIFF/WAVE file image of 16-bit PCM samples.
  static std::vector<unsigned char> wavBytes(const AudioClip& clip);
  bool hasClip(const std::string& name) const { return m_chunks.count(name) != 0 || m_streams.count(name) != 0; }
  /// Whether the clip is streamed from its file rather than held decoded.
  bool streams(const std::string& name) const { return m_streams.count(name) != 0; }
  /// Sound files from this size on are streamed.
  static constexpr long long kStreamBytes = 256 * 1024;

private:
  struct Stream {
    Mix_Music* music = nullptr;
    std::string path;
  };
  void keep(const std::string& name, Mix_Chunk* chunk);
  void forget(const std::string& name);
  int channelOf(int voice) const;
  int playChunk(Mix_Chunk* chunk, float volume, bool loop);
  std::shared_ptr<SdlContext> m_ctx;
  std::map<std::string, Mix_Chunk*> m_chunks;
  std::map<std::string, Stream> m_streams;
  int m_streamVoice = 0;  // the voice on the music stream (0: none)
  std::vector<int> m_channelVoice;  // the voice each channel last started
  int m_nextVoice = 1;
  bool m_reportedFull = false;
};

}  // namespace eng
