#pragma once
// A small level map: a camera with CameraControls and a row of level signs
// (1 × 1 units each) with their stars badges, built the way the map scene
// builds it (the list filled before the map's object wakes).
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/progression/CameraControls.h"
#include "game/persistence/PrefKeys.h"
#include "game/progression/LevelSelectionLogic.h"
#include "support/Arena.h"

namespace map_test {

struct Entry {
  int index;          // LevelIndex
  bool unlocked;      // the scene's starting state
  eng::Vec2 at;       // the sign's centre
};

inline const reef::LevelSettings kSprites{"map_sign_open", "map_sign_locked", "map_stars_1", "map_stars_2", "map_stars_3"};
inline constexpr const char* kEditorBadge = "map_stars_0";

struct MapWorld {
  testing_support::ArenaWorld w;
  eng::Camera* camera = nullptr;
  reef::CameraControls* controls = nullptr;
  reef::LevelSelectionLogic* logic = nullptr;

  MapWorld() : w(1280, 720) {}

  /// The camera at `start`, showing halfHeight units up and down; the map is
  /// mapSize big, its pan rectangle centred on panCentre.
  reef::CameraControls& addCamera(eng::Vec3 start, float halfHeight = 2, eng::Vec2 mapSize = {40, 20},
                                  eng::Vec2 panCentre = {0, 0}) {
    eng::GameObject& cam = w.engine.createObject("Main Camera");
    cam.transform().setPosition(start);
    camera = &cam.addComponent<eng::Camera>();
    camera->followScreen = false;
    camera->orthographicSize = halfHeight;
    controls = &cam.addComponent<reef::CameraControls>();
    controls->bounds = reef::Bounds{{0, 0, 0}, {mapSize.x / 2, mapSize.y / 2, 0}};
    controls->sizeX = {panCentre.x - 1, panCentre.y - 1};
    controls->sizeY = {panCentre.x + 1, panCentre.y + 1};
    return *controls;
  }

  /// The map with these entries, in list order.
  reef::LevelSelectionLogic& addMap(const std::vector<Entry>& entries) {
    eng::GameObject& g = w.engine.createObject("LevelSelection");
    g.setActive(false);
    logic = &g.addComponent<reef::LevelSelectionLogic>();
    for (const Entry& en : entries) {
      const std::string n = std::to_string(en.index);
      eng::GameObject& sign = w.engine.createObject("Level" + n);
      sign.transform().setPosition({en.at.x, en.at.y, 0});
      auto& r = sign.addComponent<eng::SpriteRenderer>();
      r.size = {1, 1};
      eng::GameObject& badge = w.engine.createObject("Stars" + n);
      auto& b = badge.addComponent<eng::SpriteRenderer>();
      b.sprite = kEditorBadge;
      reef::LevelList level;
      level.LevelObject = r.refAs<eng::SpriteRenderer>();
      level.Stats = b.refAs<eng::SpriteRenderer>();
      level.LevelIndex = en.index;
      level.unlocked = en.unlocked;
      level.levelSettings = kSprites;
      logic->levelList.push_back(level);
    }
    g.setActive(true);
    return *logic;
  }

  eng::Vec3 cameraAt() const { return camera->transform().position(); }
};

}  // namespace map_test
