// The pictures the program rasterises while the window opens are ones the
// opening scene's first frame draws: the real game at the shapes of screen it
// runs on (and, in the arena, with the sea of the stored level), drawn
// headless through the SDL backend.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "app/lib/OpeningPicture.h"
#include "app/lib/Program.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/sqlite/SqlitePrefStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "game/persistence/PrefKeys.h"
#include "tests/engine/sdl/SdlFixture.h"

namespace {

struct Shape {
  const char* scene;
  int w, h;
  std::optional<int> level;  // the stored arena level; none stored when empty
  std::size_t pictures;      // how many full-screen pictures the first frame draws
};

void PrintTo(const Shape& s, std::ostream* os) {
  *os << s.scene << " " << s.w << "x" << s.h;
  if (s.level) *os << " level " << *s.level;
}

class OpeningPictureAt : public ::testing::TestWithParam<Shape> {};

TEST_P(OpeningPictureAt, AreThePicturesTheFirstFrameRasterises) {
  const Shape& shape = GetParam();
  const auto dir = std::filesystem::temp_directory_path() /
                   ("reef_opening_" + std::string(shape.scene) + std::to_string(shape.w) + "x" +
                    std::to_string(shape.h) + "_" + std::to_string(shape.level.value_or(-1)));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  reef::ProgramOptions o;
  o.headless = true;
  o.width = shape.w;
  o.height = shape.h;
  o.prefs = (dir / "prefs.sqlite").string();
  {
    reef::GameSession s;
    ASSERT_TRUE(s.start(o));
    eng::Engine& e = s.engine();
    if (shape.level) reef::keys::level.set(e.prefs(), *shape.level);
    auto* rs = eng::RenderSystem::of(e);
    ASSERT_NE(rs, nullptr);
    const auto pictures = reef::openingPictures(rs->catalog(), shape.scene, e.prefs(), shape.w, shape.h);
    ASSERT_EQ(pictures.size(), shape.pictures);
    std::set<std::string> files;
    for (const auto& p : pictures) files.insert(p.file);
    EXPECT_EQ(files.size(), pictures.size()) << "a picture listed twice";
    const auto byDefault = reef::openingPictures(rs->catalog(), "", e.prefs(), shape.w, shape.h);
    ASSERT_FALSE(byDefault.empty());
    // The program asks without a scene when it opens the first one.
    EXPECT_EQ(byDefault.front().file == pictures.front().file, e.sceneNames().front() == shape.scene);
    e.loadSceneNow(shape.scene);
    e.step(1.0f / 60.0f);
    s.render();
    auto* backend = dynamic_cast<eng::SdlRenderBackend*>(rs->backend());
    ASSERT_NE(backend, nullptr);
    for (const auto& p : pictures)
      EXPECT_TRUE(backend->textures().has(p.file, p.width, p.height))
          << "guessed " << p.file << " at " << p.width << "x" << p.height;
  }
  std::filesystem::remove_all(dir);
}

// 4:3 to 19.5:9, a phone upright, and the window the start-up figures are taken in; the
// arena at each of the four seas and at stored levels out of range (the scene repairs them).
INSTANTIATE_TEST_SUITE_P(
    Table, OpeningPictureAt,
    ::testing::Values(Shape{"Splash", 1920, 1080, {}, 1}, Shape{"Splash", 1024, 768, {}, 1},
                      Shape{"Splash", 2340, 1080, {}, 1}, Shape{"Splash", 1366, 768, {}, 1},
                      Shape{"Splash", 720, 1280, {}, 1}, Shape{"Home", 1920, 1080, {}, 1},
                      Shape{"Home", 2340, 1080, {}, 1}, Shape{"Play", 1920, 1080, {}, 2},
                      Shape{"Play", 1920, 1080, 2, 2}, Shape{"Play", 1920, 1080, 3, 2},
                      Shape{"Play", 1920, 1080, 4, 2}, Shape{"Play", 1024, 768, 7, 2},
                      Shape{"Play", 2340, 1080, 1, 2}, Shape{"Play", 720, 1280, 1, 2},
                      Shape{"Play", 1920, 1080, 0, 2}, Shape{"Play", 1920, 1080, -40, 2},
                      Shape{"Play", 1920, 1080, 2'000'000, 2}));

// A start in a window (SDL's dummy video driver) rasterises the scene's backdrops ahead;
// its first frame takes every one of them, drops none, and has, pixel for pixel, the
// colours of a headless start's, which rasterises everything as it draws it (the
// window's surface has no alpha channel; its screenshot's alpha is not compared).
struct WindowCase {
  const char* scene;
  int level;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.scene << " level " << c.level; }

class OpeningPicturesInAWindow : public ::testing::TestWithParam<WindowCase> {};

struct FirstFrame {
  std::filesystem::path png;
  std::size_t aheadTaken = 0;
  bool dropped = false;  // a picture rasterised ahead was let go unused
};

FirstFrame firstFrame(const WindowCase& c, bool headless, const std::filesystem::path& dir) {
  FirstFrame out;
  eng::LogCapture log;
  const std::string name = headless ? "headless" : "window";
  reef::ProgramOptions o;
  o.headless = headless;
  o.width = 960;
  o.height = 540;
  o.scene = c.scene;
  o.prefs = (dir / (name + ".sqlite")).string();
  {
    // The store as the player left it: the arena opens on the sea of this level.
    eng::PrefStoreOpening store = eng::openPrefStoreChecked(o.prefs);
    EXPECT_TRUE(store.store);
    if (!store.store) return out;
    reef::keys::level.set(*store.store, c.level);
    store.store->save();
  }
  reef::GameSession s;
  EXPECT_TRUE(s.start(o));
  eng::Engine& e = s.engine();
  e.loadSceneNow(c.scene);
  e.step(1.0f / 60.0f);
  const auto shot = dir / (name + ".png");
  EXPECT_TRUE(s.screenshot(shot.string()));
  out.png = shot;
  auto* rs = eng::RenderSystem::of(e);
  auto* backend = rs ? dynamic_cast<eng::SdlRenderBackend*>(rs->backend()) : nullptr;
  EXPECT_NE(backend, nullptr);
  if (backend) out.aheadTaken = backend->textures().aheadTaken();
  // Leaving the scene lets go of what was made ahead and never drawn, with a line in the log.
  if (rs) rs->onSceneUnloaded(e);
  e.render();
  for (const eng::LogLine& l : log.lines())
    if (l.text.find("rasterised ahead but not drawn") != std::string::npos) out.dropped = true;
  return out;
}

TEST_P(OpeningPicturesInAWindow, AreAllDrawnAndChangeNoPixel) {
  const WindowCase& c = GetParam();
  const char* videoWas = SDL_getenv("SDL_VIDEODRIVER");
  const std::string videoBefore = videoWas ? videoWas : "";
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto dir = std::filesystem::temp_directory_path() /
                   ("reef_opening_window_" + std::string(c.scene) + std::to_string(c.level));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  eng::SpriteCatalog catalog;
  ASSERT_TRUE(catalog.loadJson(eng::SpriteCatalog::assetDir() + "/catalog.json"));
  eng::MemoryPrefStore prefs;
  reef::keys::level.set(prefs, c.level);
  const std::size_t expected = reef::openingPictures(catalog, c.scene, prefs, 960, 540).size();
  ASSERT_GT(expected, 0u);

  const FirstFrame window = firstFrame(c, false, dir);
  const FirstFrame headless = firstFrame(c, true, dir);
  EXPECT_EQ(window.aheadTaken, expected);
  EXPECT_FALSE(window.dropped);
  EXPECT_EQ(headless.aheadTaken, 0u);
  {
    const sdl_test::Picture a(window.png.string()), b(headless.png.string());
    ASSERT_TRUE(a.ok());
    ASSERT_TRUE(b.ok());
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        const sdl_test::Rgb p = a.at(x, y), q = b.at(x, y);
        if (p.r != q.r || p.g != q.g || p.b != q.b) ++differing;
      }
    EXPECT_EQ(differing, 0) << "pixels of the first frame changed";
  }
  std::filesystem::remove_all(dir);
  if (videoWas) SDL_setenv("SDL_VIDEODRIVER", videoBefore.c_str(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, OpeningPicturesInAWindow,
                         ::testing::Values(WindowCase{"Splash", 1}, WindowCase{"Home", 1}, WindowCase{"Play", 1},
                                           WindowCase{"Play", 2}, WindowCase{"Play", 3}, WindowCase{"Play", 4}),
                         [](const auto& info) {
                           return std::string(info.param.scene) + std::to_string(info.param.level);
                         });

TEST(OpeningPicture, NothingForASceneWithoutListedBackdropsOrAScreenWithoutPixels) {
  eng::SpriteCatalog catalog;
  ASSERT_TRUE(catalog.loadJson(eng::SpriteCatalog::assetDir() + "/catalog.json"));
  eng::MemoryPrefStore prefs;
  EXPECT_TRUE(reef::openingPictures(catalog, "Shop", prefs, 1920, 1080).empty());
  EXPECT_TRUE(reef::openingPictures(catalog, "NoSuchScene", prefs, 1920, 1080).empty());
  EXPECT_TRUE(reef::openingPictures(catalog, "Splash", prefs, 0, 1080).empty());
  EXPECT_TRUE(reef::openingPictures(catalog, "Play", prefs, 1920, -1).empty());
  EXPECT_TRUE(reef::openingPictures(eng::SpriteCatalog{}, "Splash", prefs, 1920, 1080).empty())
      << "not in the catalogue";
  const auto splash = reef::openingPictures(catalog, "Splash", prefs, 1920, 1080);
  ASSERT_EQ(splash.size(), 1u);
  EXPECT_EQ(splash[0].file, catalog.pathOf("splash_bg"));
  EXPECT_EQ(splash[0].width, 1920);
  EXPECT_EQ(splash[0].height, 1080);
}

TEST(OpeningPicture, TheArenasSeaFollowsTheStoredLevel) {
  eng::SpriteCatalog catalog;
  ASSERT_TRUE(catalog.loadJson(eng::SpriteCatalog::assetDir() + "/catalog.json"));
  eng::MemoryPrefStore prefs;
  std::set<std::string> seas;
  for (int level = 1; level <= 4; ++level) {
    reef::keys::level.set(prefs, level);
    const auto arena = reef::openingPictures(catalog, "Play", prefs, 1920, 1080);
    ASSERT_EQ(arena.size(), 2u);
    seas.insert(arena[0].file);
    EXPECT_EQ(arena[1].file, catalog.pathOf("water_overlay"));
    EXPECT_EQ(arena[0].width, 1920);
    EXPECT_EQ(arena[0].height, 1080);
  }
  EXPECT_EQ(seas.size(), 4u) << "four levels in a row show the four seas";
}

}  // namespace
