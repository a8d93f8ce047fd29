// The level scenes "LV1" .. "LV4": the player's submarine steers toward the
// held pointer across a sea of urchins, jellyfish and torpedo lanes to the
// treasure door. Touching a dead zone (an urchin, a jellyfish or a torpedo)
// shows the game-over panel: try again, back to the map, or, left alone for
// 5 s, the "GameOver" scene. Every layout fits a 16 x 9 play area that the
// camera frames at every screen shape, with a band above it for the display.
#include <functional>
#include <string>
#include <vector>

#include "content/Game.h"
#include "content/LevelLayouts.h"
#include "content/PlayerCharacters.h"
#include "content/MenuScreen.h"
#include "content/UiBuilder.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Ui.h"
#include "game/progression/ButtonTimer.h"
#include "game/progression/Collide.h"
#include "game/progression/DoorWin.h"
#include "game/progression/Drift.h"
#include "game/progression/FinishLevel.h"
#include "game/progression/FireBullet.h"
#include "game/progression/GameEnd.h"
#include "game/progression/GameOverTimer.h"
#include "game/progression/LevelMenu.h"
#include "game/progression/LevelView.h"
#include "game/progression/PlayerMove.h"
#include "game/progression/SpawnEnemy.h"
#include "game/progression/TextTimer.h"
#include "game/progression/Torpedo.h"
#include "game/sound/ArenaMusic.h"
#include "game/sound/AudioControl.h"

namespace reef {
namespace {
const eng::Color kGold{1.0f, 0.86f, 0.25f, 1};
const eng::Color kLabel{1, 1, 1, 1};

eng::GameObject& sprite(eng::Engine& e, const std::string& name, const std::string& art, eng::Vec2 at,
                        const std::string& layer, int order = 0) {
  eng::GameObject& g = e.createObject(name);
  g.transform().setPosition({at.x, at.y, 0});
  auto& r = g.addComponent<eng::SpriteRenderer>();
  r.sprite = art;
  r.sortingLayer = layer;
  r.sortingOrder = order;
  return g;
}

eng::BoxCollider3D& trigger(eng::GameObject& g, eng::Vec2 size) {
  auto& b = g.addComponent<eng::BoxCollider3D>();
  b.size = {size.x, size.y, 1};
  return b;
}

eng::GameObject& deadZone(eng::Engine& e, const std::string& art, eng::Vec2 at, eng::Vec2 box) {
  eng::GameObject& g = sprite(e, "DeadZone", art, at, "fish", 2);
  g.setTag("DeadZone");
  trigger(g, box);
  return g;
}

// The torpedo template: a dead zone of its own that runs along its heading.
eng::ObjectHandle makeTorpedoTemplate(eng::Engine& e, float speed) {
  eng::GameObject& t = e.createTemplate("Torpedo");
  t.setTag("DeadZone");
  auto& r = t.addComponent<eng::SpriteRenderer>();
  r.sprite = "lv_torpedo";
  r.sortingLayer = "fx";
  auto& b = t.addComponent<eng::BoxCollider3D>();
  b.size = {0.8f, 0.22f, 1};
  auto& run = t.addComponent<Torpedo>();
  run.speed = speed;
  run.lifetime = 20.0f / speed;  // well past the far side of the play area
  return t.handle();
}

// A button named after its operation, with a centred caption; a click plays the button cue first.
eng::GameObject& captioned(UiBuilder& ui, const std::string& name, eng::GameObject& parent,
                           const std::string& caption, eng::Vec2 size, eng::Vec2 at, int order,
                           std::function<void()> fn) {
  eng::GameObject& b = ui.button(name, parent, "ui_button_wide", size, at, order);
  ui.text(name + "Label", b, caption, size.y * 0.32f, {0, -0.01f}, kLabel, order + 2);
  ui.bind(b, [fn = std::move(fn)] {
    if (AudioControl::Instance) AudioControl::Instance->clickButton();
    fn();
  });
  return b;
}

struct GameOverPanel {
  eng::GameObject& panel;
  eng::UiText& message;
};

// The game-over panel (hidden): a cover that keeps presses off the sea, the
// message, "Retry" and "ToMap"; 5 s after it shows, the "GameOver" scene.
GameOverPanel buildGameOverPanel(UiBuilder& ui, eng::GameObject& canvas, eng::Ref<LevelMenu> menu) {
  eng::GameObject& panel = ui.node("GameoverPanel", canvas, {0.5f, 0.5f}, {0, 0});
  eng::GameObject& cover = ui.button("GameoverCover", panel, "", {60, 40}, {0, 0}, 50);
  cover.getComponent<eng::UiImage>()->color = {0.02f, 0.06f, 0.14f, 0.55f};
  ui.image("GameoverBg", panel, "ui_popup_panel", {5.2f, 3.0f}, {0, 0}, 51);
  ui.text("GameoverTitle", panel, "CAUGHT!", 0.26f, {0, 1.2f}, kLabel, 53);
  eng::UiText& message = ui.text("gameover", panel, "", 0.42f, {0, 0.4f}, kGold, 53);
  ui.text("GameoverHint", panel, "The sea got you this time", 0.2f, {0, -0.2f}, kLabel, 53);
  captioned(ui, "Retry", panel, "TRY AGAIN", {2.1f, 0.62f}, {-1.2f, -0.85f}, 54, [menu] {
    if (menu) menu->Retry();
  });
  captioned(ui, "ToMap", panel, "LEVEL MAP", {2.1f, 0.62f}, {1.2f, -0.85f}, 54, [menu] {
    if (menu) menu->ToMap();
  });
  panel.addComponent<GameEnd>();
  panel.addComponent<GameOverTimer>();
  panel.setActive(false);
  return {panel, message};
}
}  // namespace

void buildLevelScene(eng::Engine& e, const LevelLayout& lv) {
  addMenuCameras(e);
  if (eng::GameObject* cam = e.find("Main Camera")) {
    // The play area and, above it, a band for the level's number, its mission and the retry button.
    cam->addComponent<LevelView>().area = {-kLevelArea.x / 2, -kLevelArea.y / 2, kLevelArea.x / 2,
                                           kLevelArea.y / 2 + kHudBand};
  }
  addBackdrop(e, lv.sea);
  ensureAudioControl(e);
  e.createObject("Music").addComponent<ArenaMusic>();

  eng::GameObject& level = e.createObject("Level");
  auto& finish = level.addComponent<FinishLevel>();
  finish.levelNumber = lv.number;
  // The build index of the level after this one, -1 after the last.
  const std::vector<std::string>& names = e.sceneNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == "LV" + std::to_string(lv.number + 1)) finish.nextLevelIndex = static_cast<int>(i);
  finish.parTime = lv.parTime;
  level.addComponent<SpawnEnemy>();
  auto menu = level.addComponent<LevelMenu>().refAs<LevelMenu>();

