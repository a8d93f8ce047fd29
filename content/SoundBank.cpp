#include "content/SoundBank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <tuple>

namespace reef {
namespace {

constexpr int kRate = 22050;
constexpr double kTau = 6.283185307179586;

// One cycle of a waveform in N steps, read with linear interpolation at a
// phase given in cycles (any real number; only its fraction counts).
template <int N>
class CycleTable {
public:
  static constexpr int kSize = N;
  float at(double cycles) const {
    cycles -= static_cast<double>(static_cast<long long>(cycles));
    if (cycles < 0) cycles += 1.0;
    const double x = cycles * kSize;
    const int i = static_cast<int>(x);
    const float f = static_cast<float>(x - i);
    const float a = m_t[static_cast<std::size_t>(i)];
    return a + (m_t[static_cast<std::size_t>(i) + 1] - a) * f;
  }

protected:
  std::array<float, N + 1> m_t{};
};

// A sine table: the synthesis runs at start-up, so every oscillator reads
// this instead of calling std::sin per sample.
class SineTable final : public CycleTable<4096> {
public:
  SineTable() {
    for (int i = 0; i <= kSize; ++i) m_t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(kTau * i / kSize));
  }
};

// Built with the program (4096 sines); a function-local static would put a
// guard check on every oscillator read.
const SineTable kSine;

inline float sn(double cycles) { return kSine.at(cycles); }

// Deterministic white noise in -1..1 (xorshift32).
class Noise final {
public:
  explicit Noise(std::uint32_t seed) : m_s(seed ? seed : 0x9E3779B9u) {}
  float next() {
    m_s ^= m_s << 13;
    m_s ^= m_s >> 17;
    m_s ^= m_s << 5;
    return static_cast<float>(m_s) / 2147483648.0f - 1.0f;
  }

private:
  std::uint32_t m_s;
};

double midiHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

int samplesFor(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// Fades the first and last few milliseconds so that no buffer starts or stops with a step.
void edgeFade(std::vector<float>& b, double inSec, double outSec) {
  const int n = static_cast<int>(b.size());
  const int fi = std::min(n, samplesFor(inSec)), fo = std::min(n, samplesFor(outSec));
  for (int i = 0; i < fi; ++i) b[static_cast<std::size_t>(i)] *= static_cast<float>(i) / static_cast<float>(fi);
  for (int i = 0; i < fo; ++i) b[static_cast<std::size_t>(n - 1 - i)] *= static_cast<float>(i) / static_cast<float>(fo);
}

// ------------------------------------------------------------ instruments

// One period of a fixed harmonic mix, so that a rich tone costs one table
// read per sample instead of one sine per partial.
class Wavetable final : public CycleTable<2048> {
public:
  /// Harmonics as (multiple of the table's base frequency, amplitude); shape(x) is applied to the sum.
  Wavetable(std::initializer_list<std::pair<int, double>> harmonics, double drive = 0) {
    double peak = 0;
    for (int i = 0; i <= kSize; ++i) {
      double x = 0;
      for (const auto& [k, a] : harmonics) x += a * std::sin(kTau * k * i / kSize);
      if (drive > 0) x = std::tanh(drive * x);
      m_t[static_cast<std::size_t>(i)] = static_cast<float>(x);
      peak = std::max(peak, std::fabs(x));
    }
    for (float& v : m_t) v = static_cast<float>(v / peak);
  }
};

// An exponential decay advanced one sample at a time (no exp() per sample).
struct Decay {
  double v = 1, k = 1;
  explicit Decay(double tau) : k(tau > 0 ? std::exp(-1.0 / (tau * kRate)) : 0.0) {}
  double next() {
    const double r = v;
    v *= k;
    return r;
  }
};

enum class Inst { Marimba, Pluck, Bass, Pad, Bell, Reed, Kick, Snare, Hat, Shaker, Ping, Glide, Drone };

double tailOf(Inst inst) {
  switch (inst) {
    case Inst::Marimba: return 0.9;
    case Inst::Pluck: return 0.6;
    case Inst::Bass: return 0.08;
    case Inst::Pad: return 1.2;
    case Inst::Bell: return 2.4;
    case Inst::Reed: return 0.08;
    case Inst::Kick: return 0.45;
    case Inst::Snare: return 0.3;
    case Inst::Hat: return 0.1;
    case Inst::Shaker: return 0.14;
    case Inst::Ping: return 3.0;
    case Inst::Glide: return 1.0;
    case Inst::Drone: return 2.5;
  }
  return 0.1;
}

bool isDrum(Inst inst) {
  return inst == Inst::Kick || inst == Inst::Snare || inst == Inst::Hat || inst == Inst::Shaker || inst == Inst::Ping;
}

// Renders one note of an instrument at full velocity; len is the held length in seconds.
std::vector<float> renderNote(Inst inst, int midi, double len) {
  static const Wavetable padTable({{1, 0.4}, {2, 1.0}, {4, 0.15}});  // base = half the note
  static const Wavetable reedTable({{1, 1.0}, {2, 0.55}, {3, 0.45}, {4, 0.3}, {5, 0.22}, {6, 0.12}, {7, 0.08}});
  static const Wavetable droneTable({{2, 1.0}, {3, 0.6}, {4, 0.2}});  // base = half the note: root and fifth
  static const Wavetable brightTable({{1, 1.0}, {2, 0.5}, {3, 0.33}, {4, 0.25}, {5, 0.2}, {6, 0.16}});
  static const Wavetable dullTable({{1, 1.0}, {2, 0.3}});
  static const Wavetable bassTable({{1, 1.0}, {2, 0.35}, {3, 0.12}}, 1.4);
  if (isDrum(inst)) len = 0;
  const double f = midiHz(midi);
  const int n = samplesFor(len + tailOf(inst));
  const int held = samplesFor(len);
  std::vector<float> b(static_cast<std::size_t>(n));
  Noise noise(static_cast<std::uint32_t>(midi * 7919 + static_cast<int>(inst) * 104729 + 1));
  auto out = [&b](int i, double v) { b[static_cast<std::size_t>(i)] = static_cast<float>(v); };
  const double dt = 1.0 / kRate;
  switch (inst) {
    case Inst::Marimba: {
      Decay idx(0.04), amp(0.32), damp(0.08);
      const int damped = held + samplesFor(0.12);
      for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        const double d = i > damped ? damp.next() : 1.0;
        out(i, amp.next() * d * (sn(f * t + 2.2 * idx.next() * sn(4.0 * f * t) / kTau) + 0.25 * sn(0.5 * f * t)));
      }
      break;
    }
    case Inst::Pluck: {
      Decay bright(0.1), amp(0.45), rel(0.1);
      for (int i = 0; i < n; ++i) {
        const double t = i * dt, br = bright.next();
        const double x = br * brightTable.at(f * t) + (1 - br) * dullTable.at(f * t);
        out(i, 0.8 * x * amp.next() * (i > held ? rel.next() : 1.0));
      }
      break;
    }
    case Inst::Bass: {
      Decay punch(0.1), rel(0.025);
      for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        const double env = std::min(1.0, t / 0.006) * (0.75 + 0.25 * punch.next()) * (i > held ? rel.next() : 1.0);
        out(i, 0.9 * env * bassTable.at(f * t));
      }
      break;
    }
    case Inst::Pad: {
      Decay rel(0.35);
      for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        const double env = std::min(1.0, t / 0.6) * (i > held ? rel.next() : 1.0);
        out(i, 0.45 * env * (padTable.at(0.5 * f * 0.998 * t) + padTable.at(0.5 * f * 1.003 * t)));
      }
      break;
    }
    case Inst::Bell: {
      Decay idx(0.3), amp(0.8), part(0.2);
      for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        const double x = sn(f * t + 1.3 * idx.next() * sn(3.5 * f * t) / kTau) + 0.2 * part.next() * sn(2.76 * f * t);
        out(i, std::min(1.0, t / 0.003) * amp.next() * x);
      }
      break;
    }
    case Inst::Reed: {
      Decay rel(0.02);
      double phase = 0;
      for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        phase += f * (1.0 + 0.004 * sn(5.5 * t)) * dt;
        const double env = std::min(1.0, t / 0.02) * (i > held ? rel.next() : 1.0);
        out(i, 0.5 * env * (reedTable.at(phase) + 0.8 * reedTable.at(phase * 1.006)));
      }
      break;
    }
    case Inst::Kick: {
      Decay amp(0.14), sweep(0.035);
      double phase = 0;
      for (int i = 0; i < n; ++i) {
        phase += (45.0 + 90.0 * sweep.next()) * dt;
        out(i, amp.next() * sn(phase) + (i < samplesFor(0.003) ? 0.3 * noise.next() : 0.0));
      }
      break;
    }
    case Inst::Snare: {
      Decay rattle(0.07), tone(0.04);
      float lp = 0;
      for (int i = 0; i < n; ++i) {
        const float w = noise.next();
        lp += 0.35f * (w - lp);
        out(i, 0.9 * rattle.next() * (w - lp) + 0.5 * tone.next() * sn(190.0 * i * dt));
      }
      break;
    }
    case Inst::Hat:
    case Inst::Shaker: {
      // differenced noise: a bright hiss; the shaker has a short swell
      Decay amp(inst == Inst::Hat ? 0.022 : 0.045);
      const double attack = inst == Inst::Hat ? 0.0 : 0.015;
      float prev = 0;
      for (int i = 0; i < n; ++i) {
        const float w = noise.next();
        const double t = i * dt;
        out(i, (attack > 0 ? std::min(1.0, t / attack) : 1.0) * amp.next() * (w - prev) * 0.5);
        prev = w;
      }
      break;
    }
    case Inst::Ping: {
      Decay amp(0.7);
      for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        out(i, std::min(1.0, t / 0.005) * amp.next() * (sn(f * t) + 0.25 * sn(2.01 * f * t)));
      }
      break;
    }
    case Inst::Glide: {
      Decay rel(0.3);
      double phase = 0;
      for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        const double u = len > 0 ? std::min(1.0, t / len) : 1.0;
        phase += f * (1.0 + 0.5 * sn(0.5 * u) + 0.01 * sn(4.0 * t)) * dt;
        const double env = std::min(1.0, t / 0.8) * (i > held ? rel.next() : 1.0);
        out(i, 0.5 * env * (sn(phase) + 0.3 * sn(2 * phase)));
      }
      break;
    }
    case Inst::Drone: {
      Decay rel(0.7);
      for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        const double env = std::min(1.0, t / 2.0) * (i > held ? rel.next() : 1.0) * (0.8 + 0.2 * sn(0.125 * t));
        out(i, 0.6 * env * droneTable.at(0.5 * f * t));
      }
      break;
    }
  }
  edgeFade(b, 0.002, 0.01);
  return b;
}

