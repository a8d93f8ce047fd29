// The loading screen "LoadNextLevel": a tap anywhere starts the stored level
// ("LV" + "LEVEL", the nearest built level when that one is not built);
// SceneLoader pulses "Loading..." for 3 s first.
#include "content/Game.h"
#include "content/LoadingScreen.h"
#include "game/scenes/SceneLoader.h"

namespace reef {

void buildLoadNextLevelScene(eng::Engine& e) {
  eng::UiText& caption = addLoadingScreen(e, "Tap to start");
  e.createObject("SceneLoader").addComponent<SceneLoader>().loadingText = caption.refAs<eng::UiText>();
}

}  // namespace reef
