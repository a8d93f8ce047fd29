#include "game/scenes/MoreGame.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace reef {

// The addresses are build configuration (REEF_DEVELOPER_URL, REEF_PRIVACY_URL, REEF_STORE_URL_ALT).
void MoreGame::More() { engine().platform().openUrl(REEF_DEVELOPER_URL); }

void MoreGame::Privacy() { engine().platform().openUrl(REEF_PRIVACY_URL); }

void MoreGame::Rate() { engine().platform().openUrl(REEF_STORE_URL_ALT); }

}  // namespace reef