// ------------------------------------------------------------ songs

struct Note {
  double beat;
  double len;  // beats
  Inst inst;
  int midi;
  float vel;
};

struct Song {
  double bpm;
  int beatsPerBar;
  int bars;
  std::vector<Note> notes;
  double echoBeats = 0;  // 0: no echo
  float echoGain = 0;
};

// Mixes every note into a buffer of exactly the loop's length; whatever rings
// past the end wraps round to the start, so the loop point is seamless.
std::vector<float> renderSong(const Song& song) {
  const double secPerBeat = 60.0 / song.bpm;
  const int total = samplesFor(song.bars * song.beatsPerBar * secPerBeat);
  std::vector<float> mix(static_cast<std::size_t>(total), 0.0f);
  std::map<std::tuple<int, int, long>, std::vector<float>> cache;
  for (const Note& n : song.notes) {
    const auto key = std::make_tuple(static_cast<int>(n.inst), n.midi, std::lround(n.len * 16));
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, renderNote(n.inst, n.midi, n.len * secPerBeat)).first;
    const std::vector<float>& b = it->second;
    mixIntoLoop(mix, static_cast<std::size_t>(std::lround(n.beat * secPerBeat * kRate)), b, n.vel);
  }
  if (song.echoGain > 0) {
    const std::vector<float> dry = mix;
    const long d = samplesFor(song.echoBeats * secPerBeat) % total;
    long a = total - d, b = ((total - 2 * d) % total + total) % total;
    const float g1 = song.echoGain, g2 = song.echoGain * song.echoGain;
    for (std::size_t i = 0; i < mix.size(); ++i) {
      mix[i] += g1 * dry[static_cast<std::size_t>(a)] + g2 * dry[static_cast<std::size_t>(b)];
      if (++a == total) a = 0;
      if (++b == total) b = 0;
    }
  }
  return mix;
}

