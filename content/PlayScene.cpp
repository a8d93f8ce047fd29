// The arena scene "Play": sea, cannon, fish, wallet and gauges.
#include <string>

#include "content/BonusStage.h"
#include "content/NormalStage.h"
#include "content/FishRoster.h"
#include "content/Game.h"
#include "content/UiBuilder.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Ui.h"
#include "game/ads/Admobs.h"
#include "game/ads/BannerDestroy.h"
#include "game/arena/BoomControl.h"
#include "game/arena/BulletControl.h"
#include "game/arena/CoverView.h"
#include "game/arena/FishManage.h"
#include "game/arena/GunControl.h"
#include "game/arena/ItemControl.h"
#include "game/arena/ParticleAutoDestroy.h"
#include "game/arena/UiTextSpawmControl.h"
#include "game/arena/ViewAnchor.h"
#include "game/arena/WaveQuadControl.h"
#include "game/arena/WebControl.h"
#include "game/arena/enableitem.h"
#include "game/arena/coinEffControl.h"
#include "game/persistence/ArenaSave.h"
#include "game/scenes/MainPlayControl.h"
#include "game/scenes/openShop.h"
#include "game/sound/ArenaMusic.h"
#include "content/MenuScreen.h"
#include "game/sound/AudioControl.h"
#include "game/scenes/SoundSettings.h"
#include "game/arena/FirstRunHints.h"
#include "game/arena/HoldToFire.h"
#include "game/arena/PauseControl.h"
#include "content/ComfortUi.h"

