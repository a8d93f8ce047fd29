#include "game/scenes/LoadingText.h"

#include "engine/core/Engine.h"
#include "game/scenes/LoadingPulse.h"

namespace reef {

void LoadingText::update() {
  if (!loadScene && Level && Level()) {
    loadScene = true;
    if (loadingText) loadingText->text = kLoadingCaption;
    startCoroutine(LoadNewScene());
  }
  if (loadScene && loadingText) pulseLoadingText(*loadingText, engine().time().time);
}

// The map has already started the load; this only keeps the same 3 s rhythm.
eng::Task LoadingText::LoadNewScene() { co_await eng::seconds(kLoadingWait); }

}  // namespace reef