using Chord = std::array<int, 3>;

void addChordArp(Song& s, double beat, const Chord& c, Inst inst, float vel, const std::vector<int>& pattern, double step) {
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    const int p = pattern[k];
    const int midi = p < 3 ? c[static_cast<std::size_t>(p)] : c[0] + 12;
    s.notes.push_back({beat + static_cast<double>(k) * step, step, inst, midi, vel});
  }
}

struct MelodyNote {
  double beat, len;
  int midi;
};

// bg1: bouncy reef. C major, marimba tune over plucked chords, bass and a light kit.
Song songReef() {
  Song s{124, 4, 16, {}};
  const std::array<Chord, 4> chords = {{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
  const std::array<int, 4> roots = {36, 33, 29, 31};
  const std::vector<std::vector<MelodyNote>> phraseA = {
      {{0, .5, 76}, {.5, .5, 79}, {1, 1, 84}, {2, .5, 83}, {2.5, .5, 79}, {3, 1, 76}},
      {{0, .5, 81}, {.5, .5, 84}, {1, .5, 88}, {1.5, .5, 84}, {2, 1, 81}, {3, .5, 79}, {3.5, .5, 76}},
      {{0, .75, 77}, {.75, .25, 79}, {1, .5, 81}, {1.5, .5, 84}, {2, 1, 81}, {3, .5, 79}, {3.5, .5, 77}},
      {{0, .5, 79}, {.5, .5, 83}, {1, .5, 86}, {1.5, .5, 83}, {2, 1.5, 79}, {3.5, .5, 74}}};
  const std::vector<std::vector<MelodyNote>> phraseB = {
      {{0, 1, 79}, {1, .5, 76}, {1.5, .5, 77}, {2, .5, 79}, {2.5, .5, 81}, {3, 1, 79}},
      {{0, 1, 76}, {1, .5, 72}, {1.5, .5, 74}, {2, 1, 76}, {3, 1, 69}},
      {{0, .5, 77}, {.5, .5, 81}, {1, .5, 84}, {1.5, .5, 81}, {2, .5, 79}, {2.5, .5, 77}, {3, 1, 76}},
      {{0, .5, 74}, {.5, .5, 76}, {1, .5, 77}, {1.5, .5, 74}, {2, 1, 71}, {3, 1, 74}}};
  for (int bar = 0; bar < s.bars; ++bar) {
    const double b0 = bar * 4.0;
    const std::size_t ci = static_cast<std::size_t>(bar % 4);
    const int r = roots[ci];
    s.notes.push_back({b0, .75, Inst::Bass, r, .8f});
    s.notes.push_back({b0 + 1.5, .5, Inst::Bass, r, .6f});
    s.notes.push_back({b0 + 2, .75, Inst::Bass, r + 7, .7f});
    s.notes.push_back({b0 + 3.5, .5, Inst::Bass, r + 12, .6f});
    addChordArp(s, b0, chords[ci], Inst::Pluck, .22f, {0, 1, 2, 3, 2, 1, 2, 1}, .5);
    s.notes.push_back({b0, 0, Inst::Kick, 36, .9f});
    s.notes.push_back({b0 + 2, 0, Inst::Kick, 36, .8f});
    if (bar % 4 == 3) s.notes.push_back({b0 + 2.5, 0, Inst::Kick, 36, .6f});
    s.notes.push_back({b0 + 1, 0, Inst::Snare, 38, .5f});
    s.notes.push_back({b0 + 3, 0, Inst::Snare, 38, .5f});
    for (int h = 0; h < 8; ++h) s.notes.push_back({b0 + h * .5, 0, Inst::Hat, 42, h % 2 ? .45f : .25f});
    const auto& phrase = (bar / 4) % 2 == 0 ? phraseA : phraseB;
    for (const MelodyNote& m : phrase[ci]) s.notes.push_back({b0 + m.beat, m.len, Inst::Marimba, m.midi, .55f});
  }
  return s;
}

// bg2: dreamy kelp. Slow pads, glassy bell arpeggios with echo, a soft shaker.
Song songKelp() {
  Song s{76, 4, 10, {}, 0.75, 0.35f};
  const std::array<std::array<int, 4>, 5> chords = {{{57, 60, 64, 71}, {53, 57, 60, 64}, {48, 55, 59, 64},
                                                     {52, 55, 59, 62}, {53, 57, 60, 67}}};
  const std::array<int, 5> roots = {33, 29, 36, 28, 29};
  const std::array<int, 12> arp = {0, 1, 2, 3, 2, 1, 0, 2, 3, 1, 2, 3};
  for (int c = 0; c < 5; ++c) {
    const double b0 = c * 8.0;
    const auto& ch = chords[static_cast<std::size_t>(c)];
    for (int v = 0; v < 4; ++v) s.notes.push_back({b0, 8, Inst::Pad, ch[static_cast<std::size_t>(v)], .32f});
    s.notes.push_back({b0, 7.5, Inst::Bass, roots[static_cast<std::size_t>(c)], .45f});
    for (int k = 0; k < 12; ++k) {
      const int tone = ch[static_cast<std::size_t>(arp[static_cast<std::size_t>(k)])] + 12;
      const float vel = .18f + .06f * static_cast<float>((k * 5 + c * 3) % 4);
      s.notes.push_back({b0 + k * (8.0 / 12.0), .5, Inst::Bell, tone, vel});
    }
    for (int k = 0; k < 16; ++k) s.notes.push_back({b0 + k * .5 + .25, 0, Inst::Shaker, 70, k % 4 == 1 ? .35f : .2f});
  }
  return s;
}

// bg3: deep water. Drones, slow chords, sonar pings and whale-like glides.
Song songDeep() {
  Song s{60, 4, 8, {}, 1.5, 0.4f};
  s.notes.push_back({0, 16, Inst::Drone, 38, .7f});
  s.notes.push_back({16, 16, Inst::Drone, 34, .7f});
  const std::array<int, 4> a = {62, 65, 69, 76}, b = {58, 62, 65, 69};
  for (int v = 0; v < 4; ++v) {
    s.notes.push_back({0, 15, Inst::Pad, a[static_cast<std::size_t>(v)], .18f});
    s.notes.push_back({16, 15, Inst::Pad, b[static_cast<std::size_t>(v)], .18f});
  }
  for (double beat : {2.0, 13.0, 18.0, 29.0}) s.notes.push_back({beat, 0, Inst::Ping, beat < 16 ? 81 : 79, .35f});
  s.notes.push_back({6, 5, Inst::Glide, 62, .28f});
  s.notes.push_back({22, 4, Inst::Glide, 65, .25f});
  for (int k = 0; k < 8; ++k) {
    s.notes.push_back({k * 4.0, 0, Inst::Kick, 30, .35f});
    s.notes.push_back({k * 4.0 + .45, 0, Inst::Kick, 30, .22f});
  }
  const std::array<int, 6> sparkle = {86, 81, 88, 84, 89, 81};
  for (int k = 0; k < 6; ++k)
    s.notes.push_back({3.5 + k * 5.0, .5, Inst::Bell, sparkle[static_cast<std::size_t>(k)], .12f});
  return s;
}

// bg4: sunken-ship shanty. D minor waltz: accordion tune, oom-pah-pah, tambourine.
Song songShanty() {
  Song s{138, 3, 24, {}};
  const Chord dm = {62, 65, 69}, cM = {60, 64, 67}, aM = {57, 61, 64}, fM = {57, 60, 65};
  const std::array<Chord, 8> chords = {dm, cM, dm, aM, dm, fM, cM, aM};
  const std::array<int, 8> roots = {38, 36, 38, 33, 38, 41, 36, 33};
  const std::vector<std::vector<MelodyNote>> phraseA = {
      {{0, 1, 69}, {1, 1, 74}, {2, 1, 74}}, {{0, 1, 76}, {1, .5, 74}, {1.5, .5, 72}, {2, 1, 76}},
      {{0, 1, 77}, {1, 1, 76}, {2, 1, 74}}, {{0, 2, 76}, {2, 1, 69}},
      {{0, 1, 69}, {1, 1, 74}, {2, 1, 77}}, {{0, 1, 81}, {1, .5, 79}, {1.5, .5, 77}, {2, 1, 72}},
      {{0, 1, 76}, {1, 1, 79}, {2, 1, 76}}, {{0, 1.5, 73}, {1.5, .5, 76}, {2, 1, 69}}};
  const std::vector<std::vector<MelodyNote>> phraseB = {
      {{0, 1, 74}, {1, 1, 77}, {2, 1, 81}}, {{0, 1, 79}, {1, 1, 76}, {2, 1, 72}},
      {{0, 1, 74}, {1, .5, 76}, {1.5, .5, 77}, {2, 1, 74}}, {{0, 1, 73}, {1, 1, 76}, {2, 1, 81}},
      {{0, 1, 77}, {1, 1, 81}, {2, 1, 86}}, {{0, 1, 84}, {1, 1, 81}, {2, 1, 77}},
      {{0, 1, 79}, {1, 1, 76}, {2, 1, 72}}, {{0, 2, 73}, {2, 1, 76}}};
  for (int bar = 0; bar < s.bars; ++bar) {
    const double b0 = bar * 3.0;
    const std::size_t ci = static_cast<std::size_t>(bar % 8);
    s.notes.push_back({b0, 1, Inst::Bass, roots[ci], .85f});
    for (int beat = 1; beat <= 2; ++beat)
      for (int v = 0; v < 3; ++v) s.notes.push_back({b0 + beat, .55, Inst::Reed, chords[ci][static_cast<std::size_t>(v)] - 12, .16f});
    s.notes.push_back({b0, 0, Inst::Kick, 36, .7f});
    s.notes.push_back({b0 + 1, 0, Inst::Shaker, 70, .5f});
    s.notes.push_back({b0 + 2, 0, Inst::Shaker, 70, .5f});
    if (bar % 2) s.notes.push_back({b0 + 2.5, 0, Inst::Shaker, 70, .3f});
    const auto& phrase = (bar / 8) == 1 ? phraseB : phraseA;
    for (const MelodyNote& m : phrase[ci]) s.notes.push_back({b0 + m.beat, m.len * 0.92, Inst::Reed, m.midi, .5f});
  }
  return s;
}

// ------------------------------------------------------------ effects

std::vector<float> fxShot() {
  const int n = samplesFor(0.24);
  std::vector<float> b(static_cast<std::size_t>(n));
  Noise noise(11);
  float lp = 0;
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    phase += (55.0 + 170.0 * std::exp(-t / 0.03)) / kRate;
    const float w = noise.next();
    lp += 0.3f * (w - lp);
    const double v = std::exp(-t / 0.07) * sn(phase) + 0.7 * std::exp(-t / 0.025) * lp + (t < 0.003 ? 0.4 * w : 0.0);
    b[static_cast<std::size_t>(i)] = static_cast<float>(std::tanh(1.6 * v));
  }
  return b;
}

std::vector<float> fxButton() {
  const int n = samplesFor(0.08);
  std::vector<float> b(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    b[static_cast<std::size_t>(i)] = static_cast<float>(std::min(1.0, t / 0.001) *
                                                        (std::exp(-t / 0.012) * sn(1800 * t) + 0.5 * std::exp(-t / 0.02) * sn(900 * t)));
  }
  return b;
}

std::vector<float> fxKillAll() {
  const double len = 1.9;
  const int n = samplesFor(len);
  std::vector<float> b(static_cast<std::size_t>(n));
  Noise noise(23);
  float lp = 0;
  double phase = 0;
  const std::array<double, 4> chord = {midiHz(84), midiHz(88), midiHz(91), midiHz(96)};
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = t / 1.3;  // the rise lasts 1.3 s
    const double f = 160.0 * std::pow(2.0, std::min(u, 1.0) * 3.6);
    phase += f / kRate;
    const double rise = std::min(1.0, t / 0.25) * (t < 1.3 ? 0.4 + 0.6 * u : std::exp(-(t - 1.3) / 0.12));
    const double idx = 2.0 * (1.0 - std::min(u, 1.0)) + 0.3;
    double v = rise * 0.55 * sn(phase + idx * sn(1.5 * phase) / kTau);
    const float w = noise.next();
    lp += static_cast<float>(0.04 + 0.5 * std::min(u, 1.0)) * (w - lp);
    v += rise * 0.5 * lp;
    if (t > 1.25) {
      const double s = t - 1.25;
      double sh = 0;
      for (double cf : chord) sh += sn(cf * s + 0.8 * std::exp(-s / 0.2) * sn(3.0 * cf * s) / kTau);
      v += 0.22 * std::min(1.0, s / 0.01) * std::exp(-s / 0.25) * sh;
    }
    b[static_cast<std::size_t>(i)] = static_cast<float>(std::tanh(v));
  }
  return b;
}

