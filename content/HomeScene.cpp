// The home menu "Home": the title over the sea, the way into the arena, the
// shop and the player's own home, the wallet with its refill, the outside
// pages and a video that pays gold. MainStartControl restarts the music; the
// menu asks for an interstitial and shows it a second later when the player
// has just left the arena.
#include <functional>
#include <string>

#include "content/ComfortUi.h"
#include "content/Game.h"
#include "content/MenuScreen.h"
#include "content/UiBuilder.h"
#include "engine/render/Ui.h"
#include "game/ads/Admobs.h"
#include "game/ads/AdsLoad.h"
#include "game/ads/Adview.h"
#include "game/arena/GoldText.h"
#include "game/progression/CheckTimeControll.h"
#include "game/progression/texttimecontrol.h"
#include "game/scenes/ButtonStartControl.h"
#include "game/scenes/LoadNewScene.h"
#include "game/scenes/MainStartControl.h"
#include "game/scenes/MoreGame.h"
#include "game/scenes/SoundSettings.h"
#include "game/sound/AudioControl.h"

namespace reef {
namespace {
const eng::Color kLabel{1, 1, 1, 1};
// Seconds after the home menu opens before a loaded interstitial shows.
constexpr double kInterstitialDelay = 1.0;

// A wide button named after its operation, with a centred caption.
eng::GameObject& captioned(UiBuilder& ui, const std::string& name, eng::GameObject& parent, const std::string& caption,
                           eng::Vec2 size, eng::Vec2 at, float textSize, std::function<void()> fn) {
  eng::GameObject& b = ui.button(name, parent, "ui_button_wide", size, at);
  ui.text(name + "Label", b, caption, textSize, {0, -0.01f}, kLabel, 7);
  ui.bind(b, std::move(fn));
  return b;
}
}  // namespace

void buildHomeScene(eng::Engine& e) {
  addMenuCameras(e);
  addBackdrop(e, "home_bg");
  SoundSettings& sound = ensureAudioControl(e);

  eng::GameObject& menu = e.createObject("Menu");
  menu.addComponent<MainStartControl>();
  auto start = menu.addComponent<ButtonStartControl>().refAs<ButtonStartControl>();
  auto more = menu.addComponent<MoreGame>().refAs<MoreGame>();
  auto& admobs = e.createObject("Admobs").addComponent<Admobs>();
  e.createObject("AdsLoad").addComponent<AdsLoad>().Admob = admobs.refAs<Admobs>();
  // The interstitial greets a player coming back from the arena, never the
  // first visit: Adview shows it on its first frame, so its object wakes a
  // second in, once the advert requested above has had time to load.
  eng::GameObject& adview = e.createObject("Adview");
  adview.addComponent<Adview>().admobs = admobs.refAs<Admobs>();
  adview.setActive(false);
  if (e.previousSceneName() == "Play") {
    eng::ObjectHandle h = adview.handle();
    e.scheduler().invoke(admobs, "showInterstitial", kInterstitialDelay, [h] {
      if (eng::GameObject* o = h.get()) o->setActive(true);
    });
  }

  UiBuilder ui(e);
  eng::GameObject& canvas = ui.root("Canvas");
  eng::GameObject& top = ui.node("TitlePanel", canvas, {0.5f, 1}, {0, -1.45f});
  ui.image("Title", top, "title_logo", {5.8f, 1.89f}, {0, 0}, 2);

  // Into the game, in the middle.
  eng::GameObject& middle = ui.node("StartPanel", canvas, {0.5f, 0.5f}, {0, -0.35f});
  captioned(ui, "Play", middle, "PLAY", {3.2f, 0.98f}, {0, 0.85f}, 0.4f, [start] {
    if (start) start->Play();
  });
  captioned(ui, "Shop", middle, "SHOP", {3.2f, 0.98f}, {0, -0.25f}, 0.4f, [start] {
    if (start) start->Shop();
  });
  // Into the level flow, through its loading screen.
  auto flow = menu.addComponent<LoadNewScene>().refAs<LoadNewScene>();
  captioned(ui, "MyHome", middle, "MY HOME", {3.2f, 0.98f}, {0, -1.35f}, 0.34f, [flow] {
    if (flow) flow->LoadAnyScene("LoadMyHome");
  });

  // Outside pages along the bottom.
  eng::GameObject& bottom = ui.node("PagesPanel", canvas, {0.5f, 0}, {0, 0.55f});
  captioned(ui, "More", bottom, "MORE GAMES", {2.5f, 0.7f}, {-2.75f, 0}, 0.2f, [more] {
    if (more) more->More();
  });
  captioned(ui, "Rate", bottom, "REVIEW", {2.5f, 0.7f}, {0, 0}, 0.2f, [more] {
    if (more) more->Rate();
  });
  captioned(ui, "Privacy", bottom, "PRIVACY", {2.5f, 0.7f}, {2.75f, 0}, 0.2f, [more] {
    if (more) more->Privacy();
  });

  // Top right: rate the game in its store.
  eng::GameObject& corner = ui.node("RatePanel", canvas, {1, 1}, {-0.7f, -0.7f});
  eng::GameObject& rate = ui.button("rate", corner, "ui_button_round", {0.9f, 0.9f}, {0, 0});
  ui.image("rateStar", rate, "ui_star", {0.5f, 0.5f}, {0, 0.02f}, 7);
  ui.bind(rate, [start] {
    if (start) start->rate();
  });

  // On the left, under the free-gold video: the wallet and, below it, the
  // refill countdown (10 gold every 61 seconds while below 200). The
  // time-away refill runs on its own object, which outlives the scene.
  // The one kept from an earlier visit hands over to this one (each visit
  // pays for the time since the last, as before; one object, not one a visit).
  if (eng::GameObject* earlier = e.find("CheckTimeControll")) e.destroy(earlier);
  e.createObject("CheckTimeControll").addComponent<CheckTimeControll>();
  const eng::Color gold{1.0f, 0.86f, 0.25f, 1};
  eng::GameObject& wallet = ui.node("WalletPanel", canvas, {0, 0.5f}, {1.5f, 0.6f});
  ui.image("WalletBg", wallet, "ui_wallet_panel", {2.6f, 0.67f}, {0, 0});
  ui.image("CoinIcon", wallet, "ui_coin_icon", {0.5f, 0.5f}, {-0.96f, 0}, 2);
  eng::UiText& goldLb = ui.text("TextGold", wallet, "", 0.3f, {0.15f, -0.02f}, gold);
  goldLb.gameObject().addComponent<GoldText>();
  ui.text("RefillCaption", wallet, "+10 IN", 0.2f, {-0.3f, -0.78f}, gold, 8);
  ui.image("RefillBadge", wallet, "ui_level_badge", {0.72f, 0.72f}, {0.62f, -0.78f}, 2);
  // Its first number until the countdown's first step shows it.
  eng::UiText& countdown = ui.text("texttimecontrol", wallet, "59", 0.24f, {0.62f, -0.79f}, kLabel, 8);
  countdown.gameObject().addComponent<texttimecontrol>()._lb = goldLb.refAs<eng::UiText>();

  // Top left: a video that pays 50 gold.
  eng::GameObject& videoCorner = ui.node("VideoPanel", canvas, {0, 1}, {0.7f, -0.7f});
  eng::GameObject& video = ui.button("showAds", videoCorner, "ui_button_round", {0.9f, 0.9f}, {0, 0});
  ui.image("showAdsArt", video, "ui_video_offer", {0.52f, 0.52f}, {0, 0.02f}, 7);
  ui.bind(video, [start] {
    if (start) start->showAds();
  });
  // Beside it: the fish guide.
  eng::GameObject& guide = ui.button("FishGuide", videoCorner, "ui_guide", {0.9f, 0.9f}, {1.05f, 0});
  ui.bind(guide, [&e] {
    if (AudioControl::Instance) AudioControl::Instance->clickButton();
    e.loadScene("FishGuide");
  });

  // Under the rating star: the sound and music switches.
  buildSoundToggles(ui, corner, sound, {0, -1.05f}, {0, -1.0f}, 5);
}

}  // namespace reef
