#include "game/scenes/shopScenes.h"

#include "engine/core/Engine.h"

namespace reef {

void shopScenes::update() {
  if (engine().input().backPressed()) HomeButoon();
}

void shopScenes::HomeButoon() { engine().loadScene("Home"); }

}  // namespace reef