std::vector<float> fxBoom() {
  const int n = samplesFor(1.4);
  std::vector<float> b(static_cast<std::size_t>(n));
  Noise noise(37), crackle(41);
  float lp1 = 0, lp2 = 0;
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const float w = noise.next();
    const float a = static_cast<float>(0.05 + 0.5 * std::exp(-t / 0.08));
    lp1 += a * (w - lp1);
    lp2 += a * (lp1 - lp2);
    phase += (28.0 + 50.0 * std::exp(-t / 0.15)) / kRate;
    double v = 1.6 * std::exp(-t / 0.35) * lp2 + 0.9 * std::exp(-t / 0.4) * sn(phase);
    v += (t < 0.02 ? 0.8 * w * (1 - t / 0.02) : 0.0);
    const float c = crackle.next();
    if (c > 0.995f) v += 0.5 * std::exp(-t / 0.3) * (c > 0.9975f ? 1 : -1);
    b[static_cast<std::size_t>(i)] = static_cast<float>(std::tanh(1.5 * v));
  }
  return b;
}

std::vector<float> fxCoin() {
  const int n = samplesFor(0.5);
  std::vector<float> b(static_cast<std::size_t>(n));
  const double f1 = midiHz(83), f2 = midiHz(88);  // B5 then E6
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    auto bell = [](double f, double s) { return sn(f * s) + 0.3 * sn(2.76 * f * s) * std::exp(-s / 0.06) + 0.15 * sn(5.4 * f * s) * std::exp(-s / 0.03); };
    double v = std::min(1.0, t / 0.002) * std::exp(-t / 0.04) * (t < 0.09 ? 1.0 : std::exp(-(t - 0.09) / 0.01)) * bell(f1, t);
    if (t >= 0.075) {
      const double s = t - 0.075;
      v += std::min(1.0, s / 0.002) * std::exp(-s / 0.17) * bell(f2, s);
    }
    b[static_cast<std::size_t>(i)] = static_cast<float>(0.6 * v);
  }
  return b;
}

