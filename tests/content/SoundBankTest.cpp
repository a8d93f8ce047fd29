#include "content/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace {

using reef::SoundSet;

// One synthesis for the whole file: it is deterministic and takes a moment.
const SoundSet& sounds() {
  static const SoundSet set = reef::makeSoundSet();
  return set;
}

const eng::AudioClip* clipNamed(const std::string& name) {
  for (const auto& c : sounds().clips)
    if (c.name == name) return &c;
  return nullptr;
}

const eng::SoundGroup* groupNamed(const std::string& name) {
  for (const auto& [n, g] : sounds().groups)
    if (n == name) return &g;
  return nullptr;
}

double seconds(const eng::AudioClip& c) {
  return static_cast<double>(c.samples.size()) / (c.sampleRate * c.channels);
}

double rms(const eng::AudioClip& c, std::size_t from, std::size_t to) {
  double s = 0;
  for (std::size_t i = from; i < to; ++i) s += static_cast<double>(c.samples[i]) * c.samples[i];
  return to > from ? std::sqrt(s / static_cast<double>(to - from)) : 0.0;
}

// Sign changes per second: a rough measure of how bright a sound is.
double crossingsPerSecond(const eng::AudioClip& c, std::size_t from, std::size_t to) {
  int n = 0;
  for (std::size_t i = from + 1; i < to; ++i)
    if ((c.samples[i - 1] < 0) != (c.samples[i] < 0)) ++n;
  return n * static_cast<double>(c.sampleRate) / static_cast<double>(to - from);
}

struct GroupCase {
  const char* group;
  bool music;
};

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
  EXPECT_EQ(g->loop, gc.music);
  EXPECT_GT(g->volume, 0.0f);
  EXPECT_GE(g->voiceLimit, 1);
  for (const std::string& name : g->clips) {
    const eng::AudioClip* c = clipNamed(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->channels, 1);
    EXPECT_GT(c->sampleRate, 8000);
    ASSERT_FALSE(c->samples.empty());
    // audible, and normalised below full scale so nothing clips
    EXPECT_GT(rms(*c, 0, c->samples.size()), 1500.0) << name;
    int peak = 0;
    for (std::int16_t s : c->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 32767) << name;
    if (gc.music) {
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
    const eng::AudioClip* c = clipNamed(groupNamed(name)->clips.front());
    ASSERT_NE(c, nullptr);
    const std::size_t n = c->samples.size();
    const std::size_t window = static_cast<std::size_t>(c->sampleRate) * 4;
    for (std::size_t from = 0; from + window <= n; from += window)
      EXPECT_GT(rms(*c, from, from + window), 300.0) << name << " is silent around " << from / c->sampleRate << " s";
    // Played in a loop, the last sample is followed by the first: that step
    // must look like any other step of the track, not like a cut.
    double meanStep = 0;
    for (std::size_t i = 1; i < n; ++i) meanStep += std::abs(c->samples[i] - c->samples[i - 1]);
    meanStep /= static_cast<double>(n - 1);
    const double seam = std::abs(c->samples.back() - c->samples.front());
    EXPECT_LE(seam, 4 * meanStep + 64) << name << ": seam step " << seam << ", mean step " << meanStep;
    // and the few samples either side of the seam continue smoothly
    double around = 0;
    for (std::size_t k = 1; k <= 8; ++k) around = std::max<double>(around, std::abs(c->samples[n - k] - c->samples[n - k - 1]));
    EXPECT_LE(seam, 3 * around + 4 * meanStep + 64) << name;
  }
}

TEST(SoundBankTest, EffectsHaveTheirOwnCharacter) {
  const eng::AudioClip& coin = *clipNamed(groupNamed("coin")->clips.front());
  const eng::AudioClip& boom = *clipNamed(groupNamed("bom")->clips.front());
  const eng::AudioClip& sweep = *clipNamed(groupNamed("nguyentu")->clips.front());
  // the coin chime is bright, the explosion dark
  EXPECT_GT(crossingsPerSecond(coin, 0, coin.samples.size()), 5 * crossingsPerSecond(boom, 0, boom.samples.size()));
  // the kill-all sweep rises: its middle is brighter than its start
  const std::size_t q = sweep.samples.size() / 6;
  EXPECT_GT(crossingsPerSecond(sweep, 3 * q, 4 * q), 2 * crossingsPerSecond(sweep, 0, q));
  // the explosion outlasts the cannon pop
  EXPECT_GT(seconds(boom), 3 * seconds(*clipNamed(groupNamed("shot")->clips.front())));
}

TEST(SoundBankTest, EveryClipIsDistinctAndSynthesisIsDeterministic) {
  const SoundSet again = reef::makeSoundSet();
  ASSERT_EQ(again.clips.size(), sounds().clips.size());
  for (std::size_t i = 0; i < again.clips.size(); ++i) {
    EXPECT_EQ(again.clips[i].name, sounds().clips[i].name);
    EXPECT_TRUE(again.clips[i].samples == sounds().clips[i].samples) << again.clips[i].name;
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_FALSE(sounds().clips[i].samples == sounds().clips[j].samples)
          << sounds().clips[i].name << " equals " << sounds().clips[j].name;
  }
}

struct MixCase {
  const char* what;
  std::vector<float> loop;  // before the mix
  std::size_t at;
  std::vector<float> part;
  float gain;
  std::vector<float> expected;
};

TEST(SoundBankTest, MixIntoLoopWrapsWhatRunsPastTheEnd) {
  const MixCase cases[] = {
      {"inside", {0, 0, 0, 0, 0, 0}, 1, {1, 2}, 1, {0, 1, 2, 0, 0, 0}},
      {"across the end", {0, 0, 0, 0, 0, 0}, 4, {1, 2, 3, 4}, 1, {3, 4, 0, 0, 1, 2}},
      {"start past the end", {0, 0, 0, 0, 0, 0}, 8, {1, 2}, 2, {0, 0, 2, 4, 0, 0}},
      {"longer than the loop", {0, 0, 0}, 0, {1, 1, 1, 1, 1, 1, 1}, 1, {3, 2, 2}},
      {"onto what is there", {1, 1, 1, 1}, 3, {5, 5}, 0.5f, {3.5f, 1, 1, 3.5f}},
  };
  for (const MixCase& c : cases) {
    std::vector<float> loop = c.loop;
    reef::mixIntoLoop(loop, c.at, c.part, c.gain);
    EXPECT_EQ(loop, c.expected) << c.what;
  }
}

class MuteBackend final : public eng::AudioBackend {
public:
  void load(const eng::AudioClip&) override {}
  int play(const std::string&, float, bool) override { return 1; }
  void stop(int) override {}
  bool isPlaying(int) const override { return false; }
};

TEST(SoundBankTest, RegisterSoundsDefinesEveryGroupAndItsClips) {
  eng::AudioSystem audio(std::make_unique<MuteBackend>());
  reef::registerSounds(audio);
  for (const GroupCase& gc : kGroups) {
    EXPECT_TRUE(audio.hasGroup(gc.group)) << gc.group;
    for (const std::string& clip : groupNamed(gc.group)->clips) EXPECT_TRUE(audio.hasClip(clip)) << clip;
  }
  EXPECT_FALSE(audio.hasGroup("bg5"));
}

}  // namespace
