/*
 * Turns a JSON sound design into checked in-memory objects and then renders those into clips.
 * parse() reads waves first, then instruments, effects, songs and groups, because each section
 * looks up names from the ones before it. The read helpers each take one JSON node, refuse unknown
 * keys and out-of-range values, and report a problem through JsonField::fail, which names the
 * place. Once parsed, a design is only read: render() finds a clip by name, renderAll() shares the
 * clips out among threads, and catalog() lists files and groups.
 */
#include "tools/soundgen/SoundDesign.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <climits>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace soundgen {
namespace {

using Waves = std::map<std::string, std::shared_ptr<const CycleTable>>;

constexpr int kHarmonicSteps = 2048;
// Bounds both the length of a song in readSong and the start of a child layer in readLayer.
constexpr double kMaxSeconds = 600;  // no clip runs longer than ten minutes

// The name becomes a file name through fileOf(), so dots, slashes and spaces are refused. Without
// capitals, two clips cannot differ by case alone and collide on a file system that ignores case.
bool isClipName(const std::string& s) {
  if (s.empty() || s.size() > 64) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// ------------------------------------------------------------ curves and envelopes

Curve readCurve(const JsonField& f) {
  // A bare number is shorthand for a curve that never changes, so 0.5 can stand wherever an object
  // could.
  if (f.isNumber()) return Curve::constant(f.number(-1e6, 1e6));
  if (!f.isObject()) f.fail("a curve is a number or an object");
  // The shape is recognised by one telling key, tested in this order, and allowOnly then refuses
  // keys of the other shapes. "from" and "over" cannot tell shapes apart, since glides and ramps
  // both use them.
  if (f.has("tau")) {
    f.allowOnly({"tau", "base", "plus"});
    // Base defaults to 0 and plus to 1, so {"tau": 0.2} alone is a plain decay. The lower bound on
    // tau keeps the time constant above zero.
    return Curve::decay(f.number("base", -1e6, 1e6, 0), f.number("plus", -1e6, 1e6, 1), f["tau"].number(1e-5, 600));
  }
  if (f.has("octaves")) {
    f.allowOnly({"from", "octaves", "over"});
    return Curve::glide(f["from"].number(1e-3, 1e6), f["octaves"].number(-16, 16), f["over"].number(1e-5, 600));
  }
  if (f.has("by")) {
    f.allowOnly({"from", "by", "over"});
    return Curve::ramp(f["from"].number(-1e6, 1e6), f["by"].number(-1e6, 1e6), f["over"].number(1e-5, 600));
  }
  if (f.has("rate")) {
    f.allowOnly({"rate", "base", "depth"});
    return Curve::wobble(f.number("base", -1e6, 1e6, 0), f["depth"].number(-1e6, 1e6), f["rate"].number(0, 1e5));
  }
  // No return follows, so this function relies on fail() throwing.
  f.fail("a curve object needs \"tau\" (a decay), \"by\" (a ramp), \"octaves\" (a glide) or \"rate\" (a wobble)");
}

// Adds the listed factors to the envelope in the order they are written, at most 16. An empty list
// is accepted and leaves a default Envelope.
Envelope readEnvelope(const JsonField& f) {
  Envelope env;
  for (const JsonField& factor : f.items(0, 16)) {
    // "until" has to be tested before oneOf below, because such a factor may also carry "level"
    // and would otherwise be taken for a plain level.
    if (factor.has("until")) {
      factor.allowOnly({"until", "level", "then"});
      // Without "level" the curve is a constant 1, and without "then" the last argument is 0.
      env.until(factor["until"].number(0, 600), factor.has("level") ? readCurve(factor["level"]) : Curve::constant(1),
                factor.number("then", 0, 600, 0));
      continue;
    }
    const std::string kind = factor.oneOf({"attack", "decay", "level", "release"});
    if (kind == "attack") {
      factor.allowOnly({"attack"});
      env.attack(factor["attack"].number(1e-5, 600));
    } else if (kind == "decay") {
      factor.allowOnly({"decay"});
      // Shorthand for a level: {"decay": 0.2} builds the same curve as {"level": {"tau": 0.2}},
      // given readCurve's defaults of base 0 and plus 1.
      env.level(Curve::decay(0, 1, factor["decay"].number(1e-5, 600)));
    } else if (kind == "level") {
      factor.allowOnly({"level"});
      env.level(readCurve(factor["level"]));
    } else {
      factor.allowOnly({"release", "after"});
      env.release(factor["release"].number(1e-5, 600), factor.number("after", 0, 600, 0));
    }
  }
  return env;
}

// ------------------------------------------------------------ sources and layers

Layer::Tone readTone(const JsonField& f, const Waves& waves) {
  f.allowOnly({"wave", "ratio", "hz", "vibrato", "bend", "fm"});
  Layer::Tone t;
  if (f.has("wave")) {
    const std::string name = f["wave"].text();
    // "sine" is not looked up and leaves t.wave unset. parse() refuses a user wave of that name,
    // so it could never be shadowed.
    if (name != "sine") {
      auto it = waves.find(name);
      if (it == waves.end()) f["wave"].fail("no wave \"" + name + "\" in \"waves\"");
      // Tones that name the same wave share one constant table.
      t.wave = it->second;
    }
  }
  // This has to look at the keys themselves: ratio is given 1 below when absent, so afterwards a
  // written ratio could not be told from the default.
  if (f.has("ratio") && f.has("hz")) f.fail("has both \"ratio\" (of the pitch) and \"hz\" (a fixed frequency)");
  t.ratio = f.number("ratio", 1e-3, 1e3, 1);
  if (f.has("hz")) t.hz = readCurve(f["hz"]);
  if (f.has("vibrato")) {
    const JsonField v = f["vibrato"];
    v.allowOnly({"depth", "rate"});
    t.vibratoDepth = v["depth"].number(-1, 1);
    t.vibratoRate = v["rate"].number(0, 1e3);
  }
  t.bend = f.number("bend", -1, 4, 0);
  if (f.has("fm")) {
    const JsonField m = f["fm"];
    m.allowOnly({"ratio", "index"});
    t.fmRatio = m["ratio"].number(1e-3, 1e3);
    t.fmIndex = readCurve(m["index"]);
  }
  return t;
}

Layer::NoiseSource readNoise(const JsonField& f) {
  f.allowOnly({"seed", "lowpass", "highpass", "difference", "poles"});
  Layer::NoiseSource n;
  // The range stops at INT_MAX and starts at 0, so the cast to unsigned cannot change the value.
  n.seed = static_cast<std::uint32_t>(f["seed"].integer(0, INT_MAX));
  // Counts the filter keys so that two of them are an error; otherwise the if chain below would
  // silently prefer lowpass. With none, the filter keeps its default.
  const int filters = (f.has("lowpass") ? 1 : 0) + (f.has("highpass") ? 1 : 0) + (f.has("difference") ? 1 : 0);
  if (filters > 1) f.fail("takes one of \"lowpass\", \"highpass\" and \"difference\"");
  if (f.has("poles") && !f.has("lowpass")) f["poles"].fail("only a lowpass has poles");
  if (f.has("lowpass")) {
    n.filter = Layer::NoiseSource::Filter::Lowpass;
    n.coefficient = readCurve(f["lowpass"]);
    n.poles = f.integer("poles", 1, 2, 1);
  } else if (f.has("highpass")) {
    n.filter = Layer::NoiseSource::Filter::Highpass;
    n.coefficient = readCurve(f["highpass"]);
  } else if (f.has("difference")) {
    // Only the key's presence selects this filter, so "difference": false is refused instead of
    // switching it on.
    if (!f["difference"].flag()) f["difference"].fail("must be true when given");
    n.filter = Layer::NoiseSource::Filter::Difference;
  }
  return n;
}

Layer::Crackle readCrackle(const JsonField& f) {
  f.allowOnly({"seed", "above", "split"});
  Layer::Crackle c;
  c.seed = static_cast<std::uint32_t>(f["seed"].integer(0, INT_MAX));
  c.above = static_cast<float>(f["above"].number(0, 1));
  // The lower bound is the value just read, so "above" must come first. With above 0.6, a split of
  // 0.5 is refused.
  c.split = static_cast<float>(f["split"].number(c.above, 1));
  return c;
}

// "start" is left out because only a nested layer may have it; readLayer adds it for children, and
// readPatch adds the keys of the top level.
const std::vector<const char*> kLayerKeys = {"gain", "env", "note", "tone", "noise", "crackle", "layers"};

// Reads one layer and, for a group, its children by recursion. It does not check for unknown keys
// itself: the caller does that first, because the permitted keys differ between the top level and
// a child.
Layer readLayer(const JsonField& f, const Waves& waves, int depth) {
  // Bounds the recursion. The top layer has depth 0, so depth 8 is still accepted and depth 9
  // fails.
  if (depth > 8) f.fail("layers nest too deep");
  Layer l;
  l.gain = f.number("gain", -1e3, 1e3, 1);
  if (f.has("note")) l.note = f["note"].integer(0, 127);
  if (f.has("env")) l.envelope = readEnvelope(f["env"]);
  const std::string source = f.oneOf({"tone", "noise", "crackle", "layers"});
  if (source == "tone") {
    l.source = readTone(f["tone"], waves);
  } else if (source == "noise") {
    l.source = readNoise(f["noise"]);
  } else if (source == "crackle") {
    l.source = readCrackle(f["crackle"]);
  } else {
    for (const JsonField& child : f["layers"].items(1, 64)) {
      // Works on a copy, so the shared key list never gains "start".
      std::vector<const char*> keys = kLayerKeys;
      keys.push_back("start");
      child.allowOnly(keys);
      Layer c = readLayer(child, waves, depth + 1);
      // Set by the parent after the child is read, since "start" places the child within its group
      // and has no meaning for a top layer.
      c.start = child.number("start", 0, kMaxSeconds, 0);
      l.layers.push_back(std::move(c));
    }
  }
  return l;
}

// The fields an instrument and an effect share: the layer at the top, fades and drive.
Patch readPatch(const JsonField& f, const Waves& waves, std::vector<const char*> ownKeys) {
  // The top layer, the fades and the caller's own fields all sit in one JSON object, so their keys
  // must be joined into a single list before the check. The caller reads the fields named in
  // ownKeys itself afterwards.
  std::vector<const char*> keys = kLayerKeys;
  keys.insert(keys.end(), {"fade", "drive"});
  keys.insert(keys.end(), ownKeys.begin(), ownKeys.end());
  f.allowOnly(keys);
  Patch p;
  p.voice = readLayer(f, waves, 0);
  if (f.has("fade")) {
    const std::vector<JsonField> fade = f["fade"].items(2, 2);
    p.fadeIn = fade[0].number(0, 10);
    p.fadeOut = fade[1].number(0, 10);
  }
  p.drive = f.number("drive", 0, 100, 0);
  return p;
}

// ------------------------------------------------------------ songs

Song::Pitch readPitch(const JsonField& f, bool haveHarmony) {
  // A number is an absolute MIDI note: 60 gives value 60. Text follows the harmony: "chord2+12"
  // gives ChordTone with value 2 and offset 12, and "root-5" gives Root with offset -5.
  Song::Pitch p;
  if (f.isNumber()) {
    p.value = f.integer(0, 127);
    return p;
  }
  const std::string s = f.text();
  // Marks how much of the text is consumed; whatever remains after the name and number must be the
  // shift.
  std::size_t at = 0;
  if (s.rfind("root", 0) == 0) {
    p.from = Song::Pitch::From::Root;
    at = 4;
  } else if (s.rfind("chord", 0) == 0) {
    p.from = Song::Pitch::From::ChordTone;
    at = 5;
    std::size_t end = at;
    while (end < s.size() && std::isdigit(static_cast<unsigned char>(s[end]))) ++end;
    // "chord" without a number and "chord100" both fail here. The two-digit limit also means
    // std::stoi below cannot overflow.
    if (end == at || end - at > 2) f.fail("\"" + s + "\": a chord tone is \"chord\" and its number, e.g. \"chord0\"");
    p.value = std::stoi(s.substr(at, end - at));
    at = end;
  } else {
    f.fail("\"" + s + "\" is not a pitch: a MIDI number, \"root\" or \"chordN\", with an optional +N or -N");
  }
  // Tested after the name is recognised, so that a misspelled pitch gets the message about
  // spelling. Plain numbers have already returned and need no harmony.
  if (!haveHarmony) f.fail("\"" + s + "\" follows the chords, but the song has no \"harmony\"");
  if (at < s.size()) {
    const std::string rest = s.substr(at);
    const bool sign = rest[0] == '+' || rest[0] == '-';
    // The size test comes first because begin() + 1 needs a character after the sign. "root+" and
    // "root+100" are both refused.
    const bool digits = rest.size() > 1 && rest.size() <= 3 && std::all_of(rest.begin() + 1, rest.end(), [](char c) {
                          return std::isdigit(static_cast<unsigned char>(c));
                        });
    if (!sign || !digits) f.fail("\"" + s + "\": the shift must be + or - and up to two digits");
    // std::stoi takes the sign along: "+12" gives 12 and "-5" gives -5.
    p.offset = std::stoi(rest);
  }
  return p;
}

// What a part passes down to each of its patterns; vel applies to notes that give no velocity of
// their own.
struct PatternContext {
  int beatsPerBar;
  bool haveHarmony;
  float vel;
};

double readBeat(const JsonField& f, int beatsPerBar) {
  const double b = f.number(0, beatsPerBar);
  // number() accepts its upper bound, so the bar line needs its own test: in a bar of 4 beats, 3.5
  // passes and 4 fails, being beat 0 of the next bar.
  if (b >= beatsPerBar) f.fail("a note must start inside its bar (before beat " + std::to_string(beatsPerBar) + ")");
  return b;
}

// A bar's notes: a list of [beat, length, pitch] or [beat, length, pitch, velocity], or an arpeggio.
std::vector<Song::PatternNote> readPattern(const JsonField& f, const PatternContext& ctx) {
  std::vector<Song::PatternNote> out;
  if (f.isArray()) {
    for (const JsonField& n : f.items(0, 1024)) {
      const std::vector<JsonField> v = n.items(3, 4);
      // Only the start is tied to the bar. The length may reach past its end.
      out.push_back({readBeat(v[0], ctx.beatsPerBar), v[1].number(0, 256), readPitch(v[2], ctx.haveHarmony),
                     v.size() > 3 ? static_cast<float>(v[3].number(0, 4)) : ctx.vel});
    }
    return out;
  }
  if (!f.isObject() || !f.has("arpeggio")) f.fail("a pattern is a list of notes or an {\"arpeggio\": ...} object");
  f.allowOnly({"arpeggio", "step", "over", "len", "transpose", "vel", "vels"});
  if (!ctx.haveHarmony) f.fail("an arpeggio follows the chords, but the song has no \"harmony\"");
  const std::vector<JsonField> tones = f["arpeggio"].items(1, 256);
  const std::string timing = f.oneOf({"step", "over"});
  // "step" is the distance between notes, while "over" is a span divided evenly: 4 beats over 8
  // tones gives a step of 0.5.
  const double step =
      timing == "step" ? f["step"].number(1e-3, 64) : f["over"].number(1e-3, 256) / static_cast<double>(tones.size());
  // By default a note is as long as the step, so it ends where the next one starts.
  const double len = f.number("len", 0, 256, step);
  const int transpose = f.integer("transpose", -48, 48, 0);
  const float vel = static_cast<float>(f.number("vel", 0, 4, ctx.vel));
  std::vector<float> vels;
  if (f.has("vels"))
    for (const JsonField& v : f["vels"].items(1, 256)) vels.push_back(static_cast<float>(v.number(0, 4)));
  for (std::size_t k = 0; k < tones.size(); ++k) {
    const double beat = static_cast<double>(k) * step;
    // Same rule as readBeat, needed because "over" may exceed the bar. With 4 tones over 8 beats
    // the step is 2, and in a bar of 4 beats the third tone, at beat 4, fails.
    if (beat >= ctx.beatsPerBar) f.fail("the arpeggio runs past the end of the bar");
    Song::Pitch p;
    p.from = Song::Pitch::From::ChordTone;
    p.value = tones[k].integer(0, 32);
    p.offset = transpose;
    // "vels" is cycled and replaces "vel" entirely: with three entries, the fourth note takes the
    // first one again.
    out.push_back({beat, len, p, vels.empty() ? vel : vels[k % vels.size()]});
  }
  return out;
}

Song::Part readPart(const JsonField& f, const std::map<std::string, Patch>& instruments, int beatsPerBar,
                    bool haveHarmony) {
  f.allowOnly({"instrument", "vel", "legato", "pattern", "bars", "phrases", "form"});
  Song::Part part;
  part.instrument = f["instrument"].text();
  // The instruments must be complete by now; render() later hands the same map to the song.
  if (!instruments.count(part.instrument)) f["instrument"].fail("no instrument \"" + part.instrument + "\"");
  part.legato = f.number("legato", 0, 4, 1);
  const PatternContext ctx{beatsPerBar, haveHarmony, static_cast<float>(f.number("vel", 0, 4, 1))};
  const std::string kind = f.oneOf({"pattern", "bars", "phrases"});
  // Without this, a form beside "pattern" or "bars" would be accepted and ignored.
  if (kind != "phrases" && f.has("form")) f["form"].fail("a form orders phrases; this part has none");
  if (kind == "pattern") {
    part.bars.push_back(readPattern(f["pattern"], ctx));
  } else if (kind == "bars") {
    for (const JsonField& bar : f["bars"].items(1, 1024)) part.bars.push_back(readPattern(bar, ctx));
  } else {
    std::map<std::string, std::vector<std::vector<Song::PatternNote>>> phrases;
    // Each phrase is read in full here, even one that the form never uses, so mistakes in it are
    // still reported.
    for (const auto& [name, bars] : f["phrases"].members())
      for (const JsonField& bar : bars.items(1, 1024)) phrases[name].push_back(readPattern(bar, ctx));
    for (const JsonField& name : f["form"].items(1, 256)) {
      auto it = phrases.find(name.text());
      if (it == phrases.end()) name.fail("no phrase \"" + name.text() + "\"");
      // Copies the bars, because a form may repeat a phrase. If a has 2 bars and b has 1, the form
      // a, b, a yields 5 bars.
      part.bars.insert(part.bars.end(), it->second.begin(), it->second.end());
    }
  }
  return part;
}

// Reads the musical fields only. parse() checks the keys, because "clip" and "peak" lie in the
// same object.
Song readSong(const JsonField& f, const std::map<std::string, Patch>& instruments) {
  Song s;
  s.bpm = f["bpm"].number(20, 400);
  s.beatsPerBar = f["beatsPerBar"].integer(1, 64);
  s.bars = f["bars"].integer(1, 1024);
  // Beats times 60 / bpm gives seconds: 16 bars of 4 beats at 120 bpm last 32. The ranges above
  // limit the integer product to 65536.
  if (s.bars * s.beatsPerBar * 60.0 / s.bpm > kMaxSeconds) f.fail("the song is longer than ten minutes");
  if (f.has("echo")) {
    const JsonField e = f["echo"];
    e.allowOnly({"beats", "gain", "repeats"});
    s.echoBeats = e["beats"].number(1e-3, 64);
    s.echoGain = static_cast<float>(e["gain"].number(0, 0.99));
    s.echoRepeats = e.integer("repeats", 1, 8, 2);
  }
  if (f.has("harmony")) {
    for (const JsonField& h : f["harmony"].items(1, 1024)) {
      h.allowOnly({"chord", "root"});
      Song::Chord c;
      for (const JsonField& t : h["chord"].items(1, 12)) c.tones.push_back(t.integer(0, 127));
      c.root = h["root"].integer(0, 127);
      s.harmony.push_back(std::move(c));
    }
  }
  // Must follow the harmony, since each part is told whether there are chords to follow. The range
  // check after it needs all the parts, as it goes through the song's resulting notes.
  for (const JsonField& p : f["parts"].items(1, 64))
    s.parts.push_back(readPart(p, instruments, s.beatsPerBar, !s.harmony.empty()));
  // Chord tones counted upwards and shifts can leave the keyboard.
  for (const Song::Note& n : s.notes())
    if (n.midi < 0 || n.midi > 127)
      f.fail("bar " + std::to_string(static_cast<int>(n.beat / s.beatsPerBar) + 1) + ": the " + n.instrument +
             " part plays MIDI note " + std::to_string(n.midi) + ", outside 0..127");
  return s;
}

// "taken" holds the effects and songs read so far, so a name is unique across both. A repeated
// name would make two clips write the same file.
std::string readClipName(const JsonField& f, const std::vector<std::string>& taken) {
  const std::string name = f.text();
  if (!isClipName(name)) f.fail("\"" + name + "\": a clip name is 1 to 64 of a-z, 0-9 and _ (it names the file)");
  if (std::find(taken.begin(), taken.end(), name) != taken.end()) f.fail("a second clip named \"" + name + "\"");
  return name;
}

}  // namespace

SoundDesign SoundDesign::parse(const std::string& text) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // Rethrown as DataError so that callers handle bad syntax and bad content alike.
    throw DataError(std::string("malformed JSON: ") + e.what());
  }
  const JsonField root(doc, "design");
  root.allowOnly({"sampleRate", "waves", "instruments", "effects", "songs", "groups"});
  SoundDesign d;
  d.m_rate = root["sampleRate"].integer(8000, 192000);
  if (root.has("waves")) {
    for (const auto& [name, w] : root["waves"].members()) {
      if (name == "sine") w.fail("\"sine\" is built in");
      w.allowOnly({"harmonics", "drive"});
      std::vector<CycleTable::Harmonic> mix;
      for (const JsonField& h : w["harmonics"].items(1, 64)) {
        const std::vector<JsonField> v = h.items(2, 2);
        mix.push_back({v[0].integer(1, 256), v[1].number(-1e3, 1e3)});
      }
      // The table is built once and held as constant, so patches and rendering threads can share
      // it.
      d.m_waves[name] =
          std::make_shared<const CycleTable>(CycleTable::harmonics(mix, w.number("drive", 0, 100, 0), kHarmonicSteps));
    }
  }
  if (root.has("instruments")) {
    for (const auto& [name, f] : root["instruments"].members()) {
      Patch p = readPatch(f, d.m_waves, {"tail", "drum"});
      p.tail = f["tail"].number(0, 60);
      p.drum = f.flag("drum", false);
      d.m_instruments[name] = std::move(p);
    }
  }
  std::vector<std::string> names;
  if (root.has("effects")) {
    for (const JsonField& f : root["effects"].items(0, 256)) {
      Effect e;
      e.clip = readClipName(f["clip"], names);
      e.patch = readPatch(f, d.m_waves, {"clip", "seconds", "peak"});
      // An effect keeps its "seconds" in the field that an instrument fills from "tail".
      e.patch.tail = f["seconds"].number(1e-3, 60);
      e.peak = static_cast<float>(f["peak"].number(0.01, 1));
      names.push_back(e.clip);
      d.m_effects.push_back(std::move(e));
    }
  }
  if (root.has("songs")) {
    for (const JsonField& f : root["songs"].items(0, 64)) {
      // Lists readSong's keys as well, so a new song field must be added both here and there.
      f.allowOnly({"clip", "peak", "bpm", "beatsPerBar", "bars", "echo", "harmony", "parts"});
      Music m;
      m.clip = readClipName(f["clip"], names);
      m.peak = static_cast<float>(f["peak"].number(0.01, 1));
      m.song = readSong(f, d.m_instruments);
      names.push_back(m.clip);
      d.m_songs.push_back(std::move(m));
    }
  }
  if (root.has("groups")) {
    for (const auto& [name, f] : root["groups"].members()) {
      f.allowOnly({"clips", "volume", "loop", "voices"});
      Group g;
      for (const JsonField& c : f["clips"].items(1, 64)) {
        // Names from both effects and songs are complete by now. The same clip may appear in
        // several groups.
        if (std::find(names.begin(), names.end(), c.text()) == names.end()) c.fail("no clip \"" + c.text() + "\"");
        g.clips.push_back(c.text());
      }
      g.volume = f.number("volume", 0, 1, 1);
      g.loop = f.flag("loop", false);
      g.voices = f.integer("voices", 1, 64, 4);
      d.m_groups[name] = std::move(g);
    }
  }
  return d;
}

