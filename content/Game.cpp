#include "content/Game.h"

#include "content/ContactSheet.h"
#include "content/SoundBank.h"
#include "content/UiBuilder.h"
#include "engine/audio/Audio.h"
#include "engine/render/RenderSystem.h"

namespace reef {

void registerGame(eng::Engine& e) {
  if (auto* rs = eng::RenderSystem::of(e)) rs->catalog().loadJson(eng::SpriteCatalog::assetDir() + "/catalog.json");
  if (auto* audio = eng::AudioSystem::of(e)) registerSounds(*audio);
  e.registerResource("coinEff", [](eng::Engine& en) { return makeCoinBurstTemplate(en); });
  e.registerScene("Play", buildPlayScene);
  // Developer scenes come after the game's own in the build list.
  registerContactSheets(e);
}

}  // namespace reef
