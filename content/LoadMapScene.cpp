// The loading screen "LoadMap" at the end of the story: LoadScene pulses
// "Loading..." and opens the level map "SelectLevel" after 3 s.
#include "content/Game.h"
#include "content/LoadingScreen.h"
#include "game/scenes/LoadScene.h"

namespace reef {

void buildLoadMapScene(eng::Engine& e) {
  eng::UiText& caption = addLoadingScreen(e, "");
  auto& loader = e.createObject("LoadScene").addComponent<LoadScene>();
  loader.loadingText = caption.refAs<eng::UiText>();
  loader.tscene = "SelectLevel";
}

}  // namespace reef
