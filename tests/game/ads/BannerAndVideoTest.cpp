// The banner at the top, and the video SDK's rewarded videos.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/render/RenderBackend.h"
#include "game/ads/AdmobBanner.h"
#include "game/ads/AdsConfig.h"
#include "game/ads/VideoReward.h"
#include "tests/game/ads/AdsWorld.h"

namespace {

using ads_test::AdsWorld;
using eng::SimulatedOutcome;

// Registered as a scene's builder, so each load of that scene makes a new banner component.
void buildBannerScene(eng::Engine& e) { e.createObject("Banner").addComponent<reef::AdmobBanner>(); }

// Follows one banner from request to load to drawing, then through a scene change that removes its
// component.
TEST(Banner, LoadsShowsAStripAtTheTopAndStaysAcrossScenes) {
  AdsWorld w(SimulatedOutcome::Finish);
  eng::LogCapture log;
  w.engine.registerScene("Top", buildBannerScene);
  w.engine.registerScene("Empty", [](eng::Engine&) {});
  // go() loads the scene and runs a single frame: enough to make the banner, too short for it to
  // load.
  w.go("Top");
  EXPECT_EQ(w.sdk->bannersMade(), 1);
  EXPECT_EQ(w.engine.find("AdBanner"), nullptr);  // not loaded yet
  w.waitLoad();
  EXPECT_TRUE(log.has(eng::LogLevel::Info, "HandleAdLoaded event received"));
  eng::GameObject* strip = w.engine.find("AdBannerStrip");
  ASSERT_NE(strip, nullptr);
  // Drawn as a UI image over the upper edge of the screen.
  w.engine.render();
  // The recording backend holds what render() drew, so the render call has to come before this
  // look at its sprites.
  auto* rec = dynamic_cast<eng::RecordingBackend*>(w.render->backend());
  ASSERT_NE(rec, nullptr);
  bool drawnAtTop = false;
  // The strip is known by its shape: no sprite name, a centre above y 60 and a width over four
  // times its height. A strip 320 by 50 would pass, as 320 > 200.
  for (const eng::DrawSprite& d : rec->sprites)
    if (d.sprite.empty() && d.center.y < 60 && d.size.x > 4 * d.size.y) drawnAtTop = true;
  EXPECT_TRUE(drawnAtTop);
  w.go("Empty");
  w.step();
  EXPECT_NE(w.engine.find("AdBannerStrip"), nullptr);
}

// The None outcome makes the load fail, so the wait ends in the failure event instead of the
// loaded one.
TEST(Banner, AFailedLoadIsLoggedWithTheMessageAndShowsNothing) {
  AdsWorld w(SimulatedOutcome::None);
  eng::LogCapture log;
  w.engine.registerScene("Top", buildBannerScene);
  w.go("Top");
  w.waitLoad();
  EXPECT_TRUE(log.has(eng::LogLevel::Info, "HandleFailedToReceiveAd event received with message: No fill"));
  EXPECT_EQ(w.engine.find("AdBanner"), nullptr);
}

// A banner's component may go with its scene while the banner stays: its
// handlers go too (a later event must not reach a destroyed component).
TEST(Banner, HandlersLeaveWithTheirComponent) {
  AdsWorld w(SimulatedOutcome::Finish);
  w.engine.registerScene("Top", buildBannerScene);
  w.engine.registerScene("Empty", [](eng::Engine&) {});
  reef::AdmobBanner* b = w.engine.findFirst<reef::AdmobBanner>();
  EXPECT_EQ(b, nullptr);
  w.go("Top");
  b = w.engine.findFirst<reef::AdmobBanner>();
  ASSERT_NE(b, nullptr);
  // This shared pointer keeps the view alive, so its subscriber counts can still be read once the
  // component is gone.
  std::shared_ptr<eng::BannerView> view = b->bannerView;
  EXPECT_EQ(view->events.loaded.subscriberCount(), 1u);
  w.go("Empty");
  EXPECT_EQ(view->events.loaded.subscriberCount(), 0u);
  EXPECT_EQ(view->events.failedToLoad.subscriberCount(), 0u);
  EXPECT_EQ(view->events.closed.subscriberCount(), 0u);
}

// One way for a video to end and whether it pays; the name also becomes the test's suffix.
struct VideoCase {
  const char* name;
  SimulatedOutcome outcome;
  const char* result;
  bool pays;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

// Holds no world of its own: the outcome is a constructor argument of AdsWorld, so each test
// builds one from its parameter.
class VideoRewardTest : public ::testing::TestWithParam<VideoCase> {};

// On an empty store a finished video leaves 250; "Skipped" and "Failed" pay
// nothing and run nothing.
TEST_P(VideoRewardTest, PaysFiftyOnlyOnFinished) {
  const VideoCase& c = GetParam();
  AdsWorld w(c.outcome);
  eng::GameObject& menu = w.engine.createObject("Menu");
  std::string reported;
  int paid = 0;
  // The callback only counts, which keeps the follow-up apart from the gold: VideoReward itself
  // adds the 50.
  ASSERT_TRUE(reef::VideoReward::show(w.engine, reef::AdsConfig::videoPlacement(), menu.handle(), [&] { ++paid; }));
  ASSERT_EQ(w.videos->shownPlacements().size(), 1u);
  EXPECT_EQ(w.videos->shownPlacements()[0], reef::AdsConfig::videoPlacement());
  EXPECT_FALSE(w.videos->isReady());  // one video at a time
  // This second request is refused while the first is pending. Were its callback run as well, paid
  // would reach 2.
  EXPECT_FALSE(reef::VideoReward::show(w.engine, "", menu.handle(), [&] { ++paid; }));
  w.step();
  EXPECT_TRUE(w.overlayShown());
  EXPECT_EQ(paid, 0);
  w.waitPlay();
  EXPECT_FALSE(w.overlayShown());
  EXPECT_EQ(paid, c.pays ? 1 : 0);
  // With no key stored, gold reads as 200, so a paid video gives 200 + 50 = 250. The hasKey check
  // shows that an unpaid one wrote nothing at all, not even the 200.
  EXPECT_EQ(w.gold(), c.pays ? 250 : 200);
  EXPECT_EQ(w.store.hasKey("gold"), c.pays);
  EXPECT_TRUE(w.videos->isReady());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, VideoRewardTest,
                         ::testing::Values(VideoCase{"Finished", SimulatedOutcome::Finish, "Finished", true},
                                           VideoCase{"Skipped", SimulatedOutcome::Skip, "Skipped", false},
                                           VideoCase{"Failed", SimulatedOutcome::Fail, "Failed", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls the SDK directly, without VideoReward, to check the result names on their own. Each
// outcome gets a new world, since it is fixed at construction.
TEST(VideoReward, TheSdkReportsEachOutcomeByName) {
  const std::pair<SimulatedOutcome, const char*> cases[] = {
      {SimulatedOutcome::Finish, "Finished"}, {SimulatedOutcome::Skip, "Skipped"}, {SimulatedOutcome::Fail, "Failed"}};
  for (const auto& [outcome, name] : cases) {
    AdsWorld w(outcome);
    std::string got;
    w.videos->show([&](eng::ShowResult r) { got = eng::showResultName(r); });
    EXPECT_EQ(got, "");  // never from inside show
    w.step();
    w.waitPlay();
    EXPECT_EQ(got, name);
  }
}

// The outcome is set to Finish, so only the early close can be the reason that nothing is paid.
TEST(VideoReward, ClosedEarlyIsSkippedAndPaysNothing) {
  AdsWorld w(SimulatedOutcome::Finish);
  eng::GameObject& menu = w.engine.createObject("Menu");
  int paid = 0;
  ASSERT_TRUE(reef::VideoReward::show(w.engine, "", menu.handle(), [&] { ++paid; }));
  w.step();
  w.seconds(0.5);
  ASSERT_TRUE(w.pressCloseAd());
  w.step();
  EXPECT_FALSE(w.overlayShown());
  // Runs past the full length of the video, so a payment still waiting for its natural end would
  // show up here.
  w.waitPlay();
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(w.store.hasKey("gold"));
}

// With no fill the SDK is never ready: show() returns false, and the empty placement list proves
// that the request did not reach the SDK.
TEST(VideoReward, NotReadyDoesNothing) {
  AdsWorld w(SimulatedOutcome::None);
  eng::GameObject& menu = w.engine.createObject("Menu");
  int paid = 0;
  EXPECT_FALSE(w.videos->isReady());
  EXPECT_FALSE(reef::VideoReward::show(w.engine, "", menu.handle(), [&] { ++paid; }));
  w.step();
  EXPECT_FALSE(w.overlayShown());
  w.seconds(3);
  EXPECT_TRUE(w.videos->shownPlacements().empty());
  EXPECT_FALSE(w.store.hasKey("gold"));
}

// The menu that asked may be gone when the video ends: the gold is paid, its
// follow-up is not run.
TEST(VideoReward, AGoneOwnerIsPaidForButNotCalled) {
  AdsWorld w(SimulatedOutcome::Finish);
  eng::GameObject& menu = w.engine.createObject("Menu");
  int paid = 0;
  ASSERT_TRUE(reef::VideoReward::show(w.engine, "", menu.handle(), [&] { ++paid; }));
  // The owner goes before the first frame of the video. VideoReward was given a handle, not a
  // pointer, so it can tell that the menu is gone.
  w.engine.destroy(&menu);
  w.step();
  w.waitPlay();
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(w.gold(), 250);
}

// A plain ArenaWorld has no advert system added, so show() has to cope with finding none and
// return false.
TEST(VideoReward, WithoutAdvertServicesNothingShows) {
  testing_support::ArenaWorld w;
  eng::GameObject& menu = w.engine.createObject("Menu");
  EXPECT_FALSE(reef::VideoReward::show(w.engine, "", menu.handle()));
}

}  // namespace
