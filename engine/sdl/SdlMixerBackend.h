#pragma once
// The audio backend on SDL_mixer: clips, from sound files or from samples in
// memory, become mixer chunks (converted to the device's format); each play
// takes a free channel; looping plays repeat until stopped.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

struct Mix_Chunk;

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
  bool hasClip(const std::string& name) const { return m_chunks.count(name) != 0; }

private:
  void keep(const std::string& name, Mix_Chunk* chunk);
  int channelOf(int voice) const;
  std::shared_ptr<SdlContext> m_ctx;
  std::map<std::string, Mix_Chunk*> m_chunks;
  std::vector<int> m_channelVoice;  // the voice each channel last started
  int m_nextVoice = 1;
  bool m_reportedFull = false;
};

}  // namespace eng
