/*
 * Maps the home buttons to scene loads, using the story counter read at the start.
 */
#include "game/scenes/LoadNewScene.h"

#include "engine/core/Engine.h"
#include "game/persistence/PrefKeys.h"

namespace reef {

void LoadNewScene::onStart() { story = keys::Story.get(engine().prefs()); }

void LoadNewScene::UpgradeRoom() { engine().loadScene("Shop"); }

// Counters 0 and 1 open the story; 2 and above open the map.
void LoadNewScene::Tolevelselect() { engine().loadScene(story >= 2 ? "SelectLevel" : "Story1"); }

void LoadNewScene::LoadAnyScene(const std::string& scene) { engine().loadScene(scene); }

}  // namespace reef
