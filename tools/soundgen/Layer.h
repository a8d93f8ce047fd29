#pragma once
// One strand of a sound: a source (an oscillator, filtered noise or
// crackle) or a sum of layers below it, times a gain and an envelope. A
// patch, an instrument or an effect, is a tree of layers.
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "tools/soundgen/CycleTable.h"
#include "tools/soundgen/Curve.h"
#include "tools/soundgen/Envelope.h"

namespace soundgen {

struct Layer {
  /// An oscillator reading a cycle table at the layer's pitch times `ratio`, or at `hz`.
  struct Tone {
    std::shared_ptr<const CycleTable> wave;  // null: the sine
    double ratio = 1;
    std::optional<Curve> hz;                   // an absolute frequency instead of the pitch
    double vibratoDepth = 0, vibratoRate = 0;  // frequency × (1 + depth·sin(2π·rate·t))
    double bend = 0;                           // frequency × (1 + bend·sin(π·u)), u = t / held length (capped at 1)
    double fmRatio = 0;                        // > 0: the phase is modulated by a sine at ratio × the phase
    Curve fmIndex = Curve::constant(0);        // modulation depth in radians
  };

  /// White noise, seeded with seed + 7919 × the layer's pitch (so that every note has its own), filtered.
  struct NoiseSource {
    enum class Filter { None, Lowpass, Highpass, Difference };
    std::uint32_t seed = 1;
    Filter filter = Filter::None;
    Curve coefficient = Curve::constant(1);  // of the one-pole lowpass (0..1)
    int poles = 1;                           // lowpass only: 1 or 2 stages
  };

  /// Sparse clicks: a noise value above `above` gives a click, upward when it is also above `split`.
  struct Crackle {
    std::uint32_t seed = 1;
    float above = 0.99f, split = 0.995f;
  };

  double gain = 1;
  double start = 0;         // seconds after the sound starts
  std::optional<int> note;  // the pitch (MIDI number) of this layer and those below; else the parent's
  Envelope envelope;
  std::variant<std::monostate, Tone, NoiseSource, Crackle> source;  // none: the sum of `layers`
  std::vector<Layer> layers;
};

}  // namespace soundgen
