/*
 * Renders a patch sample by sample through a tree of layer states. render() builds the root state,
 * which builds those of the layers below it, and then asks the root for each sample. A source
 * makes its own signal, a sum adds the children that have started, and gain and envelope apply at
 * each level on the way up. Phases, filters and noise advance with each call, so samples must be
 * asked for once each and in order. Saturation and edge fades work on the finished sum.
 */
#include "tools/soundgen/Patch.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/Noise.h"

namespace soundgen {
namespace {

// The running state of one layer (phases, filters, noise) while a patch renders.
class LayerState {
public:
  // A layer's own note replaces the inherited one for its children too. The noise seed is computed
  // from m_note, so m_note must stay declared before m_noise.
  LayerState(const Layer& layer, int parentNote, double held, int rate)
      : m_layer(layer),
        m_note(layer.note.value_or(parentNote)),
        m_held(held),
        m_dt(1.0 / rate),
        m_noise(seedOf(layer, m_note)) {
    if (const Layer::Tone* t = std::get_if<Layer::Tone>(&layer.source)) {
      m_wave = t->wave ? t->wave.get() : &CycleTable::unitSine();
      // Phase is summed step by step only when the frequency can change; a fixed one uses m_hz ·
      // t, which gathers no rounding error.
      m_integrate = (t->hz && !t->hz->isConstant()) || t->vibratoDepth != 0 || t->bend != 0;
      m_hz = t->hz ? t->hz->at(0) : t->ratio * Patch::hz(m_note);
    }
    m_children.reserve(layer.layers.size());
    // Each state refers to its layer instead of copying it, so the tree must stay in place while
    // the states live.
    for (const Layer& child : layer.layers) m_children.emplace_back(child, m_note, held, rate);
  }

  // The layer's output at sample `index`, `t` seconds after it started.
  double value(long index, double t, long heldSamples, int rate) {
    double content = 0;
    if (const Layer::Tone* tone = std::get_if<Layer::Tone>(&m_layer.source)) {
      content = toneAt(*tone, t);
    } else if (const Layer::NoiseSource* noise = std::get_if<Layer::NoiseSource>(&m_layer.source)) {
      content = noiseAt(*noise, t);
    } else if (const Layer::Crackle* c = std::get_if<Layer::Crackle>(&m_layer.source)) {
      const float v = m_noise.next();
      content = v > c->above ? (v > c->split ? 1.0 : -1.0) : 0.0;
    } else {
      bool first = true;
      for (std::size_t k = 0; k < m_children.size(); ++k) {
        const double start = m_layer.layers[k].start;
        // A child isn't called before its start, so its noise and filters begin there. It gets its
        // own time but the unshifted index, so releases still count from the end of the note's
        // hold.
        if (t < start) continue;
        const double v = m_children[k].value(index, t - start, heldSamples, rate);
        content = first ? v : content + v;
        first = false;
      }
    }
    const double e = m_layer.envelope.empty() ? 1.0 : m_layer.envelope.at({index, t, heldSamples, rate});
    return m_layer.gain * e * content;
  }

private:
  // Unsigned arithmetic wraps, so large seeds stay defined. Seed 1 on note 60 gives 1 + 7919 · 60
  // = 475141.
  static std::uint32_t seedOf(const Layer& layer, int note) {
    if (const Layer::NoiseSource* n = std::get_if<Layer::NoiseSource>(&layer.source))
      return n->seed + 7919u * static_cast<std::uint32_t>(note);
    if (const Layer::Crackle* c = std::get_if<Layer::Crackle>(&layer.source))
      return c->seed + 7919u * static_cast<std::uint32_t>(note);
    // Tones and sums don't draw from the noise, so this value has no effect.
    return 1;
  }

