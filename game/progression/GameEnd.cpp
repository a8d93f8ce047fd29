/*
 * Both endings take one path: mark the level's objects for destruction, then start loading the
 * scene that follows.
 */
#include "game/progression/GameEnd.h"

#include "engine/core/Engine.h"

namespace reef {

void GameEnd::GameLose() { EndLevel(engine(), "GameOver"); }

void GameEnd::GameWin() { EndLevel(engine(), "Win"); }

void GameEnd::EndLevel(eng::Engine& e, const std::string& scene) {
  for (eng::GameObject* g : e.activeObjects())
    if (!g->isPersistent()) e.destroy(g);
  e.loadSceneAsync(scene);
}

}  // namespace reef