eng::AudioClip toClip(std::string name, std::vector<float> b, float peak) {
  float m = 0;
  for (float s : b) m = std::max(m, std::fabs(s));
  const float g = m > 0 ? peak / m : 0.0f;
  eng::AudioClip c;
  c.name = std::move(name);
  c.sampleRate = kRate;
  c.channels = 1;
  c.samples.resize(b.size());
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float v = std::clamp(b[i] * g, -1.0f, 1.0f);
    c.samples[i] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
  }
  return c;
}

eng::SoundGroup group(const std::string& clip, float volume, bool loop, int voices) {
  eng::SoundGroup g;
  g.clips = {clip};
  g.volume = volume;
  g.loop = loop;
  g.voiceLimit = voices;
  return g;
}

}  // namespace

void mixIntoLoop(std::vector<float>& loop, std::size_t at, const std::vector<float>& part, float gain) {
  if (loop.empty()) return;
  std::size_t pos = at % loop.size(), k = 0;
  while (k < part.size()) {
    const std::size_t run = std::min(part.size() - k, loop.size() - pos);
    float* dst = loop.data() + pos;
    const float* src = part.data() + k;
    for (std::size_t j = 0; j < run; ++j) dst[j] += src[j] * gain;
    k += run;
    pos = 0;
  }
}

