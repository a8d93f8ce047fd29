/*
 * Expands a song's patterns into a flat list of notes and mixes them into one pass of a loop.
 * notes() picks each bar's chord and patterns and has resolve() turn pitches into MIDI numbers;
 * render() plays that list through the patches and adds each result at its beat. The echo comes
 * after the last note, so that it repeats the whole mix.
 */
#include "tools/soundgen/Song.h"

#include <cmath>
#include <stdexcept>
#include <tuple>

#include "tools/soundgen/LoopBuffer.h"

namespace soundgen {

int Song::resolve(const Pitch& p, const Chord& c) {
  switch (p.from) {
    case Pitch::From::Midi: return p.value + p.offset;
    case Pitch::From::Root: return c.root + p.offset;
    case Pitch::From::ChordTone: {
      if (c.tones.empty()) return p.offset;
      const int n = static_cast<int>(c.tones.size());
      // Over tones 60, 64, 67 the value 4 means index 1, one octave up: 64 + 12 = 76. The value
      // must not be negative, or the index would be too.
      return c.tones[static_cast<std::size_t>(p.value % n)] + 12 * (p.value / n) + p.offset;
    }
  }
  return p.value;
}

std::vector<Song::Note> Song::notes() const {
  std::vector<Note> out;
  static const Chord kNoChord;
  for (int bar = 0; bar < bars; ++bar) {
    const double b0 = bar * static_cast<double>(beatsPerBar);
    // Without harmony the chord has root 0 and no tones, so pitches that follow it come down to
    // their offset.
    const Chord& chord = harmony.empty() ? kNoChord : harmony[static_cast<std::size_t>(bar) % harmony.size()];
    for (const Part& part : parts) {
      if (part.bars.empty()) continue;
      for (const PatternNote& n : part.bars[static_cast<std::size_t>(bar) % part.bars.size()])
        out.push_back({b0 + n.beat, n.length * part.legato, part.instrument, resolve(n.pitch, chord), n.velocity});
    }
  }
  return out;
}

long Song::loopSamples(int rate) const { return Patch::samplesFor(bars * beatsPerBar * (60.0 / bpm), rate); }

std::vector<float> Song::render(const std::map<std::string, Patch>& instruments, int rate) const {
  const double secPerBeat = 60.0 / bpm;
  LoopBuffer loop(static_cast<std::size_t>(loopSamples(rate)));
  // Lengths are keyed in sixteenths of a beat.
  std::map<std::tuple<std::string, int, long>, std::vector<float>> cache;
  for (const Note& n : notes()) {
    // Lengths of 1 and 1.02 beats both round to 16 and share a buffer, rendered at the length met
    // first.
    const auto key = std::make_tuple(n.instrument, n.midi, std::lround(n.length * 16));
    auto it = cache.find(key);
    if (it == cache.end()) {
      auto inst = instruments.find(n.instrument);
      if (inst == instruments.end()) throw std::invalid_argument("no instrument \"" + n.instrument + "\"");
      it = cache.emplace(key, inst->second.render(n.midi, n.length * secPerBeat, rate)).first;
    }
    // Velocity is applied only here, so notes that differ in nothing else share a rendering.
    loop.mix(static_cast<std::size_t>(std::lround(n.beat * secPerBeat * rate)), it->second, n.velocity);
  }
  if (echoGain > 0 && echoBeats > 0)
    loop.echo(static_cast<std::size_t>(Patch::samplesFor(echoBeats * secPerBeat, rate)), echoGain, echoRepeats);
  return loop.take();
}

}  // namespace soundgen