  UiBuilder ui(e);
  eng::GameObject& canvas = ui.root("Canvas");

  // The door first, so a player that starts on it still wins through the contact.
  eng::GameObject& door = sprite(e, "Door", "lv_door", lv.door, "Default", 1);
  trigger(door, {0.9f, 1.3f});
  door.addComponent<DoorWin>().finish = finish.refAs<FinishLevel>();

  for (const eng::Vec2& u : lv.urchins) deadZone(e, "lv_urchin", u, {0.62f, 0.62f});
  for (const JellyPath& j : lv.jellies) {
    eng::GameObject& g = deadZone(e, "lv_jelly", j.at, {0.62f, 0.8f});
    auto& d = g.addComponent<Drift>();
    d.reach = j.reach;
    d.period = j.period;
    d.phase = j.phase;
  }
  const eng::ObjectHandle torpedo = makeTorpedoTemplate(e, lv.torpedoSpeed);
  for (const TorpedoLane& l : lv.lanes) {
    eng::GameObject& g = sprite(e, "Launcher", "lv_launcher", l.at, "top", 0);
    g.getComponent<eng::SpriteRenderer>()->flipX = l.leftward;
    eng::GameObject& muzzle = e.createObject("BulletPoint", &g);
    muzzle.transform().setLocalPosition({l.leftward ? -0.55f : 0.55f, 0.02f, 0});
    muzzle.transform().setLocalEulerZ(l.leftward ? 180.0f : 0.0f);
    auto& fire = g.addComponent<FireBullet>();
    fire.bullet = torpedo;
    fire.bulletPoint = muzzle.handle();
    fire.shotsPerSeconds = l.shotsPerSeconds;
  }

  GameOverPanel over = buildGameOverPanel(ui, canvas, menu);

  eng::GameObject& player = sprite(e, "Player", "lv_submarine", lv.player, "top", 5);
  player.setTag("Player");
  trigger(player, {0.9f, 0.55f});
  auto& move = player.addComponent<PlayerMove>();
  move.speed = kPlayerSpeed;
  move.area = {-kLevelArea.x / 2 + 0.5f, -kLevelArea.y / 2 + 0.4f, kLevelArea.x / 2 - 0.5f, kLevelArea.y / 2 - 0.4f};
  move.stopWhenShown = over.panel.handle();
  auto& collide = player.addComponent<Collide>();
  collide.GameoverPanel = over.panel.handle();
  collide.gameover = over.message.refAs<eng::UiText>();
  // The equipped character pilots the submarine, out of its hatch.
  eng::GameObject& seat = e.createObject("PilotSeat", &player);
  seat.transform().setLocalPosition({-0.08f, 0.36f, 0});
  seatEquippedCharacter(e, seat);

  // The mission, for the first 3 s, under the display band.
  eng::GameObject& top = ui.node("MissionPanel", canvas, {0.5f, 1}, {0, -1.45f});
  eng::UiText& mission = ui.text("Missiontext", top, lv.mission, 0.22f, {0, 0}, kLabel, 10);
  auto& hide = top.addComponent<TextTimer>();
  hide.Missiontext = mission.refAs<eng::UiText>();

  // Top right, after 5 s: start the level again.
  eng::GameObject& corner = ui.node("RetryPanel", canvas, {1, 1}, {-1.1f, -0.55f});
  eng::GameObject& retry = captioned(ui, "Retry", corner, "RETRY", {1.7f, 0.52f}, {0, 0}, 5, [menu] {
    if (menu) menu->Retry();
  });
  retry.setActive(false);
  corner.addComponent<ButtonTimer>().button = retry.handle();

  // The level's number, top left.
  eng::GameObject& badge = ui.node("LevelBadge", canvas, {0, 1}, {0.6f, -0.55f});
  ui.image("LevelBadgeArt", badge, "ui_level_badge", {0.8f, 0.8f}, {0, 0}, 2);
  ui.text("LevelNumber", badge, std::to_string(lv.number), 0.3f, {0, -0.02f}, kGold, 4);
}

void buildLevel1Scene(eng::Engine& e) { buildLevelScene(e, kLevelLayouts[0]); }
void buildLevel2Scene(eng::Engine& e) { buildLevelScene(e, kLevelLayouts[1]); }
void buildLevel3Scene(eng::Engine& e) { buildLevelScene(e, kLevelLayouts[2]); }
void buildLevel4Scene(eng::Engine& e) { buildLevelScene(e, kLevelLayouts[3]); }

}  // namespace reef
