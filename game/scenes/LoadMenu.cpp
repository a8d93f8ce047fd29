#include "game/scenes/LoadMenu.h"

#include "engine/core/Engine.h"
#include "game/scenes/LoadingPulse.h"

namespace reef {

void LoadMenu::onStart() {
  if (loadScene) return;
  loadScene = true;
  if (loadingText) loadingText->text = kLoadingCaption;
  startCoroutine(LoadNewScene());
}

void LoadMenu::update() {
  if (loadScene && loadingText) pulseLoadingText(*loadingText, engine().time().time);
}

eng::Task LoadMenu::LoadNewScene() {
  co_await eng::seconds(kLoadingWait);
  m_load = loadFromLoadingScreen(engine(), "MyHome");
  // Looked at once per frame. A plain loop: g++ 12 destroys a lambda's
  // captures twice when the lambda is a temporary inside a co_await.
  while (!m_load->isDone && !m_load->failed) co_await eng::nextFrame();
}

}  // namespace reef
