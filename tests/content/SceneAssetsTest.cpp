// Every sprite and sound the built scenes use exists: playing through each
// scene of the game and each developer contact sheet (and the arena's bonus
// stage and rewards) logs no missing asset.
#include <gtest/gtest.h>

#include "content/ContactSheet.h"
#include "content/FishRoster.h"
#include "content/Game.h"
#include "engine/core/Log.h"
#include "game/arena/FishControl.h"
#include "game/arena/FishManage.h"
#include "game/arena/GunControl.h"
#include "game/arena/UiTextSpawmControl.h"
#include "support/Arena.h"

namespace {
void play(testing_support::ArenaWorld& w, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    w.step();
    if (i % 10 == 0) w.engine.render();
  }
}
}  // namespace

TEST(SceneAssets, EveryBuiltSceneDrawsWithoutAPlaceholder) {
  testing_support::ArenaWorld w;
  reef::registerGame(w.engine);
  reef::registerContactSheets(w.engine);  // the developer scenes draw every sprite
  eng::LogCapture cap;
  for (const std::string& scene : w.engine.sceneNames()) {
    ASSERT_TRUE(w.engine.loadSceneNow(scene));
    play(w, 2.0);
  }
  EXPECT_TRUE(cap.errors().empty()) << cap.errors().front();
}

TEST(SceneAssets, ArenaMomentsUseOnlyKnownSpritesAndSounds) {
  testing_support::ArenaWorld w;
  reef::registerGame(w.engine);
  w.engine.loadSceneNow("Play");
  w.step();
  eng::LogCapture cap;
  // Every fish kind alive and dying, the rewards, the rocket, the sweep and both formations.
  for (int k = 1; k <= reef::kFishKinds; ++k) {
    eng::GameObject& t = reef::makeFishTemplate(w.engine, k, "Fish" + std::to_string(k) + "FreeSign");
    eng::GameObject* f = w.engine.instantiate(t.handle(), {static_cast<float>(k) - 6.0f, 0, 0}, 0);
    play(w, 0.1);
    eng::GameObject& n = w.engine.createObject("n");
    f->getComponent<reef::FishControl>()->hitDame(100000, n.handle());
  }
  reef::GunControl::Instance->ChangtoRocket();
  play(w, 1.0);
  w.engine.input().queueDown({640, 200});
  play(w, 2.0);
  reef::UiTextSpawmControl::Instance->CallTextEff({0, 0, 0}, 5);
  reef::FishManage::Instance->ChangeToBonus();
  play(w, 12.0);
  EXPECT_TRUE(cap.errors().empty()) << cap.errors().front();
  EXPECT_FALSE(w.audio->history().empty());
}
