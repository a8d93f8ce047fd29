// Registering the game: the pieces every caller takes from content/Game.h,
// and the developer contact sheets, which only the tools that want them add.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "content/ContactSheet.h"
#include "content/Game.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderSystem.h"

namespace {

// Checks what registration adds to an engine's scene list and catalogues. The fixture builds its
// engine from a Setup, so the parameterised tests run once with the render and audio systems and
// once with neither, while the contact sheet test builds an engine of its own with rendering. A
// scene counts as a developer scene when its name begins with "Sheet:" at position 0, and the
// tests on both sides of that border rely on this one check.
bool isSheet(const std::string& scene) { return scene.rfind("Sheet:", 0) == 0; }

// An engine with or without the render and audio systems.
struct Setup {
  const char* name;
  bool systems;
};
void PrintTo(const Setup& s, std::ostream* os) { *os << s.name; }

class GameRegistration : public ::testing::TestWithParam<Setup> {
protected:
  void SetUp() override {
    engine.setPrefs(&store);
    if (!GetParam().systems) return;
    render = &eng::addRenderSystems(engine, std::make_unique<eng::RecordingBackend>());
    audio = &engine.addSystem(std::make_unique<eng::AudioSystem>());
  }
  // Declared before the engine so that it is destroyed after it: the engine is given this object's
  // address.
  eng::MemoryPrefStore store;
  eng::Engine engine;
  // Both pointers stay null in the run without systems, so a test must look at GetParam().systems
  // before it uses them.
  eng::RenderSystem* render = nullptr;
  eng::AudioSystem* audio = nullptr;
};

TEST_P(GameRegistration, TheBuildListHoldsTheArenaAndNoDeveloperScene) {
  reef::registerGame(engine);
  const std::vector<std::string>& scenes = engine.sceneNames();
  ASSERT_FALSE(scenes.empty());
  EXPECT_TRUE(engine.hasScene("Play"));
  for (const std::string& s : scenes) EXPECT_FALSE(isSheet(s)) << s << " is a developer scene";
  // Loading build index 1 opens the level map; the splash stays first.
  ASSERT_GE(scenes.size(), 2u);
  EXPECT_EQ(scenes[0], "Splash");
  EXPECT_EQ(scenes[1], "SelectLevel");
}

TEST_P(GameRegistration, ThePiecesGiveWhatRegisterGameGives) {
  // This engine has no systems in either run, so the pieces must also register without them.
  eng::Engine pieces;
  pieces.setPrefs(&store);
  reef::registerResources(pieces);
  reef::registerScenes(pieces);
  reef::registerGame(engine);
  EXPECT_EQ(pieces.sceneNames(), engine.sceneNames());
  EXPECT_TRUE(pieces.loadResource("coinEff"));
  EXPECT_TRUE(engine.loadResource("coinEff"));
  if (!GetParam().systems) return;
  // Sprites and sounds reach the systems the engine has.
  EXPECT_NE(render->catalog().find("coin_0"), nullptr);
  for (const char* g : {"shot", "button", "nguyentu", "bom", "coin", "bg1", "bg2", "bg3", "bg4"})
    EXPECT_TRUE(audio->hasGroup(g)) << g;
}

INSTANTIATE_TEST_SUITE_P(Engines, GameRegistration,
                         ::testing::Values(Setup{"WithSystems", true}, Setup{"WithoutSystems", false}),
                         [](const ::testing::TestParamInfo<Setup>& i) { return std::string(i.param.name); });

TEST(ContactSheets, ComeAfterTheGameScenesOnePerSpriteFolder) {
  eng::MemoryPrefStore store;
  eng::Engine engine;
  engine.setPrefs(&store);
  auto& render = eng::addRenderSystems(engine, std::make_unique<eng::RecordingBackend>());
  reef::registerGame(engine);
  // A copy, not a reference: the sheets are about to be added, and this must keep the list as it
  // was before.
  const std::vector<std::string> game = engine.sceneNames();
  reef::registerContactSheets(engine);
  const std::vector<std::string>& all = engine.sceneNames();
  ASSERT_GT(all.size(), game.size());
  // Same names in the same order at the front means that the build indices of the game scenes do
  // not move.
  EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(game.size())), game);

  // Catalogue files sit in assets/sprites/<folder>/.
  std::set<std::string> folders;
  for (const auto& [name, info] : render.catalog().entries()) {
    const std::string prefix = "sprites/";
    ASSERT_EQ(info.file.rfind(prefix, 0), 0u) << name << ": " << info.file;
    // For "sprites/fish/a.png" the prefix is 8 long and the next slash is at 12, so this takes 4
    // characters from 8: "fish".
    folders.insert(info.file.substr(prefix.size(), info.file.find('/', prefix.size()) - prefix.size()));
  }
  std::set<std::string> sheets;
  for (std::size_t i = game.size(); i < all.size(); ++i) {
    ASSERT_TRUE(isSheet(all[i])) << all[i];
    sheets.insert(all[i].substr(6));
  }
  EXPECT_EQ(sheets, folders);
  // A set drops repeats, so comparing the sets alone would miss a folder that was given two
  // sheets.
  EXPECT_EQ(sheets.size(), all.size() - game.size()) << "one sheet per folder";
}

}  // namespace
