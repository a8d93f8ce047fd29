/*
 * Captions the screen, pulses the caption each frame, and loads the home scene from a coroutine
 * after the wait.
 */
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
  // The lambda keeps its own shared pointer, so the polled load stays alive without going through
  // the component.
  auto load = m_load;
  co_await eng::until([load] { return load->isDone || load->failed; });
}

}  // namespace reef
