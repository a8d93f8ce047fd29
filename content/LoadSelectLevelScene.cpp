// The quick way back to the level map "LoadSelectLevel" (from a level's
// end): LoadLevel opens "SelectLevel" as soon as the scene starts.
#include "content/Game.h"
#include "content/LoadingScreen.h"
#include "game/scenes/LoadLevel.h"

namespace reef {

void buildLoadSelectLevelScene(eng::Engine& e) {
  addLoadingScreen(e, "");
  e.createObject("LoadLevel").addComponent<LoadLevel>();
}

}  // namespace reef
