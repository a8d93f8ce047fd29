#include "engine/sdl/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/sdl/SdlContext.h"

namespace eng {
namespace {
// Writes little-endian fields into a buffer of known size.
class WavWriter {
public:
  explicit WavWriter(std::size_t size) : m_bytes(size, 0) {}
  void tag(const char* t) {
    for (int i = 0; i < 4; ++i) m_bytes[m_at++] = static_cast<unsigned char>(t[i]);
  }
  void u16(unsigned v) {
    m_bytes[m_at++] = static_cast<unsigned char>(v & 0xFF);
    m_bytes[m_at++] = static_cast<unsigned char>((v >> 8) & 0xFF);
  }
  void u32(unsigned v) {
    u16(v & 0xFFFF);
    u16((v >> 16) & 0xFFFF);
  }
  std::vector<unsigned char> take() { return std::move(m_bytes); }

private:
  std::vector<unsigned char> m_bytes;
  std::size_t m_at = 0;
};
}  // namespace

SdlMixerBackend::SdlMixerBackend(std::shared_ptr<SdlContext> context) : m_ctx(std::move(context)) {
  m_channelVoice.assign(static_cast<std::size_t>(std::max(0, Mix_AllocateChannels(-1))), 0);
}

SdlMixerBackend::~SdlMixerBackend() {
  Mix_HaltChannel(-1);
  for (auto& [name, c] : m_chunks) Mix_FreeChunk(c);
}

std::vector<unsigned char> SdlMixerBackend::wavBytes(const AudioClip& clip) {
  const unsigned channels = static_cast<unsigned>(std::max(1, clip.channels));
  const unsigned rate = static_cast<unsigned>(std::max(1, clip.sampleRate));
  const unsigned data = static_cast<unsigned>(clip.samples.size() * 2);
  WavWriter w(44 + static_cast<std::size_t>(data));
  w.tag("RIFF");
  w.u32(36 + data);
  w.tag("WAVE");
  w.tag("fmt ");
  w.u32(16);
  w.u16(1);  // PCM
  w.u16(channels);
  w.u32(rate);
  w.u32(rate * channels * 2);
  w.u16(channels * 2);
  w.u16(16);
  w.tag("data");
  w.u32(data);
  for (std::int16_t s : clip.samples) w.u16(static_cast<std::uint16_t>(s));
  return w.take();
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
  if (auto it = m_chunks.find(clip.name); it != m_chunks.end()) Mix_FreeChunk(it->second);
  m_chunks[clip.name] = chunk;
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
