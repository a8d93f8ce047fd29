// What a player expects around the rules: hold-to-fire, the pause panel and
// the background pause, the stored sound and music switches, the fish guide
// and the first-run hints.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/FishRoster.h"
#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "engine/render/Ui.h"
#include "game/arena/FirstRunHints.h"
#include "game/arena/HoldToFire.h"
#include "game/arena/PauseControl.h"
#include "game/scenes/SoundSettings.h"
#include "game/sound/AudioControl.h"
#include "support/PlayScene.h"

using reef::AudioControl;
using testing_support::ArenaWorld;
using testing_support::PlayWorld;

namespace {

// Puts the sound controller's switches back for the tests that follow.
struct SwitchesBack {
  // The switches are static and outlive a world, so a test that turns them off would mute the next
  // one. A destructor does the reset even when a failed ASSERT leaves the test early.
  ~SwitchesBack() {
    AudioControl::_isSound = true;
    AudioControl::_isMusic = true;
  }
};

// Counts exact matches since the last clearHistory, so callers clear the history just before the
// action they measure.
int played(const eng::AudioSystem& a, const std::string& what) {
  int n = 0;
  for (const auto& h : a.history())
    if (h == what) ++n;
  return n;
}

// Gives the pixel at the centre of a UI object, ready for the input queue. The named object must
// exist in the open scene.
eng::Vec2 screenOfUi(PlayWorld& w, const std::string& name) {
  eng::GameObject* g = w.engine.find(name);
  const eng::Vec3 s = eng::Camera::ui(w.engine)->worldToScreenPoint(g->transform().position());
  return {s.x, s.y};
}

// Holds the pointer at p for `frames` frames after the press frame, then lifts it.
void hold(PlayWorld& w, eng::Vec2 p, int frames) {
  // The pointer is down for frames + 1 frames in total: 119 after the press make 120, which is 2
  // s.
  w.engine.input().queueDown(p);
  w.step();
  w.step(frames);
  w.engine.input().queueUp(p);
  w.step();
}

// False for a missing object and also for one whose parent is hidden, so the contents of a closed
// panel count as inactive.
bool active(eng::Engine& e, const std::string& name) {
  eng::GameObject* g = e.find(name);
  return g && g->activeInHierarchy();
}

}  // namespace

// ---- hold-to-fire ----

struct HoldCase {
  const char* name;
  int gold;
  int level;
  int heldFrames;  // after the press frame, at 60 frames a second
  int shots;
  int goldAfter;
  bool popup;
};

// gtest finds this overload by argument lookup and prints the case's name in a failure instead of
// its raw bytes.
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class HoldToFireTest : public ::testing::TestWithParam<HoldCase> {};

TEST_P(HoldToFireTest, FiresFourTimesASecondChargingEachShotUntilTheGoldRunsOut) {
  const HoldCase& c = GetParam();
  PlayWorld w;
  w.store.setInt("gold", c.gold);
  // The cannon starts at level 1, so level 3 takes two presses.
  for (int l = 1; l < c.level; ++l) w.gun->PlusGun();
  w.audio->clearHistory();
  hold(w, w.screenOf({3, 1, 0}), c.heldFrames);
  EXPECT_EQ(played(*w.audio, "play shot"), c.shots);
  EXPECT_EQ(w.gold(), c.goldAfter);
  EXPECT_EQ(w.gun->popUp.get()->activeSelf(), c.popup);
  // Lifting the finger stops it for good.
  const int before = played(*w.audio, "play shot");
  // A hold that went on would add about four shots in this second.
  w.seconds(1);
  EXPECT_EQ(played(*w.audio, "play shot"), before);
}

// Shots come at the press and then every 0.25 s. Held for 2 s that is 0, 0.25 and so on up to
// 1.75, eight shots; held for 1 s at level 3 it is four shots of 3 gold, 200 - 12 = 188. Five gold
// at level 1 pays for five shots, and the sixth attempt brings the popup. Two gold cannot pay for
// even one level 3 shot, so it stays untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, HoldToFireTest,
    ::testing::Values(HoldCase{"a tap fires once", 200, 1, 0, 1, 199, false},
                      HoldCase{"two seconds fire eight", 200, 1, 119, 8, 192, false},
                      HoldCase{"each shot is charged the cannon level", 200, 3, 59, 4, 188, false},
                      HoldCase{"the gold runs out after five", 5, 1, 119, 5, 0, true},
                      HoldCase{"no gold: the popup and nothing more", 2, 3, 119, 0, 2, true}),
    [](const auto& info) {
      // gtest allows only letters, digits and underscores in a case name, so "a tap fires once"
      // becomes "a_tap_fires_once". Names must still differ after this replacement.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(HoldToFire, AFingerHeldOnAButtonNeverFires) {
  PlayWorld w;
  w.audio->clearHistory();
  // The same 2 s hold that fires eight shots over open water.
  hold(w, screenOfUi(w, "PlusGun"), 119);
  EXPECT_EQ(played(*w.audio, "play shot"), 0);
  EXPECT_EQ(w.gold(), 200);
  EXPECT_EQ(w.gun->_levelGun, 2) << "the button took the press once";
}