  double toneAt(const Layer::Tone& tone, double t) {
    const CycleTable& sine = CycleTable::unitSine();
    double phase, modPhase;
    if (m_integrate) {
      const double f = tone.hz ? tone.hz->at(t) : m_hz;
      double m = 1.0;
      // The phase runs over half a cycle during the hold, so the bend is 0 at the start, full
      // halfway and 0 again at the end. A hold of 0 counts as already over.
      if (tone.bend != 0) m += tone.bend * sine.at(0.5 * (m_held > 0 ? std::min(1.0, t / m_held) : 1.0));
      if (tone.vibratoDepth != 0) m += tone.vibratoDepth * sine.at(tone.vibratoRate * t);
      // Phase is in cycles: 441 Hz at 22050 samples a second adds 0.02 a call.
      m_phase += f * m * m_dt;
      phase = m_phase;
      modPhase = tone.fmRatio * m_phase;
    } else {
      phase = m_hz * t;
      modPhase = tone.fmRatio * m_hz * t;
    }
    // The index is in radians and the phase in cycles, hence the division by kTau.
    if (tone.fmRatio > 0) phase += tone.fmIndex.at(t) * sine.at(modPhase) / kTau;
    return m_wave->at(phase);
  }

  double noiseAt(const Layer::NoiseSource& n, double t) {
    const float w = m_noise.next();
    switch (n.filter) {
      case Layer::NoiseSource::Filter::None: return w;
      case Layer::NoiseSource::Filter::Lowpass: {
        const float a = static_cast<float>(n.coefficient.at(t));
        // Moves the fraction a of the way to the input: with a = 0.25, a steady input of 1 gives
        // 0.25, then 0.4375.
        m_lp1 += a * (w - m_lp1);
        if (n.poles < 2) return m_lp1;
        m_lp2 += a * (m_lp1 - m_lp2);
        return m_lp2;
      }
      case Layer::NoiseSource::Filter::Highpass: {
        const float a = static_cast<float>(n.coefficient.at(t));
        m_lp1 += a * (w - m_lp1);
        // What the lowpass leaves out is the high part.
        return w - m_lp1;
      }
      case Layer::NoiseSource::Filter::Difference: {
        const float d = w - m_prev;
        m_prev = w;
        return d;
      }
    }
    return w;
  }

  const Layer& m_layer;
  int m_note;
  double m_held;  // seconds
  double m_dt;
  const CycleTable* m_wave = nullptr;
  bool m_integrate = false;
  double m_hz = 0;
  double m_phase = 0;
  Noise m_noise;
  float m_lp1 = 0, m_lp2 = 0, m_prev = 0;
  std::vector<LayerState> m_children;
};

}  // namespace

double Patch::hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

long Patch::samplesFor(double seconds, int rate) { return std::lround(seconds * rate); }

// A fade longer than the buffer is cut to its length. Over 4 samples the rise is 0, 0.25, 0.5,
// 0.75, so the outermost sample is exactly 0.
void Patch::fadeEdges(std::vector<float>& b, double inSec, double outSec, int rate) {
  const long n = static_cast<long>(b.size());
  const long fi = std::min(n, samplesFor(inSec, rate)), fo = std::min(n, samplesFor(outSec, rate));
  for (long i = 0; i < fi; ++i) b[static_cast<std::size_t>(i)] *= static_cast<float>(i) / static_cast<float>(fi);
  for (long i = 0; i < fo; ++i)
    b[static_cast<std::size_t>(n - 1 - i)] *= static_cast<float>(i) / static_cast<float>(fo);
}

std::vector<float> Patch::render(int note, double held, int rate) const {
  // With no hold, releases count from the start and only the tail sets the length.
  if (drum) held = 0;
  const long n = samplesFor(held + tail, rate);
  const long heldSamples = samplesFor(held, rate);
  std::vector<float> b(static_cast<std::size_t>(std::max(0L, n)));
  LayerState top(voice, note, held, rate);
  const double dt = 1.0 / rate;
  for (long i = 0; i < n; ++i) {
    // Time is worked out from i each time, so rounding errors don't add up over a long note.
    const double v = top.value(i, i * dt, heldSamples, rate);
    b[static_cast<std::size_t>(i)] = static_cast<float>(drive > 0 ? std::tanh(drive * v) : v);
  }
  if (fadeIn > 0 || fadeOut > 0) fadeEdges(b, fadeIn, fadeOut, rate);
  return b;
}

}  // namespace soundgen