SoundDesign SoundDesign::load(const std::string& path) {
  // Binary mode hands the bytes to the parser without newline translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(path + ": cannot read the file");
  std::ostringstream ss;
  ss << in.rdbuf();
  try {
    return parse(ss.str());
  } catch (const DataError& e) {
    throw DataError(path + ": " + e.what());
  }
}

std::vector<std::string> SoundDesign::clipNames() const {
  std::vector<std::string> out;
  for (const Effect& e : m_effects) out.push_back(e.clip);
  for (const Music& m : m_songs) out.push_back(m.clip);
  return out;
}

// The pointer refers into this design and must not outlive it. An effect's name gives null too,
// since only songs are searched.
const Song* SoundDesign::song(const std::string& clip) const {
  for (const Music& m : m_songs)
    if (m.clip == clip) return &m.song;
  return nullptr;
}

// Names are unique, so at most one entry matches. No member is changed, which lets renderAll()
// call this from several threads at once.
Clip SoundDesign::render(const std::string& clip) const {
  for (const Effect& e : m_effects)
    if (e.clip == clip) return Clip::normalised(clip, e.patch.render(0, 0, m_rate), e.peak, m_rate);
  for (const Music& m : m_songs)
    if (m.clip == clip) return Clip::normalised(clip, m.song.render(m_instruments, m_rate), m.peak, m_rate);
  throw std::out_of_range("no clip \"" + clip + "\" in the sound design");
}

