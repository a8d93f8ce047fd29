#pragma once
// A looping piece: a tempo, a chord per bar (cycled) and parts that play a
// pattern of notes in every bar (or a cycle of patterns, one a bar), each on
// an instrument. Pitches may be absolute or follow the bar's chord.
#include <map>
#include <string>
#include <vector>

#include "tools/soundgen/Patch.h"

namespace soundgen {

class Song final {
public:
  /// A MIDI note number, or a tone of the bar's chord or its root, plus semitones.
  struct Pitch {
    enum class From { Midi, Root, ChordTone };
    From from = From::Midi;
    int value = 60;  // the MIDI number, or the chord tone (counting on upwards: tone n of an n-note chord is its first
                     // an octave up)
    int offset = 0;
  };

  struct PatternNote {
    double beat;    // from the start of the bar
    double length;  // in beats (drums ignore it)
    Pitch pitch;
    float velocity;
  };

  struct Chord {
    std::vector<int> tones;  // MIDI numbers, lowest first
    int root = 0;
  };

  struct Part {
    std::string instrument;
    std::vector<std::vector<PatternNote>> bars;  // bar b plays bars[b % size]
    double legato = 1;                           // every length × this
  };

  /// A note of the song, ready to render.
  struct Note {
    double beat;    // from the start of the loop
    double length;  // beats
    std::string instrument;
    int midi;
    float velocity;
  };

  double bpm = 120;
  int beatsPerBar = 4;
  int bars = 1;
  std::vector<Chord> harmony;  // bar b has harmony[b % size]
  std::vector<Part> parts;
  double echoBeats = 0;  // echo delay; 0: no echo
  float echoGain = 0;
  int echoRepeats = 2;

  /// Every note in the order it is mixed: bar by bar, and part by part within a bar.
  std::vector<Note> notes() const;
  /// The MIDI number of a pitch over a chord.
  static int resolve(const Pitch& p, const Chord& c);
  /// Samples in one pass of the loop.
  long loopSamples(int rate) const;
  /// Mixes every note into one pass of the loop; notes ringing past the end wrap round to the start.
  /// Each distinct note (instrument, pitch, length) is rendered once.
  std::vector<float> render(const std::map<std::string, Patch>& instruments, int rate) const;
};

}  // namespace soundgen
