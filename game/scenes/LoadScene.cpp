/*
 * Captions the screen, pulses the caption each frame, and loads the configured scene from a
 * coroutine after the wait.
 */
#include "game/scenes/LoadScene.h"

#include "engine/core/Engine.h"
#include "game/scenes/LoadingPulse.h"

namespace reef {

void LoadScene::onStart() {
  if (loadScene) return;
  loadScene = true;
  if (loadingText) loadingText->text = kLoadingCaption;
  startCoroutine(LoadNewScene());
}

void LoadScene::update() {
  if (loadScene && loadingText) pulseLoadingText(*loadingText, engine().time().time);
}

eng::Task LoadScene::LoadNewScene() {
  co_await eng::seconds(kLoadingWait);
  // tscene is read after the wait, so the value it holds then decides the scene.
  m_load = loadFromLoadingScreen(engine(), tscene);
  auto load = m_load;
  co_await eng::until([load] { return load->isDone || load->failed; });
}

}  // namespace reef
