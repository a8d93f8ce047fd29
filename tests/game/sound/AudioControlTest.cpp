// Sound cues play only while sound (or music) is on; music groups by index.
#include <gtest/gtest.h>

#include "game/sound/AudioControl.h"
#include "support/Arena.h"
#include "support/PlayScene.h"

using reef::AudioControl;

namespace {
// The flags and the index are static and outlive any one engine, so the constructor sets them
// before the component is created and the destructor turns both switches back on for the next
// test. The index starts at 1 so that an Offbg before any openbg has a known group.
struct AudioWorld : testing_support::ArenaWorld {
  AudioControl* ac = nullptr;
  AudioWorld() {
    AudioControl::_isSound = true;
    AudioControl::_isMusic = true;
    AudioControl::_indexMusic = 1;
    ac = &engine.createObject("AudioControl").addComponent<AudioControl>();
  }
  ~AudioWorld() {
    AudioControl::_isSound = true;
    AudioControl::_isMusic = true;
  }
};
}  // namespace

TEST(AudioControl, CuesPlayTheirGroupsOnlyWhileSoundIsOn) {
  AudioWorld w;
  EXPECT_EQ(AudioControl::Instance, w.ac) << "published on creation";
  EXPECT_TRUE(w.ac->gameObject().isPersistent());
  w.ac->shoot();
  w.ac->shoot();
  w.ac->clickButton();
  w.ac->nguyentu();
  w.ac->boom();
  w.ac->coin();
  EXPECT_EQ(w.audio->history(), (std::vector<std::string>{"play shot", "play shot", "play button",
                                                          "play nguyentu", "play bom", "play coin"}));
  w.audio->clearHistory();
  AudioControl::_isSound = false;
  w.ac->shoot();
  w.ac->coin();
  // openbg answers to the music flag, so with sound off it is the one call of the three that
  // leaves an entry.
  w.ac->openbg();  // music is still on
  ASSERT_EQ(w.audio->history().size(), 1u);
  // rfind from position 0 is a prefix test; the number after "bg" is left open here.
  EXPECT_EQ(w.audio->history()[0].rfind("play bg", 0), 0u);
}

TEST(AudioControl, MusicIndexPicksTheGroupThatOffbgStops) {
  AudioWorld w;
  w.ac->Offbg();  // before any openbg: the initial index
  EXPECT_EQ(w.audio->history().back(), "stop bg1");
  for (int i = 0; i < 20; ++i) {
    w.ac->openbg();
    // Read after openbg, which may have changed the index, and kept so that the stop can be
    // checked against the same group.
    const int idx = AudioControl::_indexMusic;
    ASSERT_GE(idx, 1);
    ASSERT_LE(idx, 4);
    EXPECT_EQ(w.audio->history().back(), "play bg" + std::to_string(idx));
    w.ac->Offbg();
    EXPECT_EQ(w.audio->history().back(), "stop bg" + std::to_string(idx));
  }
  AudioControl::_isMusic = false;
  w.audio->clearHistory();
  w.ac->openbg();
  EXPECT_TRUE(w.audio->history().empty());
}

TEST(ArenaMusic, TheArenaStartsATrackOnlyWhenNoneIsPlaying) {
  testing_support::PlayWorld w;
  auto musicPlays = [&] {
    int n = 0;
    // The comparison adds 1 for an entry that starts with "play bg" and 0 otherwise.
    for (const auto& h : w.audio->history()) n += h.rfind("play bg", 0) == 0;
    return n;
  };
  EXPECT_EQ(musicPlays(), 1);
  w.engine.loadSceneNow("Play");  // back into the arena: the track goes on
  w.step();
  EXPECT_EQ(musicPlays(), 1);
  AudioControl::Instance->Offbg();
  // The history is not cleared, so this restart takes the count from 1 to 2.
  w.engine.loadSceneNow("Play");
  w.step();
  EXPECT_EQ(musicPlays(), 2);
}
