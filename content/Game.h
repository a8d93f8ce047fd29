#pragma once
// Registers the game with an engine, in pieces that every caller (the
// program, the tests, the benchmarks, the tools) takes from here: the sprite
// catalogue, the sounds (registerSounds, content/SoundBank.h), the resources
// loaded by name and the scenes of the build list. Developer scenes (the
// contact sheets, content/ContactSheet.h) are not part of the game.
#include <string>

#include "engine/core/Engine.h"

namespace eng {
class PrefStore;
class RenderSystem;
}

namespace reef {

/// Loads the sprite catalogue (assets/catalog.json) into the render system.
void registerSprites(eng::RenderSystem& render);
/// Registers the resources the game loads by name ("coinEff").
void registerResources(eng::Engine& engine);
/// Registers the scenes of the build list, in order: the splash (first, so
/// the program opens it), the level map "SelectLevel" (build index 1),
/// "Home", "Play", "Shop", "MyHome", "Story1", the loading screens, "FishGuide",
/// the levels "LV1".."LV4", "Win", "GameOver".
void registerScenes(eng::Engine& engine);
/// All of the above plus the sounds: sprites and sounds go to the engine's
/// render and audio systems when it has them (add the systems first).
void registerGame(eng::Engine& engine);

/// Builds the splash scene, which opens "Home" after two seconds.
void buildSplashScene(eng::Engine& engine);
/// Builds the home menu "Home".
void buildHomeScene(eng::Engine& engine);
/// Builds the arena scene "Play".
void buildPlayScene(eng::Engine& engine);
/// The sea sprite the arena opens on: the one of the stored arena level.
std::string arenaSea(const eng::PrefStore& prefs);
/// Builds the shop "Shop".
void buildShopScene(eng::Engine& engine);
/// Builds the level map "SelectLevel".
void buildSelectLevelScene(eng::Engine& engine);
/// Builds the fish guide "FishGuide" (every fish kind, its picture and its gold).
void buildFishGuideScene(eng::Engine& engine);
/// Builds the player's home "MyHome" (the start of the level flow).
void buildMyHomeScene(eng::Engine& engine);
/// Builds the story "Story1" (its step chosen by the stored story counter).
void buildStory1Scene(eng::Engine& engine);
/// Builds the loading screen "LoadMyHome", which opens "MyHome" after 3 s.
void buildLoadMyHomeScene(eng::Engine& engine);
/// Builds the loading screen "LoadMap", which opens "SelectLevel" after 3 s.
void buildLoadMapScene(eng::Engine& engine);
/// Builds "LoadSelectLevel", which opens "SelectLevel" at once.
void buildLoadSelectLevelScene(eng::Engine& engine);
/// Builds the loading screen "LoadNextLevel": a tap, 3 s, then the stored level.
void buildLoadNextLevelScene(eng::Engine& engine);

struct LevelLayout;
/// Builds a level scene "LV" + n from its layout (content/LevelLayouts.h).
void buildLevelScene(eng::Engine& engine, const LevelLayout& layout);
void buildLevel1Scene(eng::Engine& engine);
void buildLevel2Scene(eng::Engine& engine);
void buildLevel3Scene(eng::Engine& engine);
void buildLevel4Scene(eng::Engine& engine);
/// Builds the win screen "Win".
void buildWinScene(eng::Engine& engine);
/// Builds the game-over screen "GameOver".
void buildGameOverScene(eng::Engine& engine);

}  // namespace reef
