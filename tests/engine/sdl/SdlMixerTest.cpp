// The SDL_mixer backend under the dummy audio driver: clips load (from sound
// files or from samples in memory), voices start, report and stop without
// waiting for any sound to be heard.
#include <cmath>
#include <cstring>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/sdl/SdlMixerBackend.h"
#include "tests/engine/audio/SoundTestFiles.h"
#include "tests/engine/sdl/SdlFixture.h"

using namespace sdl_test;

namespace {

// Makes a 16-bit sine clip at 22050 Hz. The length is cut to whole frames before it is multiplied
// by the channels, so the samples always divide evenly among them: 0.01 s in stereo gives 220
// frames and 440 samples.
AudioClip tone(const std::string& name, float seconds, int channels = 1) {
  AudioClip c;
  c.name = name;
  c.sampleRate = 22050;
  c.channels = channels;
  const int n = static_cast<int>(seconds * static_cast<float>(c.sampleRate)) * channels;
  // The wave moves on by sample and not by frame, so neighbouring stereo channels hold slightly
  // different values.
  for (int i = 0; i < n; ++i)
    c.samples.push_back(static_cast<std::int16_t>(8000 * std::sin(static_cast<float>(i) * 0.05f)));
  return c;
}

// The top byte is made unsigned before its shift, because a byte of 0x80 or more moved up 24 bits
// would not fit a signed int. The caller must make sure that four bytes exist from `at` on.
unsigned le32(const std::vector<unsigned char>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<unsigned>(b[at + 3]) << 24);
}

TEST(SdlMixerWav, TheWaveImageDescribesTheSamples) {
  AudioClip c = tone("t", 0.01f, 2);
  // -2 is 0xFFFE in 16 bits, so its low byte FE must come first; the last two checks read it back.
  c.samples[0] = -2;
  const auto wav = SdlMixerBackend::wavBytes(c);
  // 440 samples make 880 data bytes and an image of 924. This has to hold before the checks below
  // index into the bytes.
  ASSERT_EQ(wav.size(), 44 + c.samples.size() * 2);
  EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
  // The size field leaves out the tag and itself: 924 - 8 = 916.
  EXPECT_EQ(le32(wav, 4), wav.size() - 8);
  EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(wav[22], 2) << "channels";
  EXPECT_EQ(le32(wav, 24), 22050u) << "sample rate";
  // Two channels of two bytes make four bytes a frame, so 88200 bytes each second.
  EXPECT_EQ(le32(wav, 28), 22050u * 4) << "bytes per second";
  EXPECT_EQ(wav[34], 16) << "bits per sample";
  EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
  EXPECT_EQ(le32(wav, 40), c.samples.size() * 2);
  EXPECT_EQ(wav[44], 0xFE);
  EXPECT_EQ(wav[45], 0xFF) << "little-endian two's complement";
}

// Each test checks `mixer` for null before using it, since the cast in SetUp fails if the host
// hands out another kind of backend.
class SdlMixer : public SdlFixture {
protected:
  void SetUp() override {
    SdlFixture::SetUp();
    backend = host.makeAudioBackend();
    mixer = dynamic_cast<SdlMixerBackend*>(backend.get());
  }
  // The backend goes before the fixture's own teardown. In tests that moved it into an AudioSystem
  // the pointer is already empty and the reset does nothing.
  void TearDown() override {
    backend.reset();
    SdlFixture::TearDown();
  }
  std::unique_ptr<AudioBackend> backend;
  // A view of the object that `backend` owns, so it must not be deleted or used after the owner is
  // gone.
  SdlMixerBackend* mixer = nullptr;
};