namespace reef {
namespace {
using eng::Engine;
using eng::GameObject;

// Joins a sprite prefix and a level, so "net" and 3 give "net3"; the sprite names below rely on
// this pattern.
std::string levelName(const char* prefix, int level) { return prefix + std::to_string(level); }

// Needs the net's template first, because its handle is stored in the bullet. ListBullet counts
// from 0 while the sprite names count from 1, so index 0 holds "bullet1" and index 8 holds
// "bullet9".
GameObject& makeBulletTemplate(Engine& e, eng::ObjectHandle net) {
  GameObject& g = e.createTemplate("Bullet");
  auto& r = g.addComponent<eng::SpriteRenderer>();
  r.sprite = "bullet1";
  r.sortingLayer = "fx";
  auto& b = g.addComponent<BulletControl>();
  for (int l = 1; l <= 9; ++l) b.ListBullet.push_back(levelName("bullet", l));
  b.speed = 0.075f;
  b._web = net;
  return g;
}

// Fills the pictures and the radii in one loop, so that one index fits both lists. Index 0 holds
// "net1" with a radius of 0.48, index 4 holds "net5" with 0.72 and index 8 holds "net9" with 0.96.
// A new level has to be added to both lists.
GameObject& makeNetTemplate(Engine& e) {
  GameObject& g = e.createTemplate("Web");
  g.transform().setLocalScale({0.35f, 0.35f, 1});
  auto& r = g.addComponent<eng::SpriteRenderer>();
  r.sprite = "net1";
  r.sortingLayer = "fx";
  r.sortingOrder = 1;
  auto& c = g.addComponent<eng::CircleCollider2D>();
  c.group = 2;  // nets never test against nets
  auto& w = g.addComponent<WebControl>();
  for (int l = 1; l <= 9; ++l) {
    w.ListWeb.push_back(levelName("net", l));
    w.ListRadius.push_back(0.42f + 0.06f * static_cast<float>(l));
  }
  return g;
}

// A one-shot effect: four frames of `prefix`_0.._3 played once and faded out.
GameObject& makeOneShotEffect(Engine& e, const char* name, const std::string& prefix, const char* state, float fps,
                              float length, int order) {
  // The caller must supply sprites for the whole set: a prefix of "explosion" needs "explosion_0"
  // to "explosion_3". Frame 0 is also the renderer's starting picture.
  GameObject& g = e.createTemplate(name);
  auto& r = g.addComponent<eng::SpriteRenderer>();
  r.sprite = prefix + "_0";
  r.sortingLayer = "top";
  r.sortingOrder = order;
  auto& a = g.addComponent<eng::Animator>();
  eng::AnimState s;
  for (int i = 0; i < 4; ++i) s.frames.push_back(prefix + "_" + std::to_string(i));
  // The frame rate and the length are set apart: four frames at 8 a second take 0.5 s, while the
  // explosion's length is 1.0 s. Changing one does not adjust the other.
  s.fps = fps;
  s.loop = false;
  s.fadeOut = true;
  s.length = length;
  a.addState(state, s);
  // Plays the state under the name it was just added with, so the effect needs no starting call
  // from its user.
  a.play(state);
  return g;
}

// Golden sparks thrown out from an effect.
void addSparks(GameObject& g, int burst, float lifetime, float speedMin, float speedMax, float size, eng::Color color) {
  // Adds a second component beside the animated picture. Its lifetime is independent of the
  // animation's length, so a caller that changes one should check the other.
  auto& ps = g.addComponent<eng::ParticleSystem>();
  ps.sprite = "spark";
  ps.burst = burst;
  ps.lifetime = lifetime;
  ps.speedMin = speedMin;
  ps.speedMax = speedMax;
  ps.size = size;
  ps.color = color;
  ps.sortingLayer = "top";
}

GameObject& makeExplosionTemplate(Engine& e) {
  // The sparks live 0.9 s, just inside the animation's length of 1.0 s.
  GameObject& g = makeOneShotEffect(e, "RocketExplosion", "explosion", "Boom", 8, 1.0f, 0);
  addSparks(g, 36, 0.9f, 1.5f, 4.5f, 0.18f, {1.0f, 0.85f, 0.3f, 1});
  return g;
}

// The bomb's blast: a flash that fades; the bomb destroys it 1.5 s later.
GameObject& makeBombBlastTemplate(Engine& e) {
  // The length of 1.2 s stays below the bomb's 1.5 s, so the fade is not cut short.
  return makeOneShotEffect(e, "BombBlast", "bomb_blast", "Blast", 8, 1.2f, 4);
}

// The bomb that follows the finger.
GameObject& makeBombTemplate(Engine& e) {
  GameObject& g = e.createTemplate("Bomb");
  auto& r = g.addComponent<eng::SpriteRenderer>();
  r.sprite = "bomb";
  r.sortingLayer = "top";
  r.sortingOrder = 6;
  // Makes the blast's template as well and keeps only its handle, so one call here registers both
  // "Bomb" and "BombBlast".
  g.addComponent<BoomControl>().eff = makeBombBlastTemplate(e).handle();
  return g;
}

// The kill-all ring over the whole sea; it goes when its sparks have died out.
GameObject& makeKillAllTemplate(Engine& e) {
  // Four frames at 5 a second take 0.8 s; the length of 1.2 s matches the lifetime of the sparks
  // added next.
  GameObject& g = makeOneShotEffect(e, "KillAllEffect", "killall", "Ring", 5, 1.2f, 4);
  addSparks(g, 48, 1.2f, 2.0f, 6.0f, 0.2f, {1.0f, 0.9f, 0.4f, 1});
  g.addComponent<ParticleAutoDestroy>();
  return g;
}

// The item buttons, the shop panel, the reward notice and the way home.
void buildItems(Engine& e, UiBuilder& ui, GameObject& canvas) {
  // ItemControl is made before the widgets because their handlers capture a reference to it. The
  // panels are built afterwards and their handles are written back into its fields, so the two
  // sides end up knowing each other.
  GameObject& items = e.createObject("ItemControl");
  auto& ic = items.addComponent<ItemControl>();
  ic.efBoom = makeBombTemplate(e).handle();
  ic.efNT = makeKillAllTemplate(e).handle();
  // The handlers below copy this reference and test it at each press, so a press that comes after
  // the component is gone does not reach it.
  const eng::Ref<ItemControl> ref = ic.refAs<ItemControl>();

  ItemBar bar = buildItemBar(ui, canvas);
  // The order must match the buttons of buildItemBar, since entry i is bound to button i. Entries
  // 3 and 4 are the multipliers, and the enableitem components below are attached by those same
  // two numbers; reordering the table means changing them too.
  void (ItemControl::*ops[])() = {&ItemControl::DestroyAll, &ItemControl::DestroyCaMap, &ItemControl::DestroyMuc,
                                  &ItemControl::ItemX2,     &ItemControl::ItemX3,       &ItemControl::FocusBoom};
  for (int i = 0; i < 6; ++i)
    ui.bind(*bar.buttons[i], [ref, op = ops[i]] {
      // The member pointer is copied into the handler, because the table is a local array that no
      // longer exists when a button is pressed.
      if (ref) (ref.get()->*op)();
    });
  // A multiplier item cannot be stacked on a running one.
  bar.buttons[3]->addComponent<enableitem>();
  bar.buttons[4]->addComponent<enableitem>();

  ShopPanel shop = buildShopPanel(ui, canvas);
  ic.shop = shop.panel.handle();
  ic._lb = shop.gold;
  ui.bind(shop.close, [ref] {
    // The panel and the click sound are guarded separately, so either still works without the
    // other.
    if (ref) ref->closeShop();
    if (AudioControl::Instance) AudioControl::Instance->clickButton();
  });

  // Right edge: home, and the shop panel opened at will.
  GameObject& side = ui.node("SidePanel", canvas, {1, 0.5f}, {-0.55f, 1.45f});
  GameObject& home = ui.button("homeButton", side, "ui_home", {0.72f, 0.72f}, {0, 0});
  ui.bind(home, [ref] {
    if (ref) ref->homeButton();
  });
  GameObject& open = ui.button("OpenShop", side, "ui_button_round", {0.72f, 0.72f}, {0, -0.85f});
  ui.image("OpenShopCoin", open, "ui_coin_icon", {0.34f, 0.34f}, {0, 0.06f}, 6);
  ui.text("OpenShopLabel", open, "SHOP", 0.13f, {0, -0.24f}, {1, 1, 1, 1}, 7);
  ui.bind(open, [ref] {
    if (!ref) return;
    // Shows the panel through the handle stored above and does not go through an ItemControl
    // method; a handle whose panel is gone yields null and is skipped.
    if (eng::GameObject* p = ref->shop.get()) p->setActive(true);
    if (AudioControl::Instance) AudioControl::Instance->clickButton();
  });

  // The reward notice: shown by a reward, it hides itself 0.8 s after.
  GameObject& notice = buildRewardNotice(ui, canvas, "thuong");
  // One notice serves both ItemControl and the Admobs component below, so a reward from either
  // shows the same object.
  ic.thuong = notice.handle();

  // The video offer, opened from the right edge: either SDK's video pays gold.
  VideoOffer offer = buildVideoOffer(ui, canvas, "popUp", "showAds", "MyAds", "cancleads");
  // The same pop-up is handed to three components: ItemControl here, Admobs and the openShop
  // opener below. Replacing the pop-up means updating all three.
  ic.popUp = offer.popup.handle();
  auto& ads = e.createObject("Admobs").addComponent<Admobs>();
  ads.thuong = notice.handle();
  ads.ads = offer.popup.handle();
  ic.myads = ads.refAs<Admobs>();
  e.createObject("BannerDestroy").addComponent<BannerDestroy>();
  ui.bind(offer.rewarded, [ref] {
    if (ref) ref->showAds();
  });
  ui.bind(offer.video, [ref] {
    if (ref) ref->MyAds();
  });
  ui.bind(offer.close, [ref] {
    if (ref) ref->cancleads();
  });
  GameObject& video = ui.button("OpenOffer", side, "ui_button_round", {0.72f, 0.72f}, {0, -1.7f});
  ui.image("OpenOfferArt", video, "ui_video_offer", {0.42f, 0.42f}, {0, 0.04f}, 6);
  auto& opener = video.addComponent<openShop>();
  opener.popUp = offer.popup.handle();
  ui.bind(video, [o = opener.refAs<openShop>()] {
    if (o) o->OpenShop();
  });
}

}  // namespace

// Lies outside the unnamed namespace, so other sources can call it too. One turn of six frames at
// 14 a second takes about 0.43 s, close to the 0.45 s its flying coins live.
eng::ObjectHandle makeCoinBurstTemplate(Engine& e) {
  GameObject& g = e.createTemplate("coinEff");
  auto& r = g.addComponent<eng::SpriteRenderer>();
  r.sprite = "coin_0";
  r.sortingLayer = "top";
  r.sortingOrder = 5;
  auto& a = g.addComponent<eng::Animator>();
  eng::AnimState spin;
  for (int i = 0; i < 6; ++i) spin.frames.push_back("coin_" + std::to_string(i));
  spin.fps = 14;
  a.addState("Spin", spin);
  a.play("Spin");
  auto& ps = g.addComponent<eng::ParticleSystem>();
  ps.sprite = "coin_0";
  ps.burst = 6;
  ps.lifetime = 0.45f;
  ps.speedMin = 0.8f;
  ps.speedMax = 1.8f;
  ps.size = 0.22f;
  ps.gravity = -3;
  ps.sortingLayer = "top";
  g.addComponent<coinEffControl>();
  return g.handle();
}

std::string arenaSea(const eng::PrefStore& prefs) {
  // arena::level is clamped as repair() clamps it, so this reads the same before and after it.
  const char* seas[] = {"bg_kelp", "bg_deep", "bg_reef", "bg_wreck"};
  return seas[(arena::level(prefs) + 1) % 4];
}

void buildPlayScene(Engine& e) {
  // Stored counters are untrusted: bring them into range before anything reads them.
  arena::repair(e.prefs());

  // Cameras: the sea and the UI, both framed ~100 px per world unit.
  GameObject& cam = e.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 0, -10});
  cam.addComponent<eng::Camera>();
  GameObject& uiCam = e.createObject("UICamera");
  uiCam.transform().setPosition({0, 0, -10});
  uiCam.addComponent<eng::Camera>().isUi = true;
  uiCam.addComponent<eng::UiEventCamera>();

  SoundSettings& sound = ensureAudioControl(e);
  sound._resumeMusicOnReturn = false;  // a paused arena starts its music on resume
  e.createObject("ArenaMusic").addComponent<ArenaMusic>();

  // The sea of the current level (the wipe shows the next one after a level-up).
  GameObject& bg = e.createObject("Background");
  auto& bgr = bg.addComponent<eng::SpriteRenderer>();
  bgr.sprite = arenaSea(e.prefs());
  bgr.sortingLayer = "bg";
  bg.addComponent<CoverView>();
  GameObject& water = e.createObject("WaterQuad");
  auto& wr = water.addComponent<eng::SpriteRenderer>();
  wr.sprite = "water_overlay";
  wr.color = {1, 1, 1, 0.45f};
  water.addComponent<CoverView>();
  water.addComponent<WaveQuadControl>().speed = 0.6f;

  // Stage roots: fish traffic runs under Normal.
  GameObject& mgr = e.createObject("FishManage");
  auto& fm = mgr.addComponent<FishManage>();
  GameObject& normal = e.createObject("Normal");
  GameObject& bonus = e.createObject("Bonus");
  bonus.setActive(false);
  fm.Normal = normal.handle();
  fm.Bonus = bonus.handle();

  buildNormalStage(e, normal);

  // The cannon at the bottom centre, with its rocket.
  GameObject& base = e.createObject("GunBase");
  auto& baseR = base.addComponent<eng::SpriteRenderer>();
  baseR.sprite = "gun_base";
  baseR.sortingLayer = "top";
  base.addComponent<ViewAnchor>().offset = {0, 0.35f};

  GameObject& gun = e.createObject("Gun");
  gun.setTag("Player");
  gun.addComponent<ViewAnchor>().offset = {0, 0.55f};
  auto& gunR = gun.addComponent<eng::SpriteRenderer>();
  gunR.sprite = "gun1_idle";
  gunR.sortingLayer = "top";
  gunR.sortingOrder = 2;
  auto& gunA = gun.addComponent<eng::Animator>();
  eng::AnimState idle, fire;
  idle.variantParam = fire.variantParam = "level";
  // Parameter 0 (the start) and 1 both show the level-1 look.
  for (int l = 0; l <= 9; ++l) {
    const int look = l < 1 ? 1 : l;
    idle.variants.push_back({levelName("gun", look) + "_idle"});
    fire.variants.push_back({levelName("gun", look) + "_fire_0", levelName("gun", look) + "_fire_1",
                             levelName("gun", look) + "_idle"});
  }
  fire.fps = 12;
  fire.loop = false;
  fire.next = "Idle";
  gunA.addState("Idle", idle);
  gunA.addState("Fire", fire);

  GameObject& net = makeNetTemplate(e);
  auto& gc = gun.addComponent<GunControl>();
  gc.Bullet = makeBulletTemplate(e, net.handle()).handle();
  gc._effboom = makeExplosionTemplate(e).handle();
  GameObject& rocket = e.createObject("Rocket");
  auto& rr = rocket.addComponent<eng::SpriteRenderer>();
  rr.sprite = "rocket";
  rr.sortingLayer = "top";
  rr.sortingOrder = 3;
  rocket.setActive(false);
  gc.tenlua = rocket.handle();

  // The UI.
  UiBuilder ui(e);
  GameObject& canvas = ui.root("Canvas");
  canvas.addComponent<MainPlayControl>();  // the back key returns home
  GameObject& scoreRoot = ui.node("UiRoot", canvas, {0.5f, 0.5f}, {0, 0});
  ArenaHud hud = buildArenaHud(ui, canvas);
  gc.popUp = hud.popup;

  GameObject& tap = e.createObject("TapControl");
  tap.setLayer("UI");
  // A tap fires once; a finger held on the sea keeps firing.
  auto& hold = tap.addComponent<HoldToFire>();
  hold.gun = gc.refAs<GunControl>();
  tap.addComponent<eng::TapArea>().onTap = [ref = hold.refAs<HoldToFire>()] {
    if (ref) ref->Press();
  };
  ui.bind(hud.plus, [ref = gc.refAs<GunControl>()] {
    if (ref) ref->PlusGun();
  });
  ui.bind(hud.minus, [ref = gc.refAs<GunControl>()] {
    if (ref) ref->MinusGun();
  });

  GameObject& wallet = e.createObject("UiTextSpawm");
  auto& w = wallet.addComponent<UiTextSpawmControl>();
  w._UiRoot = scoreRoot.handle();
  w._TextChil = makeScoreTextTemplate(e).handle();
  w.TextGold = hud.gold;
  w.EXPbar = hud.exp;
  w.TextLevel = hud.level;
  w.RocketImg = hud.rocket;

  buildBonusStage(e, bonus, fm, bg);

  buildItems(e, ui, canvas);

  // Pause and settings, then the first-run hints over everything.
  auto& hints = e.createObject("FirstRunHints").addComponent<FirstRunHints>();
  auto& pause = e.createObject("PauseControl").addComponent<PauseControl>();
  buildPauseUi(ui, canvas, pause, sound, hints);
  buildFirstRunHints(ui, canvas, hints);
}

}  // namespace reef
