/*
 * Plays named clips through SDL_mixer, either as decoded chunks on mixer channels or as a file
 * streamed on the single music stream. Loading files a clip under its name in one of two maps, and
 * play looks among the streams first, then among the chunks. Both routes draw voice numbers from
 * one rising counter, and stop and isPlaying find the sound again by that number. Once a channel
 * or the stream is reused, the old number matches nothing.
 */
#include "engine/sdl/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlContext.h"

namespace eng {

// Asking for -1 channels changes nothing and returns the current count. Slots start at 0, which is
// no voice because numbering starts at 1.
SdlMixerBackend::SdlMixerBackend(std::shared_ptr<SdlContext> context) : m_ctx(std::move(context)) {
  m_channelVoice.assign(static_cast<std::size_t>(std::max(0, Mix_AllocateChannels(-1))), 0);
}

// Playback stops before the sounds are freed; m_ctx is released only after this body, so the
// context is still held during these calls.
SdlMixerBackend::~SdlMixerBackend() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [name, c] : m_chunks) Mix_FreeChunk(c);
  for (auto& [name, s] : m_streams) Mix_FreeMusic(s.music);
}

std::vector<unsigned char> SdlMixerBackend::wavBytes(const AudioClip& clip) {
  WavData wav;
  wav.sampleRate = clip.sampleRate;
  wav.channels = clip.channels;
  wav.samples = clip.samples;
  return WavFile::encode(wav);
}

void SdlMixerBackend::forget(const std::string& name) {
  if (auto it = m_chunks.find(name); it != m_chunks.end()) {
    Mix_FreeChunk(it->second);
    m_chunks.erase(it);
  }
  if (auto it = m_streams.find(name); it != m_streams.end()) {
    // Freeing the music that is playing halts it first.
    Mix_FreeMusic(it->second.music);
    m_streams.erase(it);
  }
}

// Takes ownership of the chunk. Forgetting first frees whatever the name held, in either map, so a
// name never sits in both.
void SdlMixerBackend::keep(const std::string& name, Mix_Chunk* chunk) {
  forget(name);
  m_chunks[name] = chunk;
}

void SdlMixerBackend::load(const AudioClip& clip) {
  // A WAV image in memory lets the mixer convert the clip to the device's format.
  const std::vector<unsigned char> wav = wavBytes(clip);
  // The stream only points into wav, which must stay alive until the load below has finished; the
  // 1 there makes the mixer close the stream.
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    Log::error("Cannot load sound " + clip.name + ": " + Mix_GetError());
    return;
  }
  keep(clip.name, chunk);
}

// Returns an empty string on success, otherwise the reason. When the size cannot be read, the clip
// takes the chunk route, whose own failure then supplies the reason.
std::string SdlMixerBackend::loadFile(const std::string& clip, const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size >= static_cast<std::uintmax_t>(kStreamBytes)) {
    // Decoded whole and converted to the device's format, a minute of music
    // is tens of megabytes; streamed, it is a file and a small buffer.
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
      const std::string why = Mix_GetError();
      return why.empty() ? "the mixer cannot read it" : why;
    }
    // Dropped only after the new file has opened, so a failed load leaves the earlier clip
    // playable.
    forget(clip);
    m_streams[clip] = Stream{music, path};
    return {};
  }
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    const std::string why = Mix_GetError();
    return why.empty() ? "the mixer cannot read it" : why;
  }
  keep(clip, chunk);
  return {};
}

int SdlMixerBackend::play(const std::string& clip, float volume, bool loop) {
  if (auto st = m_streams.find(clip); st != m_streams.end()) {
    if (!Mix_PlayingMusic()) {
      // Music counts plays, so 1 means once; playChunk passes 0 because channels count repeats.
      if (Mix_PlayMusic(st->second.music, loop ? -1 : 1) != 0) return -1;
      Mix_VolumeMusic(static_cast<int>(std::lround(clamp01(volume) * MIX_MAX_VOLUME)));
      m_streamVoice = m_nextVoice++;
      return m_streamVoice;
    }
    // The one music stream is taken: this clip is decoded after all, once.
    Mix_Chunk* chunk = Mix_LoadWAV(st->second.path.c_str());
    if (!chunk) return -1;
    // From here on the clip is a chunk, and later plays skip the stream branch.
    m_chunks[clip] = chunk;
    Mix_FreeMusic(st->second.music);
    m_streams.erase(st);
  }
  auto it = m_chunks.find(clip);
  if (it == m_chunks.end()) return -1;
  return playChunk(it->second, volume, loop);
}

int SdlMixerBackend::playChunk(Mix_Chunk* chunk, float volume, bool loop) {
  const int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (ch < 0) {
    if (!m_reportedFull) {
      m_reportedFull = true;
      Log::info(std::string("A sound was skipped: ") + Mix_GetError());
    }
    return -1;
  }
  // The channel is known only once playback has begun, so its volume is set afterwards: 0.5 gives
  // 64 of 128.
  Mix_Volume(ch, static_cast<int>(std::lround(clamp01(volume) * MIX_MAX_VOLUME)));
  if (static_cast<std::size_t>(ch) >= m_channelVoice.size()) m_channelVoice.resize(static_cast<std::size_t>(ch) + 1, 0);
  const int voice = m_nextVoice++;
  // Overwriting the slot retires the voice that used this channel before.
  m_channelVoice[static_cast<std::size_t>(ch)] = voice;
  return voice;
}

// A finished voice keeps its slot until the channel is reused, so callers also ask Mix_Playing.
// Rejecting 0 keeps it from matching unused slots.
int SdlMixerBackend::channelOf(int voice) const {
  if (voice <= 0) return -1;
  for (std::size_t ch = 0; ch < m_channelVoice.size(); ++ch)
    if (m_channelVoice[ch] == voice) return static_cast<int>(ch);
  return -1;
}

void SdlMixerBackend::stop(int voice) {
  if (voice > 0 && voice == m_streamVoice) {
    Mix_HaltMusic();
    m_streamVoice = 0;
    return;
  }
  // A channel that has since been given to another play is left alone.
  const int ch = channelOf(voice);
  if (ch >= 0 && Mix_Playing(ch)) Mix_HaltChannel(ch);
}

bool SdlMixerBackend::isPlaying(int voice) const {
  if (voice > 0 && voice == m_streamVoice) return Mix_PlayingMusic() != 0;
  const int ch = channelOf(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

}  // namespace eng
