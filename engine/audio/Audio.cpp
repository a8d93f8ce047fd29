/*
 * Turns group names into backend voices and remembers which voices belong to which group. Playing
 * a group drops its ended voices, makes room under its limit, picks a clip and keeps the id the
 * backend returns; stopping a group goes through those ids. Errors are logged once per key, so a
 * sound requested every frame does not flood the log.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <utility>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace eng {

std::string AudioBackend::loadFile(const std::string& clip, const std::string& path) {
  WavData wav;
  std::string error;
  if (!WavFile::read(path, wav, error)) return error;
  AudioClip c;
  c.name = clip;
  c.sampleRate = wav.sampleRate;
  c.channels = wav.channels;
  c.samples = std::move(wav.samples);
  load(c);
  return {};
}

// A null backend is replaced here, so the other methods use m_backend unchecked.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : m_backend(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

void AudioSystem::reportOnce(const std::string& key, const std::string& line) {
  if (m_reported[key]) return;
  m_reported[key] = true;
  Log::error(line);
}

// At 4096 lines the oldest 2048 go together, so the costly shift of the rest happens once in 2048
// records.
void AudioSystem::record(std::string line) {
  // A long session must not grow the record without end.
  if (m_history.size() >= kHistoryLimit) m_history.erase(m_history.begin(), m_history.begin() + kHistoryLimit / 2);
  m_history.push_back(std::move(line));
}

// Keeps the remaining ids in order, oldest first, which playGroup() relies on when it stops the
// front one.
void AudioSystem::pruneVoices(std::vector<int>& voices) const {
  voices.erase(std::remove_if(voices.begin(), voices.end(), [this](int v) { return !m_backend->isPlaying(v); }),
               voices.end());
}

void AudioSystem::addClip(AudioClip clip) {
  // Has to come before the move below, which empties the clip.
  m_backend->load(clip);
  ++m_counts.fromMemory;
  m_clips[clip.name] = std::move(clip);
}

bool AudioSystem::loadClipFile(const std::string& name, const std::string& path) {
  const std::string error = m_backend->loadFile(name, path);
  // The samples stay with the backend; the system only needs to know the name.
  AudioClip known;
  known.name = name;
  m_clips[name] = std::move(known);
  if (!error.empty()) {
    ++m_counts.unreadable;
    Log::error("Cannot load sound file " + path + " (clip " + name + "): " + error);
    return false;
  }
  ++m_counts.fromFiles;
  return true;
}

void AudioSystem::playGroup(const std::string& name, float volume) {
  auto it = m_groups.find(name);
  if (it == m_groups.end()) {
    reportOnce("group:" + name, "Sound group not found: " + name);
    return;
  }
  const SoundGroup& g = it->second;
  record("play " + name);
  if (g.clips.empty()) {
    reportOnce("empty:" + name, "Sound group has no clips: " + name);
    return;
  }
  std::vector<int>& voices = m_voices[name];
  pruneVoices(voices);
  // The running loop keeps its voice and its volume; the new volume is ignored.
  if (g.loop && !voices.empty()) return;
  // The oldest voice makes way when the group is at its limit.
  const std::size_t limit = static_cast<std::size_t>(std::max(1, g.voiceLimit));
  // With a limit of 4 and 4 voices playing, one is stopped, leaving 3 and room for the new one.
  while (voices.size() >= limit) {
    m_backend->stop(voices.front());
    voices.erase(voices.begin());
  }
  // All groups share the counter: at 4, a group of 3 clips plays index 1, whatever it played last.
  // The check for an empty list above also prevents a modulo by zero.
  const std::string& clip = g.clips[m_pick++ % g.clips.size()];
  if (!m_clips.count(clip)) {
    reportOnce("clip:" + clip, "Sound clip not found: " + clip + " (group " + name + ")");
    return;
  }
  const int v = m_backend->play(clip, clamp01(g.volume * volume), g.loop);
  // A negative id means nothing started, so there is no voice to track.
  if (v >= 0) voices.push_back(v);
}

void AudioSystem::stopGroup(const std::string& name) {
  if (!m_groups.count(name)) {
    reportOnce("group:" + name, "Sound group not found: " + name);
    return;
  }
  record("stop " + name);
  auto it = m_voices.find(name);
  if (it == m_voices.end()) return;
  // Voices that ended since the last play are still listed, so a backend must expect stop() for a
  // finished id.
  for (int v : it->second) m_backend->stop(v);
  it->second.clear();
}

void AudioSystem::playOneShot(const std::string& clip, float volume) {
  if (!m_clips.count(clip)) {
    reportOnce("clip:" + clip, "Sound clip not found: " + clip);
    return;
  }
  // The id is dropped: one-shots have no voice limit, and stopGroup() cannot reach them.
  m_backend->play(clip, clamp01(volume), false);
}

bool AudioSystem::isGroupPlaying(const std::string& name) const {
  auto it = m_voices.find(name);
  if (it == m_voices.end()) return false;
  for (int v : it->second)
    if (m_backend->isPlaying(v)) return true;
  return false;
}

void AudioSource::playOneShot(const std::string& clip) {
  if (AudioSystem* a = AudioSystem::of(engine())) a->playOneShot(clip, volume);
}

}  // namespace eng
