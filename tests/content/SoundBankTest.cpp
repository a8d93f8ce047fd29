// The game's sounds, as the build rendered them and the game loads them:
// every group plays an audible clip of its kind, music never falls silent and
// loops seamlessly, effects are distinct. The generator renders the same files
// every time and names the place of every mistake in the design; the real
// program loads its sounds from files (synthesising nothing) and goes on when
// one is missing.
#include "content/SoundBank.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundCatalog.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/SoundTestFiles.h"
#include "tools/soundgen/Envelope.h"
#include "tools/soundgen/LoopBuffer.h"
#include "tools/soundgen/SoundDesign.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// ------------------------------------------------------------ the loaded files

struct LoadedSounds {
  // Says which clips a group holds and which file each clip is read from.
  eng::SoundCatalog catalog;
  std::map<std::string, eng::AudioClip> clips;  // read back from the files
};

// Read once for the whole file.
const LoadedSounds& sounds() {
  // A static local is filled at the first call and kept until the program ends, so the pointers
  // handed out by the two lookups below stay valid in all tests.
  static const LoadedSounds loaded = [] {
    LoadedSounds s;
    s.catalog.load(reef::soundDir() + "/catalog.json");
    for (const auto& [name, path] : s.catalog.clipFiles()) {
      eng::WavData w;
      std::string error;
      // A file that cannot be read is left out rather than failing here, so the lookup gives null
      // and the test that needs the clip can report it by name.
      if (!eng::WavFile::read(path, w, error)) continue;
      s.clips[name] = eng::AudioClip{name, w.sampleRate, w.channels, std::move(w.samples)};
    }
    return s;
  }();
  return loaded;
}

// Returns null for an unknown name and for a clip whose file could not be read.
const eng::AudioClip* clipNamed(const std::string& name) {
  auto it = sounds().clips.find(name);
  return it == sounds().clips.end() ? nullptr : &it->second;
}

// Returns null when the catalogue has no such group; callers assert on that before they use the
// clips.
const eng::SoundGroup* groupNamed(const std::string& name) {
  auto it = sounds().catalog.groups().find(name);
  return it == sounds().catalog.groups().end() ? nullptr : &it->second;
}

// The sample count covers all channels, so it is divided by both: 44100 samples at 22050 Hz last 2
// s in mono and 1 s in stereo.
double seconds(const eng::AudioClip& c) { return static_cast<double>(c.samples.size()) / (c.sampleRate * c.channels); }

// Root mean square over the samples from "from" up to but not including "to", in 16-bit units. The
// sum is kept in double because a single square can already reach about 1.07e9. An empty range
// gives 0 instead of a division by zero.
double rms(const eng::AudioClip& c, std::size_t from, std::size_t to) {
  double s = 0;
  for (std::size_t i = from; i < to; ++i) s += static_cast<double>(c.samples[i]) * c.samples[i];
  return to > from ? std::sqrt(s / static_cast<double>(to - from)) : 0.0;
}

// Sign changes per second: a rough measure of how bright a sound is.
double crossingsPerSecond(const eng::AudioClip& c, std::size_t from, std::size_t to) {
  // Starts one past "from" because each sample is compared with the one before it; zero counts as
  // positive. A steady tone crosses twice per cycle, so 440 Hz gives about 880 a second. The range
  // must not be empty, as its length is the divisor.
  int n = 0;
  for (std::size_t i = from + 1; i < to; ++i)
    if ((c.samples[i - 1] < 0) != (c.samples[i] < 0)) ++n;
  return n * static_cast<double>(c.sampleRate) / static_cast<double>(to - from);
}

struct GroupCase {
  const char* group;
  bool music;
};

// The table also supplies expected totals: later tests take its size, 9, as the number of clip
// files, which holds while every group has a single clip of its own.
const GroupCase kGroups[] = {
    {"shot", false}, {"button", false}, {"nguyentu", false}, {"bom", false}, {"coin", false},
    {"bg1", true},   {"bg2", true},     {"bg3", true},       {"bg4", true},
};

class SoundGroupTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(SoundGroupTest, GroupPlaysAnAudibleClipOfItsKind) {
  const GroupCase& gc = GetParam();
  const eng::SoundGroup* g = groupNamed(gc.group);
  ASSERT_NE(g, nullptr) << gc.group;
  ASSERT_FALSE(g->clips.empty());
  // Works both ways: music has to loop, and an effect must not.
  EXPECT_EQ(g->loop, gc.music);
  EXPECT_GT(g->volume, 0.0f);
  EXPECT_GE(g->voiceLimit, 1);
  for (const std::string& name : g->clips) {
    const eng::AudioClip* c = clipNamed(name);
    ASSERT_NE(c, nullptr) << name << " has no readable file";
    EXPECT_EQ(c->channels, 1);
    EXPECT_GT(c->sampleRate, 8000);
    ASSERT_FALSE(c->samples.empty());
    // audible, and normalised below full scale so nothing clips
    EXPECT_GT(rms(*c, 0, c->samples.size()), 1500.0) << name;
    int peak = 0;
    // Widened to int first, so that -32768 counts as 32768, a value 16 bits cannot hold. A
    // negative peak at full scale therefore fails the limit below as well.
    for (std::int16_t s : c->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 32767) << name;
    if (gc.music) {
      // Length separates the kinds: music lasts at least 30 s and an effect less than 2.5 s.
      EXPECT_GE(seconds(*c), 30.0) << name;
    } else {
      EXPECT_LT(seconds(*c), 2.5) << name;
      // effects start and stop at rest: no click at either end
      EXPECT_LT(std::abs(c->samples.front()), 300) << name;
      EXPECT_LT(std::abs(c->samples.back()), 300) << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllGroups, SoundGroupTest, ::testing::ValuesIn(kGroups),
                         [](const ::testing::TestParamInfo<GroupCase>& i) { return std::string(i.param.group); });

TEST(SoundBankTest, MusicNeverFallsSilentAndItsLoopSeamIsContinuous) {
  for (const char* name : {"bg1", "bg2", "bg3", "bg4"}) {
    ASSERT_NE(groupNamed(name), nullptr) << name;
    const eng::AudioClip* c = clipNamed(groupNamed(name)->clips.front());
    ASSERT_NE(c, nullptr);
    const std::size_t n = c->samples.size();
    // Windows of four seconds laid end to end. A rest at the end shorter than a window is not
    // measured: a track of 30 s gives seven windows, which cover 28 s.
    const std::size_t window = static_cast<std::size_t>(c->sampleRate) * 4;
    for (std::size_t from = 0; from + window <= n; from += window)
      EXPECT_GT(rms(*c, from, from + window), 300.0) << name << " is silent around " << from / c->sampleRate << " s";
    // Played in a loop, the last sample is followed by the first: that step
    // must look like any other step of the track, not like a cut.
    double meanStep = 0;
    // The average jump between neighbouring samples is the yardstick for the seam, so a lively
    // track may have a larger step there than a calm one.
    for (std::size_t i = 1; i < n; ++i) meanStep += std::abs(c->samples[i] - c->samples[i - 1]);
    meanStep /= static_cast<double>(n - 1);
    const double seam = std::abs(c->samples.back() - c->samples.front());
    // With a mean step of 200 the seam may be up to 864. The fixed 64 leaves a very quiet track
    // some room, where four times the mean would be close to nothing.
    EXPECT_LE(seam, 4 * meanStep + 64) << name << ": seam step " << seam << ", mean step " << meanStep;
    // and the few samples either side of the seam continue smoothly
    double around = 0;
    // Finds the largest step among the last nine samples, so the seam is also judged by what the
    // track is doing just before it ends.
    for (std::size_t k = 1; k <= 8; ++k)
      around = std::max<double>(around, std::abs(c->samples[n - k] - c->samples[n - k - 1]));
    EXPECT_LE(seam, 3 * around + 4 * meanStep + 64) << name;
  }
}

TEST(SoundBankTest, EffectsHaveTheirOwnCharacter) {
  // Checked for all four first, because the lines after the loop use the lookups without testing
  // for null.
  for (const char* g : {"coin", "bom", "nguyentu", "shot"}) {
    ASSERT_NE(groupNamed(g), nullptr) << g;
    ASSERT_NE(clipNamed(groupNamed(g)->clips.front()), nullptr) << g;
  }
  const eng::AudioClip& coin = *clipNamed(groupNamed("coin")->clips.front());
  const eng::AudioClip& boom = *clipNamed(groupNamed("bom")->clips.front());
  const eng::AudioClip& sweep = *clipNamed(groupNamed("nguyentu")->clips.front());
  // the coin chime is bright, the explosion dark
  EXPECT_GT(crossingsPerSecond(coin, 0, coin.samples.size()), 5 * crossingsPerSecond(boom, 0, boom.samples.size()));
  // the kill-all sweep rises: its middle is brighter than its start
  const std::size_t q = sweep.samples.size() / 6;
  // The clip is cut into sixths. The first is compared with the fourth, which begins at the
  // middle, so the sweep must at least double its crossings by then.
  EXPECT_GT(crossingsPerSecond(sweep, 3 * q, 4 * q), 2 * crossingsPerSecond(sweep, 0, q));
  // the explosion outlasts the cannon pop
  EXPECT_GT(seconds(boom), 3 * seconds(*clipNamed(groupNamed("shot")->clips.front())));
}

// ------------------------------------------------------------ the generator

TEST(SoundBankTest, TheFilesAreTheGeneratorsOutputEveryClipIsDistinctAndRenderingIsDeterministic) {
  const soundgen::SoundDesign design = soundgen::SoundDesign::load(REEF_SOUND_DESIGN);
  // Rendered once on one thread and once on four; equal samples show that the work can be shared
  // out without changing the result.
  const std::vector<soundgen::Clip> alone = design.renderAll(1), shared = design.renderAll(4);
  // The sizes must agree before the loop uses one index for both lists.
  ASSERT_EQ(alone.size(), sounds().clips.size()) << "one file per clip of the design";
  ASSERT_EQ(shared.size(), alone.size());
  for (std::size_t i = 0; i < alone.size(); ++i) {
    const std::string& name = alone[i].name;
    // Compared inside EXPECT_TRUE so that a failure prints the clip's name and not a listing of
    // samples.
    EXPECT_TRUE(alone[i].samples == shared[i].samples) << name << " depends on how many threads render";
    const eng::AudioClip* file = clipNamed(name);
    ASSERT_NE(file, nullptr) << name;
    EXPECT_EQ(file->sampleRate, alone[i].sampleRate) << name;
    EXPECT_TRUE(file->samples == alone[i].samples) << name << ": the file is not what the design renders";
    // Looking only at earlier clips meets each pair once: nine clips make 36 comparisons.
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_FALSE(alone[i].samples == alone[j].samples) << name << " equals " << alone[j].name;
  }
  std::ifstream in(reef::soundDir() + "/catalog.json");
  // With exceptions turned off, a catalogue that cannot be parsed becomes a discarded value, which
  // equals nothing, so the test fails here instead of throwing.
  EXPECT_EQ(json::parse(in, nullptr, false), design.catalog()) << "the catalogue is the design's";
}

struct MixCase {
  const char* what;
  std::vector<float> loop;  // before the mix
  // Where the part starts; it may lie past the end of the loop and is then wrapped.
  std::size_t at;
  std::vector<float> part;
  // Scales the part alone; what the loop already holds is kept and added to.
  float gain;
  std::vector<float> expected;
};

TEST(SoundBankTest, MixingIntoALoopWrapsWhatRunsPastTheEnd) {
  // Positions are taken modulo the loop's length. "across the end" puts 1 and 2 at places 4 and 5,
  // then 3 and 4 at 0 and 1. "start past the end" begins at 8 % 6 = 2. In "longer than the loop"
  // seven ones go round a loop of three, so place 0 is hit three times and the others twice. An
  // empty loop has no place to write to and must stay empty.
  const MixCase cases[] = {
      {"inside", {0, 0, 0, 0, 0, 0}, 1, {1, 2}, 1, {0, 1, 2, 0, 0, 0}},
      {"across the end", {0, 0, 0, 0, 0, 0}, 4, {1, 2, 3, 4}, 1, {3, 4, 0, 0, 1, 2}},
      {"start past the end", {0, 0, 0, 0, 0, 0}, 8, {1, 2}, 2, {0, 0, 2, 4, 0, 0}},
      {"longer than the loop", {0, 0, 0}, 0, {1, 1, 1, 1, 1, 1, 1}, 1, {3, 2, 2}},
      {"onto what is there", {1, 1, 1, 1}, 3, {5, 5}, 0.5f, {3.5f, 1, 1, 3.5f}},
      {"into nothing", {}, 3, {5, 5}, 1, {}},
  };
  for (const MixCase& c : cases) {
    soundgen::LoopBuffer loop(c.loop);
    loop.mix(c.at, c.part, c.gain);
    EXPECT_EQ(loop.samples(), c.expected) << c.what;
  }
  // Echoes wrap too: a click near the end repeats at the start of the next pass.
  soundgen::LoopBuffer loop(std::vector<float>{0, 0, 0, 0, 0, 8, 0});
  // Two repeats, three samples apart, each half as loud as the one before. The 8 at place 5
  // returns as 4 at (5 + 3) % 7 = 1 and as 2 at (5 + 6) % 7 = 4.
  loop.echo(3, 0.5f, 2);
  EXPECT_EQ(loop.samples(), (std::vector<float>{0, 4, 0, 0, 2, 8, 0}));
}

TEST(SoundBankTest, EnvelopeFactorsShapeTheLevelOverTheNote) {
  // 1000 samples a second; the note is held for 100 samples.
  auto at = [](const soundgen::Envelope& e, long i) { return e.at({i, i / 1000.0, 100, 1000}); };
  soundgen::Envelope attack;
  attack.attack(0.01);
  // An attack of 0.01 s is 10 samples here, so sample 5 is halfway up; after that the level stays
  // at 1.
  EXPECT_DOUBLE_EQ(at(attack, 5), 0.5);
  EXPECT_DOUBLE_EQ(at(attack, 50), 1.0);
  soundgen::Envelope release;
  release.release(0.01, 0.02);  // fades after the hold and 20 more samples
  EXPECT_DOUBLE_EQ(at(release, 120), 1.0);
  EXPECT_DOUBLE_EQ(at(release, 121), 1.0) << "the first sample past the hold keeps the full level";
  // The fade counts from sample 121 with a time constant of 10 samples, so at 131 it has fallen to
  // exp(-1).
  EXPECT_NEAR(at(release, 131), std::exp(-1.0), 1e-12);
  soundgen::Envelope cut, fade;
  // Up to 0.05 s the level follows the curve, and the last number says how it fades afterwards.
  // Here that is 0, so the level drops to nothing at sample 50. Halfway there the ramp from 1
  // towards 0.5 stands at 0.75.
  cut.until(0.05, soundgen::Curve::ramp(1, -0.5, 0.05), 0);
  fade.until(0.05, soundgen::Curve::constant(1), 0.01);
  EXPECT_DOUBLE_EQ(at(cut, 25), 0.75);
  EXPECT_DOUBLE_EQ(at(cut, 50), 0.0);
  // Ten samples past the end with a fade time of 10 samples: exp(-1) again, but counted from the
  // 0.05 s mark and not from the hold.
  EXPECT_NEAR(at(fade, 60), std::exp(-1.0), 1e-12);
  // factors multiply
  soundgen::Envelope both;
  both.attack(0.01);
  both.level(soundgen::Curve::decay(0.5, 0.5, 0.002));
  // At 5 ms the attack gives 0.5, and the decay gives 0.5 + 0.5 * exp(-0.005 / 0.002), which is
  // where the -2.5 comes from.
  EXPECT_NEAR(at(both, 5), 0.5 * (0.5 + 0.5 * std::exp(-2.5)), 1e-12);
}

// A small design that every mistake below starts from.
json smallDesign() {
  // Returns a new document at each call, so a change made for one case cannot leak into the next.
  // The paths and numbers in the expected messages refer to this text, so editing it means
  // checking them too.
  return json::parse(R"({
    "sampleRate": 22050,
    "instruments": {"beep": {"tail": 0.05, "env": [{"decay": 0.02}], "tone": {}}},
    "effects": [{"clip": "blip", "seconds": 0.05, "peak": 0.9, "tone": {"hz": 440}}],
    "songs": [{"clip": "tune", "peak": 0.8, "bpm": 120, "beatsPerBar": 4, "bars": 3,
               "harmony": [{"chord": [60, 64, 67], "root": 48}, {"chord": [57, 60, 64], "root": 45}],
               "parts": [{"instrument": "beep", "pattern": [[0, 1, "chord0"]]}]}],
    "groups": {"g": {"clips": ["blip"]}}
  })");
}

TEST(SoundBankTest, SongsFollowTheirChordsAndCycleTheirBarsAndPhrases) {
  json j = smallDesign();
  // The first part tests pitch names. With the chord 60, 64, 67, "chord3" runs past the three
  // notes and comes back an octave up as 72; "root+7" is 48 + 7 = 55 and "chord1-12" is 64 - 12 =
  // 52. The arpeggio adds 12, so its note 4 is 64 + 12 + 12 = 88. In the third part, legato 0.5
  // halves the written lengths, and phrase B fills two bars before A fills one.
  j["songs"][0]["parts"] = json::parse(R"([
    {"instrument": "beep", "pattern": [[0, 1, "chord3"], [1, 1, "root+7"], [2, 1, "chord1-12"]]},
    {"instrument": "beep", "pattern": {"arpeggio": [0, 4], "step": 1.5, "transpose": 12, "vels": [0.5, 0.25]}},
    {"instrument": "beep", "legato": 0.5, "form": ["B", "A"],
     "phrases": {"A": [[[0, 2, 70]]], "B": [[[1, 1, 71, 0.9]], [[2, 1, 72]]]}}
  ])");
  const soundgen::SoundDesign d = soundgen::SoundDesign::parse(j.dump());
  ASSERT_NE(d.song("tune"), nullptr);
  struct Expected {
    // Beats count from the start of the song: beat 1 of the second bar is 5, as a bar has four
    // beats.
    double beat, length;
    int midi;
    float vel;
  };
  // Bar by bar, part by part; the chords alternate, the phrase bars run B1 B2 A1.
  const Expected expected[] = {
      {0, 1, 72, 1}, {1, 1, 55, 1}, {2, 1, 52, 1},  {0, 1.5, 72, 0.5f}, {1.5, 1.5, 88, 0.25f}, {1, 0.5, 71, 0.9f},
      {4, 1, 69, 1}, {5, 1, 52, 1}, {6, 1, 48, 1},  {4, 1.5, 69, 0.5f}, {5.5, 1.5, 84, 0.25f}, {6, 0.5, 72, 1},
      {8, 1, 72, 1}, {9, 1, 55, 1}, {10, 1, 52, 1}, {8, 1.5, 72, 0.5f}, {9.5, 1.5, 88, 0.25f}, {8, 1, 70, 1},
  };
  const std::vector<soundgen::Song::Note> notes = d.song("tune")->notes();
  // Has to hold before the loop, which reads the expected table by the index of each note.
  ASSERT_EQ(notes.size(), std::size(expected));
  for (std::size_t i = 0; i < notes.size(); ++i) {
    EXPECT_DOUBLE_EQ(notes[i].beat, expected[i].beat) << "note " << i;
    EXPECT_DOUBLE_EQ(notes[i].length, expected[i].length) << "note " << i;
    EXPECT_EQ(notes[i].midi, expected[i].midi) << "note " << i;
    EXPECT_FLOAT_EQ(notes[i].velocity, expected[i].vel) << "note " << i;
  }
  // Three bars at 120 bpm: six seconds of loop.
  EXPECT_EQ(d.render("tune").samples.size(), 6u * 22050u);
}