// ---- pause ----

TEST(Pause, StopsGameTimeAndAScoreTextInFlightPaysOnceAfterTheResume) {
  PlayWorld w;
  auto* pause = w.engine.find("PauseControl")->getComponent<reef::PauseControl>();
  // One health lets a single level 1 shot kill it; its 7 gold is told apart from the 1 gold the
  // shot costs.
  w.placeFish(3, {3, 1, 0}, 1, 7);
  eng::GameObject& swimmer = w.placeFish(5, {-4, 2, 0}, 1000, 9).gameObject();
  // The swimmer needs a speed of its own, or standing still during the pause would prove nothing.
  if (auto* s = swimmer.getComponent<reef::Swim>()) s->Speed = 1;
  w.tapAt({3, 1, 0});
  w.seconds(0.4);  // the kill has happened; its score text is flying for 0.8 s
  eng::GameObject* text = w.engine.find("TextScore(Clone)");
  ASSERT_NE(text, nullptr);
  // The handle turns false once the text is destroyed, whereas the raw pointer could no longer be
  // used after that.
  const eng::ObjectHandle textHandle = text->handle();
  const eng::Vec3 textAt = text->transform().position();
  const int gold = w.gold();
  ASSERT_EQ(gold, 200 - 1 + 7) << "the kill pays in its own frame, so nothing in flight can be lost";
  const eng::Vec3 swimmerAt = swimmer.transform().position();

  pause->Pause();
  EXPECT_TRUE(active(w.engine, "PausePanel"));
  EXPECT_EQ(w.engine.timeScale(), 0.0f);
  // Far longer than the 0.8 s flight, so a text that ignored the pause would be gone by now.
  w.seconds(10);
  ASSERT_TRUE(textHandle) << "the score text waits in the air";
  EXPECT_EQ(textHandle->transform().position(), textAt);
  EXPECT_EQ(swimmer.transform().position(), swimmerAt) << "fish stand still";
  EXPECT_EQ(w.gold(), gold);

  pause->Resume();
  EXPECT_FALSE(active(w.engine, "PausePanel"));
  // If the paused 10 s were made up for on resuming, the text would land at once and fail the next
  // check.
  w.seconds(0.2);
  ASSERT_TRUE(textHandle) << "no jump: the rest of its flight is still to come";
  w.seconds(0.6);
  EXPECT_FALSE(textHandle) << "landed";
  // Leaves time for a second payment to arrive, should the landing text pay as well.
  w.seconds(2);
  EXPECT_EQ(w.gold(), gold) << "paid once";
  EXPECT_NE(swimmer.transform().position(), swimmerAt);
}

TEST(Pause, WhilePausedPressesOffThePanelNeitherFireNorReachTheButtons) {
  PlayWorld w;
  w.engine.find("PauseControl")->getComponent<reef::PauseControl>()->Pause();
  w.audio->clearHistory();
  w.tapAt({3, 1, 0});
  // Half a second on the button covers both ways it could react: as a level press and as a held
  // shot.
  hold(w, screenOfUi(w, "PlusGun"), 30);
  EXPECT_EQ(played(*w.audio, "play shot"), 0);
  EXPECT_EQ(w.gold(), 200);
  EXPECT_EQ(w.gun->_levelGun, 1);
}

