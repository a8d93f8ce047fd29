#include "engine/sdl/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlContext.h"

namespace eng {

SdlMixerBackend::SdlMixerBackend(std::shared_ptr<SdlContext> context) : m_ctx(std::move(context)) {
  m_channelVoice.assign(static_cast<std::size_t>(std::max(0, Mix_AllocateChannels(-1))), 0);
}

SdlMixerBackend::~SdlMixerBackend() {
  Mix_HaltChannel(-1);
  for (auto& [name, c] : m_chunks) Mix_FreeChunk(c);
}

std::vector<unsigned char> SdlMixerBackend::wavBytes(const AudioClip& clip) {
  WavData wav;
  wav.sampleRate = clip.sampleRate;
  wav.channels = clip.channels;
  wav.samples = clip.samples;
  return WavFile::encode(wav);
}

void SdlMixerBackend::keep(const std::string& name, Mix_Chunk* chunk) {
  if (auto it = m_chunks.find(name); it != m_chunks.end()) Mix_FreeChunk(it->second);
  m_chunks[name] = chunk;
}

void SdlMixerBackend::load(const AudioClip& clip) {
  // A WAV image in memory lets the mixer convert the clip to the device's format.
  const std::vector<unsigned char> wav = wavBytes(clip);
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    Log::error("Cannot load sound " + clip.name + ": " + Mix_GetError());
    return;
  }
  keep(clip.name, chunk);
}

std::string SdlMixerBackend::loadFile(const std::string& clip, const std::string& path) {
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    const std::string why = Mix_GetError();
    return why.empty() ? "the mixer cannot read it" : why;
  }
  keep(clip, chunk);
  return {};
}

int SdlMixerBackend::play(const std::string& clip, float volume, bool loop) {
  auto it = m_chunks.find(clip);
  if (it == m_chunks.end()) return -1;
  const int ch = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
  if (ch < 0) {
    if (!m_reportedFull) {
      m_reportedFull = true;
      Log::info(std::string("A sound was skipped: ") + Mix_GetError());
    }
    return -1;
  }
  Mix_Volume(ch, static_cast<int>(std::lround(clamp01(volume) * MIX_MAX_VOLUME)));
  if (static_cast<std::size_t>(ch) >= m_channelVoice.size()) m_channelVoice.resize(static_cast<std::size_t>(ch) + 1, 0);
  const int voice = m_nextVoice++;
  m_channelVoice[static_cast<std::size_t>(ch)] = voice;
  return voice;
}

int SdlMixerBackend::channelOf(int voice) const {
  for (std::size_t ch = 0; ch < m_channelVoice.size(); ++ch)
    if (m_channelVoice[ch] == voice) return static_cast<int>(ch);
  return -1;
}

void SdlMixerBackend::stop(int voice) {
  // A channel that has since been given to another play is left alone.
  const int ch = channelOf(voice);
  if (ch >= 0 && Mix_Playing(ch)) Mix_HaltChannel(ch);
}

bool SdlMixerBackend::isPlaying(int voice) const {
  const int ch = channelOf(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

}  // namespace eng