TEST(SoundBankTest, AMistakeInTheDesignNamesItsPlace) {
  struct Case {
    const char* what;
    // Breaks one thing in a fresh copy of the small design, which is then parsed from its text
    // again.
    std::function<void(json&)> change;
    const char* error;
  };
  // The whole message is compared, path included, so rewording an error or moving a key means
  // changing this table. Some cases sit right on a limit: a note at beat 4 is the first that no
  // longer fits a bar of four beats. Others follow from the small design's numbers: "chord0+90" in
  // bar 1 is 60 + 90 = 150.
  const Case cases[] = {
      {"misspelt key", [](json& j) { j["instruments"]["beep"]["gian"] = 1; },
       "design.instruments.beep.gian: unknown key \"gian\""},
      {"no source", [](json& j) { j["instruments"]["beep"].erase("tone"); },
       "design.instruments.beep: needs one of \"tone\", \"noise\", \"crackle\", \"layers\""},
      {"two sources",
       [](json& j) {
         // The double braces make a JSON object: the library reads a list of pairs that start with
         // a string as keys and values.
         j["instruments"]["beep"]["noise"] = {{"seed", 1}};
       },
       "design.instruments.beep: has both \"tone\" and \"noise\""},
      {"misspelt factor",
       [](json& j) {
         j["instruments"]["beep"]["env"][0] = {{"decya", 0.1}};
       },
       "design.instruments.beep.env[0]: needs one of \"attack\", \"decay\", \"level\", \"release\""},
      {"negative time", [](json& j) { j["instruments"]["beep"]["env"][0]["decay"] = -1; },
       "design.instruments.beep.env[0].decay: -1 is outside 1e-05..600"},
      {"unknown wave", [](json& j) { j["instruments"]["beep"]["tone"]["wave"] = "saw"; },
       "design.instruments.beep.tone.wave: no wave \"saw\" in \"waves\""},
      {"odd curve",
       [](json& j) {
         j["effects"][0]["tone"]["hz"] = {{"speed", 3}};
       },
       "design.effects[0].tone.hz: a curve object needs \"tau\" (a decay), \"by\" (a ramp), \"octaves\" (a glide) or "
       "\"rate\" (a wobble)"},
      {"bad clip name", [](json& j) { j["effects"][0]["clip"] = "Blip!"; },
       "design.effects[0].clip: \"Blip!\": a clip name is 1 to 64 of a-z, 0-9 and _ (it names the file)"},
      {"same clip twice", [](json& j) { j["songs"][0]["clip"] = "blip"; },
       "design.songs[0].clip: a second clip named \"blip\""},
      {"unknown instrument", [](json& j) { j["songs"][0]["parts"][0]["instrument"] = "tuba"; },
       "design.songs[0].parts[0].instrument: no instrument \"tuba\""},
      {"note after its bar", [](json& j) { j["songs"][0]["parts"][0]["pattern"][0][0] = 4; },
       "design.songs[0].parts[0].pattern[0][0]: a note must start inside its bar (before beat 4)"},
      {"note with no pitch",
       [](json& j) {
         // Plain numbers in braces become an array, here a note with a beat and a length but no
         // pitch.
         j["songs"][0]["parts"][0]["pattern"][0] = {0, 1};
       },
       "design.songs[0].parts[0].pattern[0]: must have 3 to 4 items"},
      {"misspelt pitch", [](json& j) { j["songs"][0]["parts"][0]["pattern"][0][2] = "chrod1"; },
       "design.songs[0].parts[0].pattern[0][2]: \"chrod1\" is not a pitch: a MIDI number, \"root\" or \"chordN\", with "
       "an optional +N or -N"},
      {"chords without harmony", [](json& j) { j["songs"][0].erase("harmony"); },
       "design.songs[0].parts[0].pattern[0][2]: \"chord0\" follows the chords, but the song has no \"harmony\""},
      {"off the keyboard", [](json& j) { j["songs"][0]["parts"][0]["pattern"][0][2] = "chord0+90"; },
       "design.songs[0]: bar 1: the beep part plays MIDI note 150, outside 0..127"},
      {"unknown phrase",
       [](json& j) {
         // The pattern goes first, so the part is described by its phrases alone. Phrase A is one
         // bar without notes, which leaves the missing "C" as the mistake to be found.
         j["songs"][0]["parts"][0].erase("pattern");
         j["songs"][0]["parts"][0]["phrases"] = {{"A", json::array({json::array()})}};
         j["songs"][0]["parts"][0]["form"] = {"A", "C"};
       },
       "design.songs[0].parts[0].form[1]: no phrase \"C\""},
      {"group of nothing", [](json& j) { j["groups"]["g"]["clips"][0] = "bleep"; },
       "design.groups.g.clips[0]: no clip \"bleep\""},
      {"too many voices", [](json& j) { j["groups"]["g"]["voices"] = 100; },
       "design.groups.g.voices: 100 is outside 1..64"},
      {"no sample rate", [](json& j) { j.erase("sampleRate"); }, "design: needs \"sampleRate\""},
  };
  // The unchanged design has to pass; otherwise a case below might fail for a reason that has
  // nothing to do with its change.
  EXPECT_NO_THROW(soundgen::SoundDesign::parse(smallDesign().dump())) << "the starting point is sound";
  for (const Case& c : cases) {
    json j = smallDesign();
    c.change(j);
    try {
      soundgen::SoundDesign::parse(j.dump());
      // Reached only when parsing did not throw, that is, when the mistake went unnoticed.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const soundgen::DataError& e) {
      EXPECT_EQ(std::string(e.what()), c.error) << c.what;
    }
  }
  try {
    soundgen::SoundDesign::parse("{\"sampleRate\": ");
    ADD_FAILURE() << "malformed JSON accepted";
  } catch (const soundgen::DataError& e) {
    // Only the beginning is compared, because the rest of the message may carry the JSON library's
    // own wording.
    EXPECT_EQ(std::string(e.what()).rfind("malformed JSON: ", 0), 0u) << e.what();
  }
}

