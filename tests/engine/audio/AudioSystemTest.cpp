// Sound groups: play and stop by name, voice limits, music that loops once,
// one-shots, the error lines of unknown names, and clips loaded from sound
// files (counted apart from clips made in memory).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/SoundTestFiles.h"

using namespace eng;

namespace {

// Remembers every call; voices play until stopped.
class RecordingAudio final : public AudioBackend {
public:
  // One entry per play call. Stopped voices stay in the list, so a test can still read their clip
  // and volume.
  struct Voice {
    std::string clip;
    float volume;
    bool loop;
    bool playing = true;
  };
  // Keeps the order of loading by name; loading a name twice adds a second entry but overwrites
  // its sample count.
  void load(const AudioClip& c) override {
    loaded.push_back(c.name);
    sampleCounts[c.name] = c.samples.size();
  }
  // The handle is the voice's index, so the first play returns 0. Entries must never be erased, or
  // older handles would point at other voices.
  int play(const std::string& clip, float volume, bool loop) override {
    voices.push_back({clip, volume, loop});
    return static_cast<int>(voices.size()) - 1;
  }
  // A handle that was never given out, negative ones included, makes at() throw instead of passing
  // unnoticed.
  void stop(int v) override { voices.at(static_cast<std::size_t>(v)).playing = false; }
  bool isPlaying(int v) const override { return voices.at(static_cast<std::size_t>(v)).playing; }
  int playingCount() const {
    int n = 0;
    for (const auto& v : voices) n += v.playing ? 1 : 0;
    return n;
  }
  std::vector<std::string> loaded;
  std::map<std::string, std::size_t> sampleCounts;
  std::vector<Voice> voices;
};

// The samples are silence; only their number, 100, can be observed through the recorder.
AudioClip clip(const std::string& name) {
  AudioClip c;
  c.name = name;
  c.samples.assign(100, 0);
  return c;
}

class AudioGroups : public ::testing::Test {
protected:
  AudioGroups() {
    auto b = std::make_unique<RecordingAudio>();
    // The raw pointer has to be taken before the move, which leaves b empty. The audio system owns
    // the recorder from then on, so the pointer is good only as long as audio lives.
    backend = b.get();
    audio = std::make_unique<AudioSystem>(std::move(b));
    // The coin clip belongs to no group, which leaves it for the one-shot test.
    for (const char* n : {"shot_a", "shot_b", "bg1_loop", "coin"}) audio->addClip(clip(n));
    SoundGroup shot;
    shot.clips = {"shot_a", "shot_b"};
    shot.volume = 0.5f;
    shot.voiceLimit = 2;
    audio->defineGroup("shot", shot);
    SoundGroup bg;
    bg.clips = {"bg1_loop"};
    bg.loop = true;
    audio->defineGroup("bg1", bg);
  }
  RecordingAudio* backend = nullptr;
  std::unique_ptr<AudioSystem> audio;
};

TEST_F(AudioGroups, ClipsAreHandedToTheBackendAndPlaysAndStopsAreRecordedInOrder) {
  EXPECT_EQ(backend->loaded, (std::vector<std::string>{"shot_a", "shot_b", "bg1_loop", "coin"}));
  audio->playGroup("bg1");
  audio->playGroup("shot", 0.5f);
  audio->stopGroup("bg1");
  EXPECT_EQ(audio->history(), (std::vector<std::string>{"play bg1", "play shot", "stop bg1"}));
  ASSERT_EQ(backend->voices.size(), 2u);
  EXPECT_TRUE(backend->voices[0].loop);
  EXPECT_FALSE(backend->voices[0].playing) << "stopping the group stopped its voice";
  EXPECT_FALSE(backend->voices[1].loop);
  // 0.5 from the group times 0.5 from the call gives 0.25.
  EXPECT_FLOAT_EQ(backend->voices[1].volume, 0.25f) << "group volume times play volume";
  EXPECT_FALSE(audio->isGroupPlaying("bg1"));
  EXPECT_TRUE(audio->isGroupPlaying("shot"));
  audio->clearHistory();
  EXPECT_TRUE(audio->history().empty());
}

// Three calls, one of them a stop, share a single error line, so the report is remembered by name
// and not by operation. Refused calls leave no trace in the history.
TEST_F(AudioGroups, UnknownGroupLogsOneErrorAndPlaysNothing) {
  LogCapture log;
  audio->playGroup("boom");
  audio->playGroup("boom");
  audio->stopGroup("boom");
  EXPECT_EQ(log.errors(), std::vector<std::string>{"Sound group not found: boom"});
  EXPECT_TRUE(backend->voices.empty());
  EXPECT_TRUE(audio->history().empty());
  EXPECT_FALSE(audio->isGroupPlaying("boom"));
}

// With two clips and a limit of 2, the third shot wraps round to shot_a and has to cut voice 0,
// the oldest.
TEST_F(AudioGroups, ClipsTakeTurnsAndTheOldestVoiceMakesWayAtTheLimit) {
  for (int i = 0; i < 3; ++i) audio->playGroup("shot");
  ASSERT_EQ(backend->voices.size(), 3u);
  EXPECT_EQ(backend->voices[0].clip, "shot_a");
  EXPECT_EQ(backend->voices[1].clip, "shot_b");
  EXPECT_EQ(backend->voices[2].clip, "shot_a");
  EXPECT_FALSE(backend->voices[0].playing) << "limit 2: the first shot was cut";
  EXPECT_EQ(backend->playingCount(), 2);
  // A voice that ended by itself frees its place.
  backend->voices[1].playing = false;
  // Only voice 2 still sounds, so this shot fits under the limit and cuts nothing. That works only
  // if the system asks the backend which voices are playing instead of counting its own starts.
  audio->playGroup("shot");
  EXPECT_TRUE(backend->voices[2].playing);
  EXPECT_EQ(backend->playingCount(), 2);
}

// The history records requests, not voices: the second play is listed although the looping voice
// simply carries on.
TEST_F(AudioGroups, MusicPlayedAgainGoesOnWithoutASecondVoice) {
  audio->playGroup("bg1");
  audio->playGroup("bg1");
  EXPECT_EQ(backend->voices.size(), 1u);
  EXPECT_EQ(audio->history(), (std::vector<std::string>{"play bg1", "play bg1"}));
  audio->stopGroup("bg1");
  audio->playGroup("bg1");
  EXPECT_EQ(backend->voices.size(), 2u) << "after a stop it starts again";
  EXPECT_TRUE(audio->isGroupPlaying("bg1"));
}

TEST_F(AudioGroups, OneShotsOverlapAndUnknownClipsAreReportedOnce) {
  LogCapture log;
  audio->playOneShot("coin", 0.7f);
  audio->playOneShot("coin", 2.0f);
  EXPECT_EQ(backend->playingCount(), 2);
  EXPECT_FLOAT_EQ(backend->voices[1].volume, 1.0f) << "volume is clamped";
  audio->playOneShot("gone");
  audio->playOneShot("gone");
  EXPECT_EQ(log.errors(), std::vector<std::string>{"Sound clip not found: gone"});

  // Defining a group does not require its clips to exist; the missing one is reported on play,
  // with the group's name added. The voice count stays at the two coins.
  SoundGroup broken;
  broken.clips = {"missing_clip"};
  audio->defineGroup("broken", broken);
  audio->playGroup("broken");
  EXPECT_TRUE(log.has(LogLevel::Error, "Sound clip not found: missing_clip (group broken)"));
  EXPECT_EQ(backend->voices.size(), 2u);
}

TEST(AudioSource, PlaysThroughTheEnginesAudioSystem) {
  Engine e;
  auto b = std::make_unique<RecordingAudio>();
  RecordingAudio* rec = b.get();
  // The system joins the engine before the source plays, since the source has no direct link to it
  // and must reach it through the engine.
  AudioSystem& audio = e.addSystem(std::make_unique<AudioSystem>(std::move(b)));
  audio.addClip(clip("click"));
  auto& src = e.createObject("AudioControl").addComponent<AudioSource>();
  src.volume = 0.3f;
  src.playOneShot("click");
  ASSERT_EQ(rec->voices.size(), 1u);
  EXPECT_EQ(rec->voices[0].clip, "click");
  EXPECT_FLOAT_EQ(rec->voices[0].volume, 0.3f);
  EXPECT_EQ(AudioSystem::of(e), &audio);
}

// Without a backend, known groups still enter the history and unknown ones are still reported, but
// no group ever counts as playing.
TEST(AudioSystemWithoutBackend, KeepsItsBookkeeping) {
  LogCapture log;
  AudioSystem audio;
  audio.addClip(clip("a"));
  SoundGroup g;
  g.clips = {"a"};
  audio.defineGroup("g", g);
  audio.playGroup("g");
  audio.playGroup("nope");
  EXPECT_EQ(audio.history(), std::vector<std::string>{"play g"});
  EXPECT_FALSE(audio.isGroupPlaying("g")) << "nothing is heard";
  EXPECT_EQ(log.errors(), std::vector<std::string>{"Sound group not found: nope"});
}

}  // namespace

