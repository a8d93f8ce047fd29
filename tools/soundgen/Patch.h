#pragma once
// A playable sound: a layer tree plus how long it rings, edge fades and an
// optional soft saturation. Instruments render one note at a time; an effect
// is a patch rendered once.
#include <vector>

#include "tools/soundgen/Layer.h"

namespace soundgen {

class Patch final {
public:
  Layer voice;
  double tail = 0;                 // seconds rendered past the held length
  bool drum = false;               // the written length is ignored: a drum only rings for its tail
  double fadeIn = 0, fadeOut = 0;  // seconds faded at either end, so that no buffer starts or stops with a step
  double drive = 0;                // > 0: the output is tanh(drive·x)

  /// One note (MIDI number; the pitch of layers that set none) held for `held` seconds.
  std::vector<float> render(int note, double held, int rate) const;

  /// Equal-tempered frequency of a MIDI note (A4 = 69 = 440 Hz).
  static double hz(int midi);
  static long samplesFor(double seconds, int rate);
  /// Fades the first inSec and the last outSec of a buffer linearly.
  static void fadeEdges(std::vector<float>& b, double inSec, double outSec, int rate);
};

}  // namespace soundgen