// ------------------------------------------------------------ programs

struct RunResult {
  // The exit code, or -1 when the command did not end by exiting.
  int code;
  std::string out, err;
};

// Reads bytes unchanged, so that sound files can be compared too. A file that cannot be opened
// gives an empty string, not an error.
std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Runs the command through the shell and waits for it. Both output files are overwritten by each
// run in the same folder, so their text is read before returning.
RunResult run(const std::string& command, const soundtest::TempDir& scratch) {
  const std::string out = scratch.file("stdout.txt"), err = scratch.file("stderr.txt");
  const int status = std::system((command + " > " + out + " 2> " + err).c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
}

// Builds the command line without running it. The settings in front of the program's name apply to
// that one process; the dummy drivers let it run without a screen or sound device, and the
// preferences go to the scratch folder, so runs that share this folder also share a save.
std::string runGame(const std::string& args, const soundtest::TempDir& scratch, const std::string& env = "") {
  return "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + env + " " + REEF_BINARY + " --headless " + args +
         " --prefs " + scratch.file("prefs.sqlite");
}

TEST(SoundGenerator, WritesTheSameFilesAgainAndStopsAtAMistakeNamingIt) {
  // Two folders, so that the captured output does not land among the generated files.
  soundtest::TempDir scratch, out;
  const RunResult ok = run(std::string(REEF_SOUNDGEN) + " " + REEF_SOUND_DESIGN + " " + out.path(), scratch);
  ASSERT_EQ(ok.code, 0) << ok.err;
  int files = 0;
  for (const auto& e : fs::directory_iterator(reef::soundDir())) {
    ++files;
    // Goes through the build's folder and reads the file of the same name in the new one. A file
    // the generator did not write reads as empty and shows up as a difference.
    EXPECT_TRUE(slurp(e.path()) == slurp(fs::path(out.path()) / e.path().filename())) << e.path().filename();
  }
  EXPECT_EQ(files, static_cast<int>(std::size(kGroups)) + 1) << "a file per clip and the catalogue";

  json broken = json::parse(slurp(REEF_SOUND_DESIGN));
  // Changes a parsed copy of the real design, counted from 0: the third part of the second song,
  // just as the expected path says.
  broken["songs"][1]["parts"][2]["instrument"] = "tuba";
  soundtest::writeText(scratch.file("broken.json"), broken.dump());
  soundtest::TempDir none;
  const RunResult bad =
      run(std::string(REEF_SOUNDGEN) + " " + scratch.file("broken.json") + " " + none.path(), scratch);
  EXPECT_EQ(bad.code, 1);
  EXPECT_EQ(bad.err, "reef_soundgen: " + scratch.file("broken.json") +
                         ": design.songs[1].parts[2].instrument: no instrument \"tuba\"\n");
  EXPECT_TRUE(fs::is_empty(none.path())) << "nothing is written from a broken design";
  // The exit codes are kept apart: 0 for success, 1 for a broken design, 2 for a wrong call.
  EXPECT_EQ(run(REEF_SOUNDGEN, scratch).code, 2) << "no arguments";
}

TEST(SoundBankTest, RegisterSoundsLoadsEveryClipFromItsFileAndDefinesEveryGroup) {
  eng::LogCapture log;
  eng::AudioSystem audio;  // no device: the files are still read and checked
  reef::registerSounds(audio);
  for (const GroupCase& gc : kGroups) {
    EXPECT_TRUE(audio.hasGroup(gc.group)) << gc.group;
    ASSERT_NE(groupNamed(gc.group), nullptr) << gc.group;
    for (const std::string& clip : groupNamed(gc.group)->clips) EXPECT_TRUE(audio.hasClip(clip)) << clip;
  }
  // A name that was not registered must be refused; otherwise the checks in the loop would prove
  // nothing.
  EXPECT_FALSE(audio.hasGroup("bg5"));
  // One clip per group in the table, so nine files.
  EXPECT_EQ(audio.clipCounts().fromFiles, static_cast<int>(std::size(kGroups)));
  EXPECT_EQ(audio.clipCounts().fromMemory, 0) << "nothing is made at start-up";
  EXPECT_EQ(audio.clipCounts().unreadable, 0);
  EXPECT_TRUE(log.has(eng::LogLevel::Info, "Sounds loaded from files: 9 clips from " + reef::soundDir()));
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

// The build's sound folder with one file taken away.
void copySoundsWithout(const std::string& file, const soundtest::TempDir& into) {
  // Copies by file name. A name that matches nothing would leave the folder complete, so it must
  // be spelt exactly as on disk.
  for (const auto& e : fs::directory_iterator(reef::soundDir()))
    if (e.path().filename() != file) fs::copy_file(e.path(), fs::path(into.path()) / e.path().filename());
}

TEST(SoundBankTest, AMissingSoundFileIsLoggedByNameAndTheOtherSoundsStillPlay) {
  soundtest::TempDir dir;
  copySoundsWithout("sfx_coin.wav", dir);
  eng::LogCapture log;
  eng::AudioSystem audio;
  // The result is the number of clips loaded: nine less the one taken away.
  EXPECT_EQ(reef::registerSounds(audio, dir.path()), 8);
  // Asserted, not just expected, because the next line reads the first entry.
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find(dir.file("sfx_coin.wav")), std::string::npos) << log.errors()[0];
  for (const GroupCase& gc : kGroups) audio.playGroup(gc.group);
  EXPECT_EQ(log.errors().size(), 1u) << "the coin group plays silently, without more errors";
  // The history grows for the silent coin group too, so it records what was asked for and not what
  // could be heard.
  EXPECT_EQ(audio.history().size(), std::size(kGroups));
}

TEST(SoundBankProgram, AHeadlessStartUpLoadsItsSoundsFromFiles) {
  soundtest::TempDir scratch;
  const RunResult r = run(runGame("--frames 5", scratch), scratch);
  ASSERT_EQ(r.code, 0) << r.err;
  // The program writes its log to the error stream, so that is where the message is looked for.
  EXPECT_NE(r.err.find("[info] Sounds loaded from files: 9 clips from " + reef::soundDir() + "\n"), std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
}

TEST(SoundBankProgram, AMissingSoundFileIsNamedAndTheGameGoesOnUnchanged) {
  soundtest::TempDir scratch, dir;
  copySoundsWithout("sfx_coin.wav", dir);
  soundtest::writeText(scratch.file("play.txt"), "0.2 tap 640 200\n0.6 tap 300 300\n1.2 tap 900 250\n");
  // The fixed seed, frame count and script make the two runs comparable. The text ends in a space
  // so that each run can add its own dump file.
  const std::string play = "--scene Play --seed 3 --frames 240 --script " + scratch.file("play.txt") + " --dump ";
  const RunResult whole = run(runGame(play + scratch.file("whole.json"), scratch), scratch);
  ASSERT_EQ(whole.code, 0) << whole.err;
  // The first run leaves its preferences behind; with them the second would start from a different
  // save, and the dumps could differ for that reason.
  fs::remove(scratch.file("prefs.sqlite"));
  const RunResult missing =
      run(runGame(play + scratch.file("missing.json"), scratch, "REEF_SOUNDS=" + dir.path()), scratch);
  ASSERT_EQ(missing.code, 0) << missing.err;
  EXPECT_NE(missing.err.find("[error] Cannot load sound file " + dir.file("sfx_coin.wav")), std::string::npos)
      << missing.err;
  EXPECT_NE(missing.err.find("Sounds loaded from files: 8 clips from " + dir.path() + " (1 could not be loaded)"),
            std::string::npos)
      << missing.err;
  const std::string dump = slurp(scratch.file("missing.json"));
  // Needed because a missing file reads as empty: if neither run wrote a dump, the comparison
  // below would still succeed.
  EXPECT_FALSE(dump.empty());
  EXPECT_EQ(dump, slurp(scratch.file("whole.json"))) << "the round played the same without the sound";
}

}  // namespace
