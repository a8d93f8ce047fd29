// The level map "SelectLevel": a sea chart three screens wide and two high
// with ten islands along a dotted route, a wooden sign on each (its number,
// locked or unlocked) and a stars badge above it. One finger pans the chart;
// a short tap on an unlocked sign loads that level. Top left, the way back to
// "MyHome"; in the middle, the pulsing "Loading..." caption once a level is
// chosen.
#include <cmath>
#include <string>
#include <vector>

#include "content/Game.h"
#include "content/MenuScreen.h"
#include "content/UiBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Ui.h"
#include "game/progression/CameraControls.h"
#include "game/progression/LevelSelectionLogic.h"
#include "game/scenes/LoadNewScene.h"
#include "game/scenes/LoadingText.h"

namespace reef {
namespace {
// The chart in world units, centred on the origin; the camera shows 10 units
// of its height (a quarter of the width at 16:9 is still off screen).
constexpr float kMapWidth = 48, kMapHeight = 20;
constexpr float kViewHalfHeight = 5;

struct Island {
  eng::Vec2 at;   // the sign's foot
  int art;        // which island picture (1..3)
};
// The route, level 1 first: it winds from the lower left up and to the right.
const Island kLevels[] = {
    {{-19.5f, -6.4f}, 1}, {{-14.2f, -3.4f}, 2}, {{-8.6f, -6.4f}, 3}, {{-3.2f, -3.0f}, 1}, {{-6.4f, 3.8f}, 2},
    {{-0.6f, 6.0f}, 3},   {{5.2f, 2.4f}, 1},    {{10.4f, -4.6f}, 2}, {{15.8f, -1.0f}, 3}, {{19.2f, 5.2f}, 1},
};

struct Prop {
  const char* name;
  const char* sprite;
  eng::Vec2 at;
};
// Sights away from the route.
const Prop kProps[] = {
    {"Compass", "map_compass", {-20.2f, 6.4f}},  {"Wreck", "map_wreck", {-1.2f, -7.2f}},
    {"Whirlpool", "map_whirlpool", {11.8f, 6.6f}}, {"Rocks1", "map_rocks", {-13.0f, 6.8f}},
    {"Rocks2", "map_rocks", {20.4f, -6.8f}},       {"Ship", "map_ship", {4.6f, -6.4f}},
    {"Tentacle", "map_tentacle", {-16.8f, -7.6f}}, {"Rocks3", "map_rocks", {6.8f, 7.8f}},
};

eng::SpriteRenderer& sprite(eng::Engine& e, const std::string& name, const std::string& art, eng::Vec2 at,
                            const char* layer, int order, eng::GameObject* parent = nullptr) {
  eng::GameObject& g = e.createObject(name, parent);
  g.transform().setPosition({at.x, at.y, 0});
  auto& r = g.addComponent<eng::SpriteRenderer>();
  r.sprite = art;
  r.sortingLayer = layer;
  r.sortingOrder = order;
  return r;
}

// A point on the Catmull-Rom curve through the route at segment i, fraction t.
eng::Vec2 routeAt(std::size_t i, float t) {
  const std::size_t n = std::size(kLevels);
  auto p = [&](std::size_t k) { return kLevels[std::min(k, n - 1)].at; };
  const eng::Vec2 p0 = i == 0 ? p(0) : p(i - 1), p1 = p(i), p2 = p(i + 1), p3 = p(i + 2);
  const float t2 = t * t, t3 = t2 * t;
  auto axis = [&](float a, float b, float c, float d) {
    return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
  };
  return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y)};
}

// Dots every kDotGap along the route, clear of the islands' signs.
void layRoute(eng::Engine& e, eng::GameObject& parent) {
  constexpr float kDotGap = 0.55f, kClear = 1.25f;
  float carried = 0;
  int n = 0;
  eng::Vec2 last = kLevels[0].at;
  for (std::size_t i = 0; i + 1 < std::size(kLevels); ++i) {
    for (int s = 1; s <= 64; ++s) {
      const eng::Vec2 p = routeAt(i, static_cast<float>(s) / 64.0f);
      carried += eng::Vec2::distance(p, last);
      last = p;
      if (carried < kDotGap) continue;
      carried = 0;
      if (eng::Vec2::distance(p, kLevels[i].at) < kClear || eng::Vec2::distance(p, kLevels[i + 1].at) < kClear)
        continue;
      sprite(e, "Dot" + std::to_string(++n), "map_path_dot", p, "Default", 0, &parent);
    }
  }
}
}  // namespace

