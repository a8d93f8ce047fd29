// The video-offer buttons of the real home menu, shop and arena, pressed as a
// scenario presses them, with the simulated advert SDKs.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/Game.h"
#include "engine/render/Ui.h"
#include "game/arena/ItemControl.h"
#include "tests/game/ads/AdsWorld.h"

namespace {

using ads_test::AdsWorld;
using eng::SimulatedOutcome;

// The real game's scenes on top of the advert world.
struct GameAds : AdsWorld {
  explicit GameAds(SimulatedOutcome o) : AdsWorld(o) {
    reef::registerResources(engine);
    reef::registerScenes(engine);
  }
  // Clicks the button on the first active object of that name, as a scenario's press does.
  bool press(const std::string& name) {
    for (eng::GameObject* g : engine.activeObjects())
      if (g->name() == name)
        if (auto* b = g->getComponent<eng::UiButton>(); b && b->isActiveAndEnabled() && b->interactable) {
          b->click();
          return true;
        }
    return false;
  }
};

// A scene's video offer: the button that opens it, the popup, the buttons in it.
struct Offer {
  const char* scene;
  const char* opener;
  const char* popup;
  const char* rewarded;  // the advertising SDK's video, 500
  const char* video;     // the video SDK's video, 50
  const char* close;
};
std::ostream& operator<<(std::ostream& os, const Offer& o) { return os << o.scene; }

const Offer kOffers[] = {
    {"Shop", "OpenShop", "ads", "showAds", "myAds", "candcleAds"},
    {"Play", "OpenOffer", "popUp", "showAds", "MyAds", "cancleads"},
};

class OfferButtons : public ::testing::TestWithParam<Offer> {};

TEST_P(OfferButtons, TheAdvertisingSdksVideoPays500OnceAndClosesTheOffer) {
  const Offer& o = GetParam();
  GameAds w(SimulatedOutcome::Finish);
  w.go(o.scene);
  w.waitLoad();  // the scene's Admobs asked for the first video on entry
  ASSERT_TRUE(w.press(o.opener));
  ASSERT_TRUE(w.active(o.popup));
  EXPECT_FALSE(w.active("thuong"));
  ASSERT_TRUE(w.press(o.rewarded));
  w.step();  // the overlay opens in the SDKs' next frame
  EXPECT_TRUE(w.overlayShown());
  w.waitPlay();
  EXPECT_FALSE(w.overlayShown());
  EXPECT_EQ(w.gold(), 700);
  EXPECT_TRUE(w.active("thuong"));
  EXPECT_FALSE(w.active(o.popup));
  // The next video loads; nothing pays again on its own.
  w.seconds(3);
  EXPECT_EQ(w.gold(), 700);
  EXPECT_FALSE(w.active("thuong")) << "the notice hides itself";
}

TEST_P(OfferButtons, TheCloseButtonHidesTheOfferAndPaysNothing) {
  const Offer& o = GetParam();
  GameAds w(SimulatedOutcome::Finish);
  w.go(o.scene);
  ASSERT_TRUE(w.press(o.opener));
  ASSERT_TRUE(w.press(o.close));
  EXPECT_FALSE(w.active(o.popup));
  w.seconds(1);
  EXPECT_FALSE(w.overlayShown());
  EXPECT_EQ(w.gold(), 200);
}

TEST_P(OfferButtons, TheVideoSdksVideoPays50OnlyWhenFinished) {
  const Offer& o = GetParam();
  struct Case {
    SimulatedOutcome outcome;
    int gold;
  };
  for (const Case c : {Case{SimulatedOutcome::Finish, 250}, Case{SimulatedOutcome::Skip, 200},
                       Case{SimulatedOutcome::Fail, 200}}) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    GameAds w(c.outcome);
    w.go(o.scene);
    w.waitLoad();
    ASSERT_TRUE(w.press(o.opener));
    ASSERT_TRUE(w.press(o.video));
    w.step();
    EXPECT_TRUE(w.overlayShown());
    w.waitPlay();
    EXPECT_EQ(w.gold(), c.gold);
    const bool paid = c.gold == 250;
    EXPECT_EQ(w.active("thuong"), paid);
    EXPECT_EQ(w.active(o.popup), !paid) << "only a pay closes the offer";
    if (std::string(o.scene) == "Play") {
      // The arena's label shows the new amount at once.
      reef::ItemControl* ic = w.engine.findFirst<reef::ItemControl>();
      ASSERT_NE(ic, nullptr);
      ASSERT_TRUE(ic->_lb);
      EXPECT_EQ(ic->_lb->text, std::to_string(c.gold));
    }
  }
}

TEST_P(OfferButtons, WithoutAdvertsTheButtonsDoNothing) {
  const Offer& o = GetParam();
  GameAds w(SimulatedOutcome::None);
  w.go(o.scene);
  w.waitLoad();
  ASSERT_TRUE(w.press(o.opener));
  for (const char* b : {o.rewarded, o.video}) {
    ASSERT_TRUE(w.press(b)) << b;
    w.step();
    EXPECT_FALSE(w.overlayShown()) << b;
  }
  w.waitPlay();
  EXPECT_EQ(w.gold(), 200);
  EXPECT_TRUE(w.active(o.popup));
  EXPECT_FALSE(w.active("thuong"));
}

INSTANTIATE_TEST_SUITE_P(Scenes, OfferButtons, ::testing::ValuesIn(kOffers),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(HomeVideo, PaysFiftyOnlyWhenFinishedAndNothingWithoutAdverts) {
  struct Case {
    SimulatedOutcome outcome;
    int gold;
    bool overlay;
  };
  const Case cases[] = {{SimulatedOutcome::Finish, 250, true},
                        {SimulatedOutcome::Skip, 200, true},
                        {SimulatedOutcome::Fail, 200, true},
                        {SimulatedOutcome::None, 200, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    GameAds w(c.outcome);
    w.go("Home");
    w.waitLoad();
    ASSERT_TRUE(w.press("showAds"));
    w.step();
    EXPECT_EQ(w.overlayShown(), c.overlay);
    w.waitPlay();
    EXPECT_EQ(w.gold(), c.gold);
    EXPECT_EQ(w.engine.sceneName(), "Home");
  }
}

// Each visit to the shop makes its own Admobs; those of earlier visits must
// not pay again for the one video watched now.
TEST(OfferVisits, AShopVisitedTwicePaysOnceForEachVideo) {
  GameAds w(SimulatedOutcome::Finish);
  w.go("Shop");
  w.waitLoad();
  w.go("Home");
  w.go("Shop");
  w.waitLoad();
  ASSERT_TRUE(w.press("OpenShop"));
  ASSERT_TRUE(w.press("showAds"));
  w.waitPlay();
  EXPECT_EQ(w.gold(), 700);
  w.waitLoad();
  ASSERT_TRUE(w.press("OpenShop"));
  ASSERT_TRUE(w.press("myAds"));
  w.waitPlay();
  EXPECT_EQ(w.gold(), 750);
  // A video watched in the arena after both shop visits pays once too.
  w.go("Play");
  w.waitLoad();
  ASSERT_TRUE(w.press("OpenOffer"));
  ASSERT_TRUE(w.press("showAds"));
  w.waitPlay();
  EXPECT_EQ(w.gold(), 1250);
}

}  // namespace
