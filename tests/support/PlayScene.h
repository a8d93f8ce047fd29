#pragma once
// The real arena scene on a headless engine, with the fish traffic stopped so
// that a test places exactly the fish it needs.
#include <string>

#include "content/FishRoster.h"
#include "content/Game.h"
#include "game/fish/Swim.h"
#include "game/arena/FishControl.h"
#include "game/arena/FishManage.h"
#include "game/arena/GunControl.h"
#include "game/arena/UiTextSpawmControl.h"
#include "support/Arena.h"

namespace testing_support {

struct PlayWorld : ArenaWorld {
  reef::GunControl* gun = nullptr;
  reef::UiTextSpawmControl* wallet = nullptr;
  reef::FishManage* manager = nullptr;

  /// The arena on a w x h screen; traffic false stops the spawners.
  explicit PlayWorld(bool traffic = false, int w = 1280, int h = 720) : ArenaWorld(w, h) {
    // Sprites and sounds are in place already (ArenaWorld).
    reef::registerResources(engine);
    reef::registerScenes(engine);
    engine.loadSceneNow("Play");
    if (!traffic)
      if (eng::GameObject* n = engine.find("Normal")) n->setActive(false);
    step();  // first frames: singletons publish themselves
    gun = reef::GunControl::Instance;
    wallet = reef::UiTextSpawmControl::Instance;
    manager = reef::FishManage::Instance;
  }

  /// A fish of a kind placed at p, heading 0, at rest; health forced to hp.
  reef::FishControl& placeFish(int kind, eng::Vec3 p, int hp, int gold, const std::string& name = "") {
    const std::string n = name.empty() ? "Fish" + std::to_string(kind) + "FreeSign" : name;
    eng::GameObject& t = reef::makeFishTemplate(engine, kind, n);
    eng::GameObject* f = engine.instantiate(t.handle(), p, 0);
    auto* fc = f->getComponent<reef::FishControl>();
    fc->_hp = hp;
    fc->_gold = gold;
    if (auto* s = f->getComponent<reef::Swim>()) s->Speed = 0;
    return *fc;
  }
  int gold() const { return store.getInt("gold", 200); }
};

}  // namespace testing_support
