/*
 * Chooses the next scene from what is open now, with the map as the fallback for a replay.
 */
#include "game/progression/LevelMenu.h"

#include "engine/core/Engine.h"
#include "game/progression/FinishLevel.h"
#include "game/progression/GameOverTimer.h"
#include "game/progression/WinControl.h"

namespace reef {

void LevelMenu::stopCountdowns() {
  for (eng::GameObject* g : engine().activeObjects())
    if (auto* t = g->getComponent<GameOverTimer>()) t->setEnabled(false);
}

void LevelMenu::Retry() {
  stopCountdowns();
  eng::Engine& e = engine();
  // A FinishLevel marks the open scene as a level, so that scene itself is reloaded.
  if (e.findFirst<FinishLevel>()) {
    e.loadScene(e.sceneBuildIndex());
    return;
  }
  const int last = FinishLevel::lastLevelIndex;
  // The index is -1 until a level has started in this run; that case goes to the map.
  if (last >= 0 && last < static_cast<int>(e.sceneNames().size())) e.loadScene(last);
  else ToMap();
}

void LevelMenu::ToMap() {
  stopCountdowns();
  engine().loadScene(WinControl::kLevelMapIndex);
}

void LevelMenu::ToHome() {
  stopCountdowns();
  engine().loadScene(engine().hasScene("MyHome") ? "MyHome" : "Home");
}

}  // namespace reef