TEST_F(SdlMixer, VoicesStartReportAndStopEachOnItsOwn) {
  ASSERT_NE(mixer, nullptr) << "the dummy driver opens a mixer";
  mixer->load(tone("long", 3));
  mixer->load(tone("music", 1, 2));
  EXPECT_TRUE(mixer->hasClip("long"));
  // Two voices of one clip at once must get different ids, so that each can be stopped alone.
  const int a = mixer->play("long", 1, false);
  const int b = mixer->play("long", 0.5f, false);
  // This clip lasts only a second, so it loops and cannot run out before the checks on it.
  const int m = mixer->play("music", 1, true);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ASSERT_GE(m, 0);
  EXPECT_NE(a, b);
  EXPECT_TRUE(mixer->isPlaying(a));
  EXPECT_TRUE(mixer->isPlaying(b));
  mixer->stop(a);
  EXPECT_FALSE(mixer->isPlaying(a));
  EXPECT_TRUE(mixer->isPlaying(b)) << "stopping one voice leaves the others";
  EXPECT_TRUE(mixer->isPlaying(m));
  mixer->stop(m);
  EXPECT_FALSE(mixer->isPlaying(m));
  EXPECT_EQ(mixer->play("nothing", 1, false), -1);
  EXPECT_FALSE(mixer->isPlaying(12345));
  mixer->stop(12345);  // an unknown voice is ignored
  EXPECT_TRUE(mixer->isPlaying(b));
}

// If an id were no more than a channel number, the second stop of `first` would silence `second`
// whenever the channel was reused.
TEST_F(SdlMixer, AStoppedVoicesChannelGivenToANewPlayIsNotStoppedByTheOldId) {
  ASSERT_NE(mixer, nullptr);
  mixer->load(tone("long", 3));
  const int first = mixer->play("long", 1, false);
  mixer->stop(first);
  const int second = mixer->play("long", 1, false);  // may reuse the channel
  mixer->stop(first);
  EXPECT_TRUE(mixer->isPlaying(second));
}

TEST_F(SdlMixer, ManyShotsAtOnceFillTheChannelsWithoutFailing) {
  ASSERT_NE(mixer, nullptr);
  mixer->load(tone("shot", 2));
  int started = 0;
  // The clip lasts two seconds so that early shots are still sounding while later ones start. Up
  // to 8 of the 40 may be refused with a negative id.
  for (int i = 0; i < 40; ++i) started += mixer->play("shot", 1, false) >= 0 ? 1 : 0;
  EXPECT_GE(started, 32) << "channels are allocated generously";
}

TEST_F(SdlMixer, GroupsPlayAndStopThroughTheAudioSystem) {
  ASSERT_NE(mixer, nullptr);
  AudioSystem audio(std::move(backend));
  audio.addClip(tone("bg1_loop", 1));
  SoundGroup g;
  g.clips = {"bg1_loop"};
  // Looping keeps the group playing however long the checks take.
  g.loop = true;
  audio.defineGroup("bg1", g);
  audio.playGroup("bg1");
  EXPECT_TRUE(audio.isGroupPlaying("bg1"));
  audio.stopGroup("bg1");
  EXPECT_FALSE(audio.isGroupPlaying("bg1"));
  // The history names the group, not the clip that it played.
  EXPECT_EQ(audio.history(), (std::vector<std::string>{"play bg1", "stop bg1"}));
}

TEST_F(SdlMixer, SoundFilesLoadThroughTheMixerAndBadFilesSayWhy) {
  ASSERT_NE(mixer, nullptr);
  soundtest::TempDir files;
  soundtest::writeTone(files.file("tone.wav"), 1);
  soundtest::writeText(files.file("text.wav"), "not a sound");
  // An empty string means success; otherwise the returned text is the reason for the failure.
  EXPECT_EQ(mixer->loadFile("tone", files.file("tone.wav")), "");
  EXPECT_TRUE(mixer->hasClip("tone"));
  const int v = mixer->play("tone", 1, false);
  ASSERT_GE(v, 0);
  EXPECT_TRUE(mixer->isPlaying(v));
  for (const char* bad : {"missing.wav", "text.wav"}) {
    EXPECT_NE(mixer->loadFile(bad, files.file(bad)), "") << bad;
    EXPECT_FALSE(mixer->hasClip(bad)) << bad;
    EXPECT_EQ(mixer->play(bad, 1, false), -1) << "a clip that did not load stays silent";
  }
  // Loading again under the same name replaces the clip.
  EXPECT_EQ(mixer->loadFile("tone", files.file("tone.wav")), "");
  // The voice `v` was never stopped, so the clip may be replaced while its old sound is still
  // playing.
  EXPECT_GE(mixer->play("tone", 1, false), 0);
}

