// The loading screen "LoadMyHome" between the home menu and the player's
// home: LoadMenu pulses "Loading..." and opens "MyHome" after 3 s.
#include "content/Game.h"
#include "content/LoadingScreen.h"
#include "game/scenes/LoadMenu.h"

namespace reef {

void buildLoadMyHomeScene(eng::Engine& e) {
  eng::UiText& caption = addLoadingScreen(e, "");
  e.createObject("LoadMenu").addComponent<LoadMenu>().loadingText = caption.refAs<eng::UiText>();
}

}  // namespace reef