std::vector<Clip> SoundDesign::renderAll(unsigned threads) const {
  const std::vector<std::string> names = clipNames();
  // Sized before any thread starts, so the vector never reallocates and each thread writes to its
  // own elements without a lock.
  std::vector<Clip> out(names.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // The atomic increment gives each index to exactly one thread, and the index fixes the place
    // in the result, whatever order the clips finish in.
    for (std::size_t i = next++; i < names.size(); i = next++) out[i] = render(names[i]);
  };
  std::vector<std::thread> pool;
  // Counting starts at 1 because the calling thread works too. With 4 threads, 10 clips start 3
  // extra threads and 2 clips start just 1; a request for 0 or 1 starts none.
  for (unsigned t = 1; t < std::max(1u, threads) && t < names.size(); ++t) pool.emplace_back(work);
  work();
  // The workers hold references to names, out and next, so they must finish before this function
  // returns.
  for (std::thread& t : pool) t.join();
  return out;
}

nlohmann::json SoundDesign::catalog() const {
  // Made objects explicitly, so that a design without clips or groups writes {} and not null.
  nlohmann::json clips = nlohmann::json::object(), groups = nlohmann::json::object();
  for (const std::string& name : clipNames()) clips[name] = fileOf(name);
  for (const auto& [name, g] : m_groups)
    groups[name] = {{"clips", g.clips}, {"volume", g.volume}, {"loop", g.loop}, {"voices", g.voices}};
  return {{"clips", clips}, {"groups", groups}};
}

}  // namespace soundgen