TEST(Pause, TheBackgroundPausesStopsTheMusicAndComesBackToThePanel) {
  PlayWorld w;
  auto* pause = w.engine.find("PauseControl")->getComponent<reef::PauseControl>();
  // Music has to be playing first, or finding it stopped after the pause would say nothing.
  ASSERT_TRUE(AudioControl::Instance->musicPlaying()) << "the arena starts a track";
  w.engine.sendApplicationPause(true);
  EXPECT_TRUE(pause->_paused);
  EXPECT_EQ(w.engine.timeScale(), 0.0f);
  EXPECT_FALSE(AudioControl::Instance->musicPlaying());
  // Frames keep running in the background here, so the pause has to hold over time and not just in
  // the frame of the event.
  w.step(30);
  w.engine.sendApplicationPause(false);
  w.step();
  EXPECT_TRUE(pause->_paused) << "no resuming under the player's finger";
  EXPECT_TRUE(active(w.engine, "PausePanel"));
  EXPECT_FALSE(AudioControl::Instance->musicPlaying()) << "the music waits for the resume";
  pause->Resume();
  EXPECT_EQ(w.engine.timeScale(), 1.0f);
  EXPECT_TRUE(AudioControl::Instance->musicPlaying());
}

TEST(Pause, HomeFromThePanelOpensTheMenuRunning) {
  PlayWorld w;
  w.engine.find("PauseControl")->getComponent<reef::PauseControl>()->Pause();
  w.engine.find("Home")->getComponent<eng::UiButton>()->click();
  w.step(2);
  EXPECT_EQ(w.engine.sceneName(), "Home");
  // The time scale belongs to the engine, not to the scene. If the pause's 0 were carried over,
  // the menu would open frozen.
  EXPECT_EQ(w.engine.timeScale(), 1.0f);
}

// ---- sound and music switches ----

