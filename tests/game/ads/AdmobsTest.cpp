// The advertising SDK's rewarded video and interstitial through Admobs,
// AdsLoad and Adview, against the simulated SDK.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/ads/AdsConfig.h"
#include "game/ads/AdsLoad.h"
#include "game/ads/Adview.h"
#include "tests/game/ads/AdsWorld.h"

namespace {

using ads_test::AdsWorld;
using eng::SimulatedOutcome;

struct RewardCase {
  const char* name;
  SimulatedOutcome outcome;
  bool pays;
};

void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class RewardedVideoTest : public ::testing::TestWithParam<RewardCase> {};

// On an empty store a watched video leaves 700; a video that ends any other
// way pays nothing and leaves both popups as they were.
TEST_P(RewardedVideoTest, OnlyAVideoWatchedToTheEndPaysFiveHundredOnce) {
  const RewardCase& c = GetParam();
  AdsWorld w(c.outcome);
  eng::LogCapture log;
  reef::Admobs& a = w.visit();
  w.waitLoad();
  ASSERT_TRUE(a.rewardBasedVideo && a.rewardBasedVideo->isLoaded());
  a.RewardShow();
  w.step();
  EXPECT_TRUE(w.overlayShown());
  EXPECT_TRUE(log.has(eng::LogLevel::Info, "HandleRewardBasedVideoOpened event received"));
  EXPECT_TRUE(log.has(eng::LogLevel::Info, "HandleRewardBasedVideoStarted event received"));
  w.waitPlay();
  EXPECT_FALSE(w.overlayShown());
  EXPECT_EQ(w.gold(), c.pays ? 700 : 200);
  EXPECT_EQ(w.store.hasKey("gold"), c.pays);
  EXPECT_EQ(w.active("Thuong"), c.pays);
  EXPECT_EQ(w.active("Offer"), !c.pays);
  w.seconds(5);  // nothing pays later either
  EXPECT_EQ(w.gold(), c.pays ? 700 : 200);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RewardedVideoTest,
                         ::testing::Values(RewardCase{"Finish", SimulatedOutcome::Finish, true},
                                           RewardCase{"Skip", SimulatedOutcome::Skip, false},
                                           RewardCase{"Fail", SimulatedOutcome::Fail, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RewardedVideo, PaysOnTopOfTheStoredGold) {
  AdsWorld w(SimulatedOutcome::Finish);
  w.store.setInt("gold", 37);
  reef::Admobs& a = w.visit();
  w.waitLoad();
  a.RewardShow();
  w.step();
  w.waitPlay();
  EXPECT_EQ(w.gold(), 537);
}

TEST(RewardedVideo, TheFirstVideoIsRequestedOnTheFirstFrameAndOneMoreAfterEachClose) {
  AdsWorld w(SimulatedOutcome::Finish);
  EXPECT_EQ(w.sdk->rewardedVideoRequests(), 0);
  reef::Admobs& a = w.visit();
  EXPECT_EQ(w.sdk->initializeCount(), 1);
  EXPECT_EQ(w.sdk->appId(), reef::AdsConfig::appId());
  EXPECT_EQ(w.sdk->rewardedVideoRequests(), 1);
  EXPECT_EQ(w.sdk->rewardedVideoUnit(), reef::AdsConfig::rewardedVideoUnitId());
  for (int round = 1; round <= 3; ++round) {
    w.waitLoad();
    a.RewardShow();
    a.RewardShow();  // a second tap while it plays changes nothing
    w.step();
    w.waitPlay();
    EXPECT_EQ(w.sdk->rewardedVideoRequests(), 1 + round) << "round " << round;
    EXPECT_EQ(w.gold(), 200 + 500 * round);
  }
}

// The events come from the frame loop, never from inside the call that shows.
TEST(RewardedVideo, EventsArriveOnALaterFrameNotInsideTheCall) {
  AdsWorld w(SimulatedOutcome::Finish);
  eng::LogCapture log;
  reef::Admobs& a = w.visit();
  w.waitLoad();
  a.RewardShow();
  EXPECT_FALSE(log.has(eng::LogLevel::Info, "HandleRewardBasedVideoOpened event received"));
  EXPECT_FALSE(w.overlayShown());
  w.step();
  EXPECT_TRUE(log.has(eng::LogLevel::Info, "HandleRewardBasedVideoOpened event received"));
}

TEST(RewardedVideo, ClosedEarlyPaysNothingAndAsksForTheNextVideo) {
  AdsWorld w(SimulatedOutcome::Finish);
  reef::Admobs& a = w.visit();
  w.waitLoad();
  a.RewardShow();
  w.step();
  w.seconds(1);
  ASSERT_TRUE(w.pressCloseAd());
  w.step();
  EXPECT_FALSE(w.overlayShown());
  EXPECT_FALSE(w.store.hasKey("gold"));
  EXPECT_FALSE(w.active("Thuong"));
  EXPECT_TRUE(w.active("Offer"));
  EXPECT_EQ(w.sdk->rewardedVideoRequests(), 2);
  w.waitPlay();
  EXPECT_FALSE(w.store.hasKey("gold"));
  // The next video plays in full and pays.
  w.waitLoad();
  a.RewardShow();
  w.step();
  w.waitPlay();
  EXPECT_EQ(w.gold(), 700);
}

// Presses under the overlay go nowhere: it covers the screen.
TEST(RewardedVideo, TheOverlayTakesPressesMeantForTheSceneBelow) {
  AdsWorld w(SimulatedOutcome::Finish);
  reef::Admobs& a = w.visit();
  int taps = 0;
  eng::GameObject& below = w.engine.createObject("Below");
  below.setLayer("UI");
  auto& b = below.addComponent<eng::UiButton>();
  b.size = {20, 20};
  b.onClick = [&] { ++taps; };
  w.waitLoad();
  a.RewardShow();
  w.step();
  w.engine.input().queueDown({640, 360});
  w.step();
  w.engine.input().queueUp({640, 360});
  w.step();
  EXPECT_EQ(taps, 0);
  w.waitPlay();
  w.engine.input().queueDown({640, 360});
  w.step();
  EXPECT_EQ(taps, 1);
}

TEST(RewardedVideo, RewardShowBeforeAnythingLoadedDoesNothing) {
  AdsWorld w(SimulatedOutcome::Finish);
  reef::Admobs& a = w.visit();
  a.RewardShow();  // requested on the first frame, not loaded yet
  w.step();
  EXPECT_FALSE(w.overlayShown());
  w.seconds(3);
  EXPECT_FALSE(w.store.hasKey("gold"));
}

// --ads none: no advert ever loads, so nothing shows, nothing pays, and the
// failed loads are logged with the SDK's message.
TEST(RewardedVideo, WithNoFillNothingEverShows) {
  AdsWorld w(SimulatedOutcome::None);
  eng::LogCapture log;
  reef::Admobs& a = w.visit();
  w.waitLoad();
  EXPECT_TRUE(log.has(eng::LogLevel::Info, "HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
  a.RewardShow();
  a.RequestInterstitial();
  w.waitLoad();
  a.ShowAds();
  w.step();
  EXPECT_FALSE(w.overlayShown());
  EXPECT_FALSE(log.has(eng::LogLevel::Info, "Showroi"));
  w.seconds(3);
  EXPECT_FALSE(w.store.hasKey("gold"));
  EXPECT_TRUE(log.errors().empty());
}

// Each visit of the scene makes a new Admobs; the old one's handlers leave the
// shared video with it, so one video pays once and only the current scene's
// popups change.
TEST(RewardedVideo, AfterTwoVisitsOneVideoPaysOnce) {
  AdsWorld w(SimulatedOutcome::Finish);
  w.visit();
  w.waitLoad();
  reef::Admobs& second = w.visit();
  EXPECT_EQ(w.sdk->initializeCount(), 2);
  EXPECT_EQ(second.rewardBasedVideo->rewarded.subscriberCount(), 1u);
  EXPECT_EQ(second.rewardBasedVideo->events.closed.subscriberCount(), 1u);
  // The video loaded on the first visit is still there: no second request.
  EXPECT_EQ(w.sdk->rewardedVideoRequests(), 1);
  second.RewardShow();
  w.step();
  w.waitPlay();
  EXPECT_EQ(w.gold(), 700);
  EXPECT_TRUE(w.active("Thuong"));
  EXPECT_FALSE(w.active("Offer"));
  EXPECT_EQ(w.sdk->rewardedVideoRequests(), 2);
}

// A scene left while its video plays: nobody of it is paid or touched; the
// next scene's Admobs hears the end of the video.
TEST(RewardedVideo, LeavingTheSceneMidVideoTouchesNothingOfIt) {
  AdsWorld w(SimulatedOutcome::Finish);
  w.engine.registerScene("Empty", [](eng::Engine&) {});
  reef::Admobs& a = w.visit();
  w.waitLoad();
  a.RewardShow();
  w.step();
  w.go("Empty");
  EXPECT_TRUE(w.overlayShown());  // the advert outlives the scene
  EXPECT_EQ(w.sdk->rewardBasedVideo().rewarded.subscriberCount(), 0u);
  w.waitPlay();
  EXPECT_FALSE(w.overlayShown());
  EXPECT_FALSE(w.store.hasKey("gold"));
  EXPECT_EQ(w.sdk->rewardedVideoRequests(), 1);  // no Admobs heard the close
}

TEST(Interstitial, IsRequestedOnTheFirstFrameShownOnceLoadedAndDestroyedWhenClosed) {
  AdsWorld w(SimulatedOutcome::Finish);
  eng::LogCapture log;
  w.engine.registerScene("Start", [](eng::Engine& e) {
    auto& a = e.createObject("Ads").addComponent<reef::Admobs>();
    e.createObject("Load").addComponent<reef::AdsLoad>().Admob = a.refAs<reef::Admobs>();
    e.createObject("View").addComponent<reef::Adview>().admobs = a.refAs<reef::Admobs>();
  });
  reef::Admobs& a = w.visit("Start");
  EXPECT_TRUE(log.has(eng::LogLevel::Info, "Leule"));
  ASSERT_TRUE(a.interstitial);
  // Adview looked on the same first frame: not loaded yet, so nothing showed.
  EXPECT_FALSE(log.has(eng::LogLevel::Info, "Showroi"));
  w.waitLoad();
  EXPECT_FALSE(w.overlayShown());
  a.ShowAds();
  EXPECT_TRUE(log.has(eng::LogLevel::Info, "Showroi"));
  w.step();
  EXPECT_TRUE(w.overlayShown());
  w.waitPlay();
  EXPECT_FALSE(w.overlayShown());
  EXPECT_FALSE(a.interstitial);
  EXPECT_EQ(w.gold(), 200);
  EXPECT_FALSE(w.store.hasKey("gold"));  // an interstitial pays nothing
  // The next one needs a new request.
  log.clear();
  a.ShowAds();
  w.step();
  EXPECT_FALSE(log.has(eng::LogLevel::Info, "Showroi"));
  EXPECT_FALSE(w.overlayShown());
  EXPECT_EQ(w.sdk->interstitialsMade(), 1);
}

TEST(Interstitial, ShowAdsWithNoneRequestedDoesNothing) {
  AdsWorld w(SimulatedOutcome::Finish);
  eng::LogCapture log;
  reef::Admobs& a = w.visit();
  w.waitLoad();
  a.ShowAds();
  w.step();
  EXPECT_FALSE(a.interstitial);
  EXPECT_FALSE(w.overlayShown());
  EXPECT_FALSE(log.has(eng::LogLevel::Info, "Showroi"));
}

// An interstitial closed early is destroyed just the same.
TEST(Interstitial, PressCloseAdClosesIt) {
  AdsWorld w(SimulatedOutcome::Finish);
  reef::Admobs& a = w.visit();
  a.RequestInterstitial();
  w.waitLoad();
  a.ShowAds();
  w.step();
  ASSERT_TRUE(w.pressCloseAd());
  w.step();
  EXPECT_FALSE(w.overlayShown());
  EXPECT_FALSE(a.interstitial);
}

}  // namespace