SoundSet makeSoundSet() {
  SoundSet set;
  auto effect = [&set](const char* groupName, const char* clipName, std::vector<float> b, float volume, int voices) {
    edgeFade(b, 0.0005, 0.01);
    set.clips.push_back(toClip(clipName, std::move(b), 0.9f));
    set.groups.emplace_back(groupName, group(clipName, volume, false, voices));
  };
  effect("shot", "sfx_shot", fxShot(), 0.55f, 6);
  effect("button", "sfx_button", fxButton(), 0.7f, 2);
  effect("nguyentu", "sfx_nguyentu", fxKillAll(), 0.9f, 1);
  effect("bom", "sfx_bom", fxBoom(), 0.9f, 3);
  effect("coin", "sfx_coin", fxCoin(), 0.5f, 6);

  const std::array<std::pair<const char*, Song>, 4> songs = {{{"bg1", songReef()},
                                                              {"bg2", songKelp()},
                                                              {"bg3", songDeep()},
                                                              {"bg4", songShanty()}}};
  for (const auto& [name, song] : songs) {
    const std::string clip = std::string("music_") + name;
    set.clips.push_back(toClip(clip, renderSong(song), 0.8f));
    set.groups.emplace_back(name, group(clip, 0.5f, true, 1));
  }
  return set;
}

void registerSounds(eng::AudioSystem& audio) {
  SoundSet set = makeSoundSet();
  for (auto& c : set.clips) audio.addClip(std::move(c));
  for (auto& [name, g] : set.groups) audio.defineGroup(name, std::move(g));
}

}  // namespace reef
