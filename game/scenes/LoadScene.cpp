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
  m_load = loadFromLoadingScreen(engine(), tscene);
  // Looked at once per frame. A plain loop: g++ 12 destroys a lambda's
  // captures twice when the lambda is a temporary inside a co_await.
  while (!m_load->isDone && !m_load->failed) co_await eng::nextFrame();
}

}  // namespace reef
