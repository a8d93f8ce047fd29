// What a sprite renderer hands the backend: where, how big, turned and
// mirrored how, from which file; placeholders for missing art; the catalogue.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/engine/render/RenderFixture.h"

using namespace render_test;

namespace {

// Checks what a sprite renderer turns into for the backend, and the catalogue that gives each
// sprite name its file, size and pivot. The drawing tests place sprites, render a frame and read
// the recorded quads in pixels, on a 1280x720 screen at 100 pixels per unit. The catalogue tests
// write small JSON files to a temporary folder and load them without an engine, and the last one
// loads the game's own catalogue.
class SpriteDraw : public RenderFixture {};

TEST_F(SpriteDraw, PivotScaleRotationAndTheAnimatorsModulationShapeTheQuad) {
  mainCamera();
  // The gun: 1x2 units, pivot a quarter up, so its middle is 0.5 above the pivot.
  auto& gun = sprite("gun", "gun", {0, -3, 0});
  engine.render();
  const DrawSprite* d = drawn("gun");
  ASSERT_NE(d, nullptr);
  // The pivot lies at y = 360 + 300 = 660, and the middle half a unit higher, at 610.
  EXPECT_EQ(d->center, (Vec2{640, 610}));
  EXPECT_EQ(d->size, (Vec2{100, 200}));
  EXPECT_EQ(d->rasterSize, (Vec2{100, 200}));
  EXPECT_EQ(d->file, SpriteCatalog::assetDir() + "/gun.svg");
  EXPECT_FALSE(d->placeholder);

  // Turned a quarter to the left about the pivot: the middle swings to the left.
  gun.transform().setEulerZ(90);
  // Each render replaces the recorded list, so the quad has to be looked up again before it is
  // read.
  engine.render();
  d = drawn("gun");
  EXPECT_NEAR(d->center.x, 590, 1e-3f);
  EXPECT_NEAR(d->center.y, 660, 1e-3f);
  EXPECT_FLOAT_EQ(d->angle, 90);

  gun.transform().setEulerZ(0);
  gun.transform().setLocalScale({0.5f, -1, 1});  // mirrored upside down about the pivot
  gun.visualAngle = 5;
  gun.visualScale = {2, 1};
  gun.flipX = true;
  engine.render();
  d = drawn("gun");
  // Both scales multiply and the sign is left to the flip: 1 * 0.5 * 2 units wide and 2 * 1 * 1
  // units high.
  EXPECT_EQ(d->size, (Vec2{100, 200}));
  EXPECT_TRUE(d->flipY) << "a negative scale mirrors";
  EXPECT_TRUE(d->flipX);
  EXPECT_FLOAT_EQ(d->angle, 5);
  // Mirrored, the middle hangs 50 pixels below the pivot at (640, 660). The turn of 5 degrees
  // swings it about the pivot, a little to the right and up.
  EXPECT_NEAR(d->center.x, 640 + 50 * std::sin(5 * kDeg2Rad), 1e-3f);
  EXPECT_NEAR(d->center.y, 660 + 50 * std::cos(5 * kDeg2Rad), 1e-3f);
  EXPECT_EQ(d->rasterSize, (Vec2{100, 200})) << "rasterised at scale 1";
}

TEST_F(SpriteDraw, OwnSizeTintAndTextureOffsetReachTheBackendAndOffScreenQuadsAreSkipped) {
  mainCamera();
  auto& water = sprite("water", "fish", {0, 0, 0}, "bg");
  // Replaces the 2x1 units from the catalogue: 12.8 by 7.2 units fill the screen exactly.
  water.size = {12.8f, 7.2f};
  water.color = {1, 1, 1, 0.45f};
  water.textureOffset = {0.25f, 0};
  // 30 units are 3000 pixels from the middle, far past the edge at 640, so only the water is
  // recorded.
  sprite("far", "gun", {30, 0, 0});
  engine.render();
  ASSERT_EQ(recorder->sprites.size(), 1u);
  const DrawSprite& d = recorder->sprites[0];
  EXPECT_EQ(d.size, (Vec2{1280, 720}));
  EXPECT_EQ(d.tint, water.color);
  EXPECT_EQ(d.uvOffset, (Vec2{0.25f, 0}));
  water.color.a = 0;
  engine.render();
  EXPECT_TRUE(recorder->sprites.empty()) << "fully transparent sprites are not drawn";
  // The frame is still cleared to the camera's background although it holds no sprite.
  EXPECT_EQ(recorder->clear, Camera::main(engine)->background);
  EXPECT_EQ(recorder->width, 1280);
}

TEST_F(SpriteDraw, MissingSpriteIsLoggedOnceByNameAndDrawnAsAPlaceholderOfItsSize) {
  LogCapture log;
  mainCamera();
  auto& r = sprite("ghost", "fish99_swim_0", {1, 0, 0}, "fish");
  auto& sized = sprite("sized", "no_such_bar", {0, 2, 0});
  // A size set on the renderer also holds for a placeholder, 3 by 0.5 units here, where the other
  // missing name falls back to one unit square.
  sized.size = {3, 0.5f};
  sprite("again", "fish99_swim_0", {-1, 0, 0});
  // Two sprites share one missing name and are drawn in three frames, so a report for each drawing
  // would give six lines instead of one.
  for (int i = 0; i < 3; ++i) {
    step();
    engine.render();
  }
  std::size_t lines = 0;
  for (const auto& l : log.lines())
    if (l.text == "Sprite not found: fish99_swim_0") ++lines;
  EXPECT_EQ(lines, 1u) << "one line per missing name, however often it is drawn";
  EXPECT_TRUE(log.has(LogLevel::Error, "Sprite not found: no_such_bar"));
  // One error for each of the two missing names and nothing else.
  EXPECT_EQ(log.errors().size(), 2u);

  const DrawSprite* d = drawn("fish99_swim_0");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->placeholder);
  EXPECT_TRUE(d->file.empty());
  EXPECT_EQ(d->size, (Vec2{100, 100})) << "unknown size: one unit";
  const DrawSprite* bar = drawn("no_such_bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->placeholder);
  EXPECT_EQ(bar->size, (Vec2{300, 50}));
  EXPECT_TRUE(r.isVisible()) << "missing art still has bounds";

  // Entries can be added while the engine runs: the next render picks this one up with no step and
  // no change to the renderer.
  render->catalog().add("fish99_swim_0", spriteInfo("fish.svg", {2, 1}));
  engine.render();
  EXPECT_FALSE(drawn("fish99_swim_0")->placeholder) << "an added entry replaces the placeholder";
}

class Catalogue : public ::testing::Test {
protected:
  void SetUp() override {
    // The test's name is part of the path, so the tests of this fixture do not share a folder.
    dir = std::filesystem::temp_directory_path() /
          ("reef_catalogue_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string write(const std::string& name, const std::string& text) {
    const auto p = dir / name;
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path is handed out.
    std::ofstream(p) << text;
    return p.string();
  }
  std::filesystem::path dir;
};

TEST_F(Catalogue, ReadsSizesPivotsAndFilesRelativeToItsFolder) {
  // Three kinds of entry: a relative file, which is joined to the catalogue's folder; an absolute
  // one, which stays as it is and has no pivot, so it gets the middle; and one without a file,
  // which is logged and left out while the load as a whole still succeeds.
  const std::string path = write("catalog.json", R"({
    "gun1_idle": {"file": "sprites/guns/gun1_idle.svg", "w": 0.8, "h": 1.2, "px": 0.5, "py": 0.3},
    "coin_0": {"file": "/abs/coin_0.svg", "w": 0.4, "h": 0.4},
    "broken": {"w": 1}
  })");
  LogCapture log;
  SpriteCatalog c;
  ASSERT_TRUE(c.loadJson(path));
  const SpriteInfo* gun = c.find("gun1_idle");
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->file, "sprites/guns/gun1_idle.svg");
  EXPECT_EQ(c.pathOf("gun1_idle"), dir.string() + "/sprites/guns/gun1_idle.svg");
  EXPECT_FLOAT_EQ(gun->size.x, 0.8f);
  EXPECT_FLOAT_EQ(gun->size.y, 1.2f);
  EXPECT_FLOAT_EQ(gun->pivot.y, 0.3f);
  const SpriteInfo* coin = c.find("coin_0");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(c.pathOf("coin_0"), "/abs/coin_0.svg");
  EXPECT_EQ(c.pathOf("broken"), "");
  EXPECT_EQ(coin->pivot, (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(c.find("broken"), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::Error, "broken"));
}

TEST_F(Catalogue, UnreadableOrMalformedFilesAreNamedInTheLog) {
  LogCapture log;
  SpriteCatalog c;
  const std::string missing = (dir / "nope.json").string();
  EXPECT_FALSE(c.loadJson(missing));
  EXPECT_TRUE(log.has(LogLevel::Error, "Cannot read sprite catalogue " + missing));
  // Cut off in the middle of a value, so the file can be read but not parsed, which gives a
  // different message from the missing file above.
  const std::string bad = write("bad.json", "{\"a\": ");
  EXPECT_FALSE(c.loadJson(bad));
  EXPECT_TRUE(log.has(LogLevel::Error, "Malformed sprite catalogue " + bad));
  // Neither failed load may leave entries behind.
  EXPECT_TRUE(c.entries().empty());
}

// Reads the real asset folder, so it fails when a catalogue entry is added without its file or
// with a size of zero. The name in each message tells which entry is at fault.
TEST(CatalogueAssets, TheGamesCatalogueLoadsAndPointsAtExistingFiles) {
  SpriteCatalog c;
  ASSERT_TRUE(c.loadJson(SpriteCatalog::assetDir() + "/catalog.json"));
  ASSERT_FALSE(c.entries().empty());
  for (const auto& [name, info] : c.entries()) {
    EXPECT_TRUE(std::filesystem::exists(c.pathOf(name))) << name << ": " << c.pathOf(name);
    EXPECT_GT(info.size.x, 0) << name;
    EXPECT_GT(info.size.y, 0) << name;
  }
}

}  // namespace
