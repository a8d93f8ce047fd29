/*
 * Fills an engine with the game's assets and scene builders, so that a scene can later be opened
 * by its name or its place in the list.
 */
#include "content/Game.h"

#include "content/SoundBank.h"
#include "content/UiBuilder.h"
#include "engine/audio/Audio.h"
#include "engine/render/RenderSystem.h"

namespace reef {

void registerSprites(eng::RenderSystem& render) {
  render.catalog().loadJson(eng::SpriteCatalog::assetDir() + "/catalog.json");
}

void registerResources(eng::Engine& e) {
  // The lambda works on the engine it is given and captures nothing, so it holds no reference to
  // e.
  e.registerResource("coinEff", [](eng::Engine& en) { return makeCoinBurstTemplate(en); });
}

// buildLevelScene searches these names for the next level: LV1 finds LV2 at index 9, while LV4
// finds no LV5. Inserting a scene shifts every index after it.
void registerScenes(eng::Engine& e) {
  e.registerScene("Splash", buildSplashScene);  // first: the program opens it
  e.registerScene("SelectLevel", buildSelectLevelScene);  // the level map sits at build index 1
  e.registerScene("Home", buildHomeScene);
  e.registerScene("Play", buildPlayScene);
  e.registerScene("Shop", buildShopScene);
  e.registerScene("MyHome", buildMyHomeScene);
  e.registerScene("LoadMyHome", buildLoadMyHomeScene);
  e.registerScene("FishGuide", buildFishGuideScene);
  e.registerScene("LV1", buildLevel1Scene);
  e.registerScene("LV2", buildLevel2Scene);
  e.registerScene("LV3", buildLevel3Scene);
  e.registerScene("LV4", buildLevel4Scene);
  e.registerScene("Win", buildWinScene);
  e.registerScene("GameOver", buildGameOverScene);
}

void registerGame(eng::Engine& e) {
  if (auto* rs = eng::RenderSystem::of(e)) registerSprites(*rs);
  if (auto* audio = eng::AudioSystem::of(e)) registerSounds(*audio);
  registerResources(e);
  registerScenes(e);
}

}  // namespace reef