struct SwitchCase {
  const char* name;
  // nullopt leaves the key out of the store, which is a different case from a stored 0.
  std::optional<int> soundOn, musicOn;
  bool sound, music;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class StoredSwitchesTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(StoredSwitchesTest, AreAppliedWhenAScreenOpensAndObeyedByEveryCue) {
  // Declared before the world, so it is destroyed after it and the reset has the last word.
  SwitchesBack back;
  const SwitchCase& c = GetParam();
  PlayWorld w;  // any screen will do; the arena has the most cues
  // Written after PlayWorld has opened the arena, so it is the reload below that has to read the
  // keys.
  if (c.soundOn) w.store.setInt("SoundOn", *c.soundOn);
  if (c.musicOn) w.store.setInt("MusicOn", *c.musicOn);
  AudioControl::Instance->Offbg();
  w.engine.loadSceneNow("Play");
  w.step();
  EXPECT_EQ(AudioControl::_isSound, c.sound);
  EXPECT_EQ(AudioControl::_isMusic, c.music);
  EXPECT_EQ(AudioControl::Instance->musicPlaying(), c.music);
  w.audio->clearHistory();
  AudioControl* ac = AudioControl::Instance;
  ac->shoot();
  ac->clickButton();
  ac->nguyentu();
  ac->boom();
  ac->coin();
  // Five calls give one history entry each; with the sound off they leave none.
  EXPECT_EQ(w.audio->history().size(), c.sound ? 5u : 0u);
}

// Only a stored 0 switches off: a missing key and odd values such as 7 or -3 both mean on.
INSTANTIATE_TEST_SUITE_P(Cases, StoredSwitchesTest,
                         ::testing::Values(SwitchCase{"absent", std::nullopt, std::nullopt, true, true},
                                           SwitchCase{"both off", 0, 0, false, false},
                                           SwitchCase{"sound off", 0, 1, false, true},
                                           SwitchCase{"music off", 1, 0, true, false},
                                           SwitchCase{"odd values", 7, -3, true, true}),
                         [](const auto& info) {
                           // Same replacement as for the hold cases: spaces become underscores to
                           // suit gtest.
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST(SoundSwitches, TogglesStoreTheirStateStopAndStartTheMusicAndShowIt) {
  SwitchesBack back;
  PlayWorld w;
  auto* settings = w.engine.find("SoundSettings")->getComponent<reef::SoundSettings>();
  auto* pause = w.engine.find("PauseControl")->getComponent<reef::PauseControl>();
  pause->Pause();  // the toggles live on the pause panel
  eng::UiImage* soundIcon = w.engine.find("SoundToggle")->getComponent<eng::UiImage>();
  eng::UiImage* musicIcon = w.engine.find("MusicToggle")->getComponent<eng::UiImage>();
  ASSERT_TRUE(AudioControl::Instance->musicPlaying());

  settings->MusicToggle();
  w.step();
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(w.store.getInt("MusicOn", -1), 0);
  EXPECT_FALSE(AudioControl::Instance->musicPlaying()) << "music off stops the track at once";
  EXPECT_EQ(musicIcon->sprite.name, "ui_music_off");
  settings->MusicToggle();
  w.step();
  EXPECT_EQ(w.store.getInt("MusicOn", -1), 1);
  EXPECT_TRUE(AudioControl::Instance->musicPlaying()) << "music on starts one";
  EXPECT_EQ(musicIcon->sprite.name, "ui_music_on");

  settings->SoundToggle();
  w.step();
  EXPECT_EQ(w.store.getInt("SoundOn", -1), 0);
  EXPECT_EQ(soundIcon->sprite.name, "ui_sound_off");
  // Paused presses do not fire, so the game must run again before the muted shot can be tried.
  pause->Resume();
  w.audio->clearHistory();
  w.tapAt({3, 1, 0});
  EXPECT_EQ(played(*w.audio, "play shot"), 0) << "a muted shot is silent";
  EXPECT_EQ(w.gold(), 199) << "and still fired";
}

// ---- the fish guide ----

TEST(FishGuide, ShowsEveryKindWithTheRostersNameAndGold) {
  // ArenaWorld is used here in place of PlayWorld, and the test registers resources and scenes
  // itself before it loads the guide.
  ArenaWorld w;
  reef::registerResources(w.engine);
  reef::registerScenes(w.engine);
  ASSERT_TRUE(w.engine.loadSceneNow("FishGuide"));
  w.step();
  for (int kind = 1; kind <= reef::kFishKinds; ++kind) {
    // Adds the kind's number to any failure message inside the loop.
    SCOPED_TRACE(kind);
    const std::string n = std::to_string(kind);
    ASSERT_NE(w.engine.find("Guide" + n), nullptr);
    EXPECT_EQ(w.engine.find("GuideGold" + n)->getComponent<eng::UiText>()->text, std::to_string(reef::fishKind(kind).gold));
    EXPECT_EQ(w.engine.find("GuideName" + n)->getComponent<eng::UiText>()->text, reef::fishKind(kind).name);
    EXPECT_EQ(w.engine.find("GuidePicture" + n)->getComponent<eng::UiImage>()->sprite.name, "fish" + n + "_swim_0");
  }
  // Holds while kFishKinds is at most 12; adding a thirteenth kind means changing this line too.
  EXPECT_EQ(w.engine.find("Guide13"), nullptr);
  // find needs the exact string, so this spelling has to match the object's name in the scene.
  w.engine.find("HomeButoon")->getComponent<eng::UiButton>()->click();
  w.step(2);
  EXPECT_EQ(w.engine.sceneName(), "Home");
}

// ---- first-run hints ----

TEST(FirstRunHints, ShowOneAfterAnotherOnceASaveAndAgainOnRequest) {
  PlayWorld w;
  // Returns the numbers of the visible hints as one string: "" for none, "2" for the second alone.
  // Two hints showing together would give "12" and fail, so one comparison checks both which hint
  // is on and that it is alone.
  auto hintsOn = [&] {
    std::string on;
    for (int i = 1; i <= 4; ++i)
      if (active(w.engine, "Hint" + std::to_string(i))) on += std::to_string(i);
    return on;
  };
  EXPECT_EQ(hintsOn(), "1") << "a new save starts with the first hint";
  // Each tap moves on by one hint; the fourth tap closes the last, hence the empty string.
  for (const char* expected : {"2", "3", "4", ""}) {
    w.tapAt({3, 1, 0});
    EXPECT_EQ(hintsOn(), expected);
  }
  EXPECT_EQ(w.store.getInt("HintsShown", -1), 1);
  w.seconds(0.2);
  // The store keeps its values over a scene load, so this stands for a later visit on the same
  // save.
  w.engine.loadSceneNow("Play");
  w.step();
  EXPECT_EQ(hintsOn(), "") << "never again on this save";

  // The settings panel's button shows them again (and closes the panel).
  auto* pause = w.engine.find("PauseControl")->getComponent<reef::PauseControl>();
  pause->Pause();
  w.engine.find("ShowHints")->getComponent<eng::UiButton>()->click();
  w.step();
  EXPECT_EQ(hintsOn(), "1");
  EXPECT_FALSE(pause->_paused);
  // The request clears the stored mark as well as showing the first hint again.
  EXPECT_EQ(w.store.getInt("HintsShown", -1), 0);
}

TEST(FirstRunHints, ATapThatDismissesAHintStillShoots) {
  PlayWorld w;
  w.audio->clearHistory();
  // A new save opens with the first hint showing, so this one tap has to do both jobs.
  w.tapAt({3, 1, 0});
  EXPECT_EQ(played(*w.audio, "play shot"), 1);
  EXPECT_FALSE(active(w.engine, "Hint1"));
}
