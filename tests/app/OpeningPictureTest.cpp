// The picture the program rasterises while the window opens is the one the
// opening scene's first frame draws: the real game at the shapes of screen it
// runs on, drawn headless through the SDL backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/lib/OpeningPicture.h"
#include "app/lib/Program.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/sdl/SdlRenderBackend.h"

namespace {

// Checks that the picture openingPicture names for a scene and screen size is one the renderer
// holds after that scene's first frame. Each shape starts a headless session in its own scratch
// folder, asks for the picture, then loads the scene, steps and renders once, and looks up the
// file and size among the backend's textures. A separate test passes a bare catalogue, with no
// session, to pin when the answer is empty.
struct Shape {
  const char* scene;
  int w, h;
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.scene << " " << s.w << "x" << s.h; }

class OpeningPictureAt : public ::testing::TestWithParam<Shape> {};

TEST_P(OpeningPictureAt, IsAPictureTheFirstFrameRasterises) {
  const Shape& shape = GetParam();
  // Scene and size are both part of the folder name, so no two shapes share a preference file:
  // Splash at 1024x768 uses reef_opening_Splash1024x768.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("reef_opening_" + std::string(shape.scene) + std::to_string(shape.w) + "x" +
                    std::to_string(shape.h));
  std::filesystem::create_directories(dir);
  reef::ProgramOptions o;
  o.headless = true;
  o.width = shape.w;
  o.height = shape.h;
  o.prefs = (dir / "prefs.sqlite").string();
  {
    // The session lives in this inner block so that it is destroyed before the folder holding its
    // preference file is removed.
    reef::GameSession s;
    ASSERT_TRUE(s.start(o));
    eng::Engine& e = s.engine();
    auto* rs = eng::RenderSystem::of(e);
    ASSERT_NE(rs, nullptr);
    const reef::OpeningPicture p = reef::openingPicture(rs->catalog(), shape.scene, shape.w, shape.h);
    ASSERT_FALSE(p.file.empty());
    if (e.sceneNames().front() == shape.scene) {
      // The program asks without a scene when it opens the first one.
      const reef::OpeningPicture byDefault = reef::openingPicture(rs->catalog(), "", shape.w, shape.h);
      EXPECT_EQ(byDefault.file, p.file);
      EXPECT_EQ(byDefault.width, p.width);
      EXPECT_EQ(byDefault.height, p.height);
    } else {
      // A lookup that ignored its scene argument would return the first scene's file here and
      // fail.
      EXPECT_NE(reef::openingPicture(rs->catalog(), "", shape.w, shape.h).file, p.file);
    }
    // The answer was taken before this load, so it is a prediction; the texture check means
    // something only after load, step and render, in that order.
    e.loadSceneNow(shape.scene);
    e.step(1.0f / 60.0f);
    s.render();
    // The cast gives null for any other backend, and the assertion stops the test before it is
    // dereferenced.
    auto* backend = dynamic_cast<eng::SdlRenderBackend*>(rs->backend());
    ASSERT_NE(backend, nullptr);
    EXPECT_TRUE(backend->textures().has(p.file, p.width, p.height))
        << "guessed " << p.file << " at " << p.width << "x" << p.height;
  }
  std::filesystem::remove_all(dir);
}

// 4:3 to 19.5:9, a phone upright, and the window the start-up figure is taken in.
INSTANTIATE_TEST_SUITE_P(Table, OpeningPictureAt,
                         ::testing::Values(Shape{"Splash", 1920, 1080}, Shape{"Splash", 1024, 768},
                                           Shape{"Splash", 2340, 1080}, Shape{"Splash", 1366, 768},
                                           Shape{"Splash", 720, 1280}, Shape{"Home", 1920, 1080},
                                           Shape{"Home", 2340, 1080}));

TEST(OpeningPicture, NothingForASceneWithoutAListedBackdropOrAScreenWithoutPixels) {
  eng::SpriteCatalog catalog;
  ASSERT_TRUE(catalog.loadJson(eng::SpriteCatalog::assetDir() + "/catalog.json"));
  EXPECT_TRUE(reef::openingPicture(catalog, "Play", 1920, 1080).file.empty());
  EXPECT_TRUE(reef::openingPicture(catalog, "NoSuchScene", 1920, 1080).file.empty());
  EXPECT_TRUE(reef::openingPicture(catalog, "Splash", 0, 1080).file.empty());
  EXPECT_TRUE(reef::openingPicture(eng::SpriteCatalog{}, "Splash", 1920, 1080).file.empty()) << "not in the catalogue";
  const reef::OpeningPicture p = reef::openingPicture(catalog, "Splash", 1920, 1080);
  EXPECT_EQ(p.file, catalog.pathOf("splash_bg"));
  EXPECT_EQ(p.width, 1920);
  EXPECT_EQ(p.height, 1080);
}

}  // namespace