void buildSelectLevelScene(eng::Engine& e) {
  ensureAudioControl(e);

  // The camera first: the map looks for its controller when it is created.
  eng::GameObject& camObj = e.createObject("Main Camera");
  camObj.transform().setPosition({kLevels[0].at.x, kLevels[0].at.y, -10});
  auto& camera = camObj.addComponent<eng::Camera>();
  camera.followScreen = false;
  camera.orthographicSize = kViewHalfHeight;
  camera.background = {0.04f, 0.24f, 0.42f, 1};
  auto& controls = camObj.addComponent<CameraControls>();
  controls.sizeX = {-kMapWidth / 2, -kMapHeight / 2};
  controls.sizeY = {kMapWidth / 2, kMapHeight / 2};
  controls.bounds = Bounds{{0, 0, 0}, {kMapWidth / 2, kMapHeight / 2, 0}};
  // At 60 frames a second the chart stays under the finger.
  const float pixelsPerUnit = static_cast<float>(e.screen().height) / (2 * kViewHalfHeight);
  controls.dragSpeed = pixelsPerUnit > 0 ? 60.0f / pixelsPerUnit : 1.0f;

  eng::GameObject& uiCam = e.createObject("UICamera");
  uiCam.transform().setPosition({0, 0, -10});
  uiCam.addComponent<eng::Camera>().isUi = true;
  uiCam.addComponent<eng::UiEventCamera>();

  eng::GameObject& chart = e.createObject("Map");
  sprite(e, "MapPicture", "map_sea", {0, 0}, "bg", 0, &chart);
  for (const Prop& p : kProps) sprite(e, p.name, p.sprite, p.at, "bg", 1, &chart);
  layRoute(e, chart);

  // The map is built on creation, so its list is filled while its object sleeps.
  eng::GameObject& logicObj = e.createObject("LevelSelection");
  logicObj.setActive(false);
  auto& logic = logicObj.addComponent<LevelSelectionLogic>();
  logic.lockUnbuilt = true;  // more islands than built levels: the rest wait, locked
  int index = 0;
  for (const Island& is : kLevels) {
    ++index;
    const std::string n = std::to_string(index);
    sprite(e, "Island" + n, "map_island_" + std::to_string(is.art), {is.at.x, is.at.y - 0.35f}, "Default", 1, &chart);
    eng::SpriteRenderer& sign = sprite(e, "Level" + n, "map_sign_locked", {is.at.x, is.at.y + 0.55f}, "Default", 5);
    eng::GameObject& number = e.createObject("Level" + n + "Number", &sign.gameObject());
    number.transform().setLocalPosition({0, 0.2f, 0});
    auto& label = number.addComponent<eng::UiText>();
    label.text = n;
    label.fontSize = 0.36f;
    label.color = {1.0f, 0.95f, 0.82f, 1};
    label.outline = {0.23f, 0.12f, 0.04f, 0.9f};
    label.sortingOrder = 8;
    eng::SpriteRenderer& badge = sprite(e, "Stars" + n, "map_stars_0", {is.at.x, is.at.y + 1.62f}, "Default", 6);

    LevelList level;
    level.LevelObject = sign.refAs<eng::SpriteRenderer>();
    level.Stats = badge.refAs<eng::SpriteRenderer>();
    level.LevelIndex = index;
    level.unlocked = index == 1;  // the first level is open from the start
    level.levelSettings = {"map_sign_open", "map_sign_locked", "map_stars_1", "map_stars_2", "map_stars_3"};
    logic.levelList.push_back(level);
  }
  logicObj.setActive(true);

  UiBuilder ui(e);
  eng::GameObject& canvas = ui.root("Canvas");
  eng::GameObject& top = ui.node("TitlePanel", canvas, {0, 1}, {1.35f, -0.7f});
  ui.text("Title", top, "SEA CHART", 0.26f, {0, 0}, {1.0f, 0.93f, 0.6f, 1}, 4).align = eng::TextAlign::Left;

  // Back to the player's home.
  auto scenes = e.createObject("SceneButtons").addComponent<LoadNewScene>().refAs<LoadNewScene>();
  eng::GameObject& corner = ui.node("HomePanel", canvas, {0, 1}, {0.7f, -0.7f});
  eng::GameObject& home = ui.button("LoadAnyScene", corner, "ui_button_round", {0.9f, 0.9f}, {0, 0});
  ui.image("LoadAnySceneArt", home, "ui_home", {0.52f, 0.52f}, {0, 0.02f}, 7);
  ui.bind(home, [scenes] {
    if (scenes) scenes->LoadAnyScene("MyHome");
  });

  // Empty until a level is chosen; then the loading text writes and pulses it.
  eng::GameObject& middle = ui.node("LoadingPanel", canvas, {0.5f, 0.5f}, {0, 0});
  eng::UiText& caption = ui.text("loadingText", middle, "", 0.5f, {0, 0}, {1, 1, 1, 1}, 20);
  auto& loading = e.createObject("LoadingText").addComponent<LoadingText>();
  loading.loadingText = caption.refAs<eng::UiText>();
  auto map = logic.refAs<LevelSelectionLogic>();
  loading.Level = [map] { return map && map->text; };
}

}  // namespace reef