// Music-length files are streamed, not decoded whole; two long clips at once
// (the stream is one) are still both heard, each voice on its own.
TEST_F(SdlMixer, LongSoundFilesStreamAndTwoOfThemStillPlayTogether) {
  ASSERT_NE(mixer, nullptr);
  soundtest::TempDir files;
  soundtest::writeTone(files.file("song.wav"), 8);
  soundtest::writeTone(files.file("other.wav"), 8);
  soundtest::writeTone(files.file("short.wav"), 0.2);
  // Just over the streaming limit, so the bad content meets the path for long files and must be
  // refused at loading, not at the first play.
  soundtest::writeText(files.file("long-text.wav"), std::string(SdlMixerBackend::kStreamBytes + 10, 'x'));
  ASSERT_EQ(mixer->loadFile("song", files.file("song.wav")), "");
  ASSERT_EQ(mixer->loadFile("other", files.file("other.wav")), "");
  ASSERT_EQ(mixer->loadFile("short", files.file("short.wav")), "");
  EXPECT_TRUE(mixer->streams("song"));
  EXPECT_FALSE(mixer->streams("short")) << "a short effect is held decoded";
  EXPECT_NE(mixer->loadFile("long-text", files.file("long-text.wav")), "") << "a long file is still checked";
  EXPECT_FALSE(mixer->hasClip("long-text"));

  const int song = mixer->play("song", 0.5f, true);
  const int other = mixer->play("other", 1, true);
  const int shot = mixer->play("short", 1, false);
  ASSERT_GE(song, 0);
  ASSERT_GE(other, 0);
  ASSERT_GE(shot, 0);
  EXPECT_NE(song, other);
  EXPECT_TRUE(mixer->isPlaying(song));
  EXPECT_TRUE(mixer->isPlaying(other));
  mixer->stop(song);
  EXPECT_FALSE(mixer->isPlaying(song));
  EXPECT_TRUE(mixer->isPlaying(other)) << "stopping the stream leaves the other long clip";
  mixer->stop(other);
  EXPECT_FALSE(mixer->isPlaying(other));
  const int again = mixer->play("song", 1, true);
  EXPECT_TRUE(mixer->isPlaying(again)) << "the stream plays again";
  // The effect lasts 0.2 s and may have ended by itself, so its id may already be stale here.
  mixer->stop(shot);
  EXPECT_TRUE(mixer->isPlaying(again)) << "stopping an effect leaves the music";
  // Loading again under the same name replaces the stream.
  EXPECT_EQ(mixer->loadFile("song", files.file("song.wav")), "");
  EXPECT_GE(mixer->play("song", 1, false), 0);
}

// The failed load logs the one error, with the path in it; playing the group afterwards must add
// nothing to the log.
TEST_F(SdlMixer, AGroupOfAFileThatDidNotLoadPlaysSilentlyThroughTheAudioSystem) {
  ASSERT_NE(mixer, nullptr);
  AudioSystem audio(std::move(backend));
  LogCapture log;
  EXPECT_FALSE(audio.loadClipFile("gone", "/nonexistent/gone.wav"));
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("/nonexistent/gone.wav"), std::string::npos) << log.errors()[0];
  SoundGroup g;
  g.clips = {"gone"};
  audio.defineGroup("gone", g);
  audio.playGroup("gone");
  EXPECT_FALSE(audio.isGroupPlaying("gone"));
  EXPECT_EQ(log.errors().size(), 1u) << "no second error";
}

// `init` is never called on this host, so it hands out the null backend. Whatever id `play`
// returns there must not count as playing.
TEST(SdlMixerAbsent, WithoutAStartedHostTheAudioBackendIsSilent) {
  SdlHost host;
  auto b = host.makeAudioBackend();
  EXPECT_NE(dynamic_cast<NullAudioBackend*>(b.get()), nullptr);
  EXPECT_FALSE(b->isPlaying(b->play("x", 1, false)));
}

}  // namespace