namespace {

TEST_F(AudioGroups, HistoryKeepsTheLatestEntriesOfALongSession) {
  // Stops are recorded even though neither group was started, which fills the history cheaply.
  // Even i stops bg1 and odd i stops shot.
  for (std::size_t i = 0; i < AudioSystem::kHistoryLimit + 10; ++i) audio->stopGroup(i % 2 ? "shot" : "bg1");
  audio->playGroup("bg1");
  const auto& h = audio->history();
  EXPECT_LE(h.size(), AudioSystem::kHistoryLimit);
  // The length is only bounded, between half the limit and the limit, so old entries may be
  // dropped in blocks and not just one at a time.
  EXPECT_GT(h.size(), AudioSystem::kHistoryLimit / 2);
  EXPECT_EQ(h.back(), "play bg1");
  // The last i is the limit plus 9, which is odd only for an even limit; an odd kHistoryLimit
  // would make this entry "stop bg1".
  EXPECT_EQ(h[h.size() - 2], "stop shot");
}

}  // namespace

namespace {

TEST_F(AudioGroups, SoundFilesAreReadThroughTheBackendAndCountedApartFromClipsMadeInMemory) {
  soundtest::TempDir dir;
  soundtest::writeTone(dir.file("chime.wav"), 0.5);
  EXPECT_TRUE(audio->loadClipFile("chime", dir.file("chime.wav")));
  ASSERT_FALSE(backend->loaded.empty());
  EXPECT_EQ(backend->loaded.back(), "chime");
  // Half a second of tone gives 11025 samples, which means 22050 per second. If the clip had not
  // arrived, the lookup would insert a zero and the check would fail.
  EXPECT_EQ(backend->sampleCounts["chime"], 11025u) << "the backend got the file's samples";
  EXPECT_TRUE(audio->hasClip("chime"));
  EXPECT_EQ(audio->clipCounts().fromFiles, 1);
  EXPECT_EQ(audio->clipCounts().fromMemory, 4) << "the fixture's clips";
  EXPECT_EQ(audio->clipCounts().unreadable, 0);
  SoundGroup g;
  g.clips = {"chime"};
  audio->defineGroup("chime", g);
  audio->playGroup("chime");
  ASSERT_EQ(backend->voices.size(), 1u);
  EXPECT_EQ(backend->voices[0].clip, "chime");
}

TEST_F(AudioGroups, AnUnreadableSoundFileIsLoggedByNameAndItsGroupGoesOnSilently) {
  soundtest::TempDir dir;
  soundtest::writeText(dir.file("text.wav"), "not a sound");
  std::vector<unsigned char> cut = eng::WavFile::encode(soundtest::tone(0.1));
  // The front half keeps the header intact, so the file is recognised as a sound and fails only
  // when a chunk claims more bytes than are left.
  cut.resize(cut.size() / 2);
  soundtest::writeBytes(dir.file("cut.wav"), cut);
  struct Case {
    const char* file;
    const char* reason;
  };
  const Case cases[] = {
      {"missing.wav", "cannot open the file"},
      {"text.wav", "not a RIFF/WAVE file"},
      {"cut.wav", "a chunk runs past the end of the file"},
  };
  // Counts across the loop because all cases share one audio system, while the log capture is new
  // for each case.
  int unreadable = 0;
  for (const Case& c : cases) {
    LogCapture log;
    const std::string path = dir.file(c.file), name = std::string("clip_") + c.file;
    EXPECT_FALSE(audio->loadClipFile(name, path)) << c.file;
    EXPECT_EQ(log.errors(),
              std::vector<std::string>{"Cannot load sound file " + path + " (clip " + name + "): " + c.reason});
    EXPECT_EQ(audio->clipCounts().unreadable, ++unreadable);
    EXPECT_EQ(audio->clipCounts().fromFiles, 0);
    // Uses count() because operator[] would insert the name it is looking for.
    EXPECT_EQ(backend->sampleCounts.count(name), 0u) << "nothing reached the backend";
    // The group is known and plays (silently, with a real device) without a second error.
    SoundGroup g;
    g.clips = {name};
    audio->defineGroup(name, g);
    audio->playGroup(name);
    // A clip whose file failed to load is not reported again on play, unlike a clip name that was
    // never given to the system.
    EXPECT_EQ(log.errors().size(), 1u) << c.file;
    EXPECT_EQ(audio->history().back(), "play " + name);
  }
}

TEST(AudioSystemWithoutBackend, StillChecksSoundFiles) {
  soundtest::TempDir dir;
  soundtest::writeTone(dir.file("ok.wav"), 0.2);
  // Four bytes carry the right opening mark and nothing more, so the file is refused although its
  // start looks valid.
  soundtest::writeText(dir.file("bad.wav"), "RIFF");
  LogCapture log;
  AudioSystem audio;
  EXPECT_TRUE(audio.loadClipFile("ok", dir.file("ok.wav")));
  EXPECT_FALSE(audio.loadClipFile("bad", dir.file("bad.wav")));
  EXPECT_EQ(audio.clipCounts().fromFiles, 1);
  EXPECT_EQ(audio.clipCounts().unreadable, 1);
  // Asserted, not just expected, because the next line indexes the first error.
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find(dir.file("bad.wav")), std::string::npos) << log.errors()[0];
}

}  // namespace
