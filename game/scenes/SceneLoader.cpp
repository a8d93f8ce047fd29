/*
 * Waits for the first press, then captions, pulses and loads the stored level from a coroutine.
 * Later presses do nothing, because loadScene stays true.
 */
#include "game/scenes/SceneLoader.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/persistence/PrefKeys.h"
#include "game/scenes/LoadingPulse.h"

namespace reef {

void SceneLoader::update() {
  if (!loadScene && engine().input().pointerPressed()) {
    loadScene = true;
    if (loadingText) loadingText->text = kLoadingCaption;
    startCoroutine(LoadNewScene());
  }
  if (loadScene && loadingText) pulseLoadingText(*loadingText, engine().time().time);
}

eng::Task SceneLoader::LoadNewScene() {
  // Read before the wait, so a change to the stored level during those seconds does not alter the
  // choice.
  levelx = keys::LEVEL.get(engine().prefs());
  co_await eng::seconds(kLoadingWait);
  const std::string wanted = "LV" + std::to_string(levelx);
  // With levelx 0 and LV1 the lowest built level, this gives LV1, and the substitution is logged
  // below.
  std::string scene = levelSceneName(engine().sceneNames(), levelx);
  if (scene.empty()) {
    scene = wanted;  // no level is built: the engine logs the unknown name
  } else if (scene != wanted) {
    eng::Log::info("Level scene " + wanted + " is not built: loading " + scene);
  }
  m_load = loadFromLoadingScreen(engine(), scene);
  auto load = m_load;
  co_await eng::until([load] { return load->isDone || load->failed; });
}

}  // namespace reef
