// Drawing headless through SDL: what lands on which pixel, layers, tints,
// flips, fills, scrolling offsets, text, placeholders and the PNG file.
#include <set>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "tests/engine/sdl/SdlFixture.h"

using namespace sdl_test;

namespace {

// Adds nothing to the fixture, but gives these tests their own suite name and SdlHalves a base.
class SdlRender : public SdlFixture {};

TEST_F(SdlRender, SpritesAndTextMakeAPngOfTheScreenSizeThatIsNotOneColour) {
  sprite("fish", {-0.7f, 0.3f, 0}, {}, "fish").transform().setEulerZ(15);
  sprite("red_square", {0.9f, -0.4f, 0}, {0.5f, 0.5f}).transform().setEulerZ(30);
  auto& label = uiObject("TextGold", {0, 0.55f, 0}).addComponent<UiText>();
  label.text = "200";
  label.fontSize = 0.25f;
  label.color = {1, 1, 1, 1};
  auto pic = shot("frame.png");
  ASSERT_TRUE(pic && pic->ok());
  EXPECT_EQ(pic->width(), 320);
  EXPECT_EQ(pic->height(), 180);
  // Each colour is packed into one int, so the set counts distinct colours. A blank frame would
  // give one.
  std::set<int> colours;
  for (int y = 0; y < 180; y += 2)
    for (int x = 0; x < 320; x += 2) {
      const Rgb c = pic->at(x, y);
      colours.insert(c.r << 16 | c.g << 8 | c.b);
    }
  EXPECT_GT(colours.size(), 20u);

  // The label: white capitals around (160, 35), 25 px tall.
  int white = 0;
  // The box holds 2400 pixels. The tolerance of 40 lets nearly white edge pixels of the letters
  // count too.
  for (int y = 20; y < 50; ++y)
    for (int x = 120; x < 200; ++x) white += near(pic->at(x, y), {255, 255, 255}, 40) ? 1 : 0;
  EXPECT_GT(white, 80) << "the text was drawn";
}

// World (x, y) lands on pixel (160 + 100x, 90 - 100y), as the camera looks at the middle of a
// 320x180 screen.
TEST_F(SdlRender, WorldUpIsScreenUpAndSizesArePixelsPerUnit) {
  // 0.4 units = 40 px, centred at (-1, 0.5) -> pixel (60, 40).
  sprite("red_square", {-1, 0.5f, 0}, {0.4f, 0.4f});
  auto pic = shot();
  ASSERT_TRUE(pic && pic->ok());
  EXPECT_TRUE(near(pic->at(60, 40), kRed)) << pic->at(60, 40);
  // The square covers x 40 to 80 and y 20 to 60, so this point is 2 px inside its corner and the
  // next two are 3 px outside its edges.
  EXPECT_TRUE(near(pic->at(42, 22), kRed)) << "corner inside";
  EXPECT_TRUE(near(pic->at(37, 40), kClearRgb)) << "left of the square";
  EXPECT_TRUE(near(pic->at(60, 63), kClearRgb)) << "below the square";
  // Row 140 is row 40 mirrored about the middle of the screen: 180 - 40.
  EXPECT_TRUE(near(pic->at(60, 140), kClearRgb)) << "not mirrored into the lower half";
}

// Both squares cover the sampled pixel, which lies 10 px above the centre, in the green half of
// `top_bottom`. Red is created first yet must be on top in the first shot, so the layer decides
// and not the order of creation. Swapping the layers of the same objects must then swap the
// result.
TEST_F(SdlRender, LaterLayersCoverEarlierOnes) {
  auto& red = sprite("red_square", {0, 0, 0}, {0.6f, 0.6f}, "fish");
  auto& green = sprite("top_bottom", {0, 0, 0}, {0.6f, 0.6f}, "bg");
  auto pic = shot("a.png");
  ASSERT_TRUE(pic && pic->ok());
  EXPECT_TRUE(near(pic->at(160, 80), kRed));
  red.sortingLayer = "bg";
  green.sortingLayer = "top";
  pic = shot("b.png");
  ASSERT_TRUE(pic && pic->ok());
  EXPECT_TRUE(near(pic->at(160, 80), kGreen)) << pic->at(160, 80);
}

TEST_F(SdlRender, TintMultipliesAndAlphaBlendsOverWhatIsBehind) {
  auto& a = sprite("red_square", {-0.8f, 0, 0}, {0.5f, 0.5f});
  a.color = {0.5f, 1, 1, 1};
  auto& b = sprite("red_square", {0.8f, 0, 0}, {0.5f, 0.5f});
  b.color = {1, 1, 1, 0.5f};
  auto pic = shot();
  ASSERT_TRUE(pic && pic->ok());
  // Half of red's 255 is 127.5, while the tint's full green and blue have nothing to multiply.
  EXPECT_TRUE(near(pic->at(80, 90), {128, 0, 0})) << pic->at(80, 90);
  // Half red over half of the background (51, 102, 153) gives (153, 51, 76).
  EXPECT_TRUE(near(pic->at(240, 90), {(255 + 51) / 2, 102 / 2, 153 / 2})) << pic->at(240, 90);
}

// `offset` is a fraction of the picture's width; `left` and `right` are the colours expected 10 px
// inside each side of the quad.
struct HalvesCase {
  const char* label;
  bool flipX;
  float offset;
  Rgb left, right;
};

void PrintTo(const HalvesCase& c, std::ostream* os) { *os << c.label; }

// The parameter comes through WithParamInterface because SdlRender already derives from the test
// base class, and TestWithParam would bring in a second one.
class SdlHalves : public SdlRender, public ::testing::WithParamInterface<HalvesCase> {};

TEST_P(SdlHalves, FlipsAndTextureOffsetsMoveThePicture) {
  // Left half red, right half blue; 100x100 px in the middle of the screen.
  auto& r = sprite("halves", {0, 0, 0});
  r.flipX = GetParam().flipX;
  r.textureOffset = {GetParam().offset, 0};
  auto pic = shot();
  ASSERT_TRUE(pic && pic->ok());
  EXPECT_TRUE(near(pic->at(120, 90), GetParam().left)) << pic->at(120, 90);
  EXPECT_TRUE(near(pic->at(200, 90), GetParam().right)) << pic->at(200, 90);
  // The quad covers x 110 to 210, so this is 10 px to its left.
  EXPECT_TRUE(near(pic->at(100, 90), kClearRgb)) << "nothing drawn outside the quad";
}

// The left sample sits at 0.1 of the width. An offset of 0.5 reads the picture at 0.6, which is
// blue; -0.5 gives -0.4, which wraps to the same 0.6; 2.0 gives 2.1, which wraps back to 0.1, red.
INSTANTIATE_TEST_SUITE_P(Table, SdlHalves,
                         ::testing::Values(HalvesCase{"Plain", false, 0, kRed, kBlue},
                                           HalvesCase{"Flipped", true, 0, kBlue, kRed},
                                           HalvesCase{"HalfOffsetWraps", false, 0.5f, kBlue, kRed},
                                           HalvesCase{"WholeOffsetIsNoOffset", false, 2.0f, kRed, kBlue},
                                           HalvesCase{"NegativeOffsetWraps", false, -0.5f, kBlue, kRed}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SdlRender, QuarterOffsetSplitsThePictureAcrossTheQuad) {
  sprite("halves", {0, 0, 0});
  // Replaces the catalog entry before the first frame, so the sprite is drawn 200x100 px instead
  // of 100x100.
  render->catalog().add("halves", info(dataFile("halves.svg"), {2, 1}));
  engine.find("halves")->getComponent<SpriteRenderer>()->textureOffset = {0.25f, 0};
  auto pic = shot();
  ASSERT_TRUE(pic && pic->ok());
  // 200 px wide from x 60: red 0.25..0.5, blue 0.5..1, red 0..0.25 again.
  EXPECT_TRUE(near(pic->at(80, 90), kRed)) << pic->at(80, 90);
  // Pixel 160 is halfway across, so it reads the picture at 0.5 + 0.25 = 0.75. The one at 240
  // reads 0.9 + 0.25 = 1.15, which wraps to 0.15.
  EXPECT_TRUE(near(pic->at(160, 90), kBlue)) << pic->at(160, 90);
  EXPECT_TRUE(near(pic->at(240, 90), kRed)) << pic->at(240, 90);
}

// The images are 100 px wide and high, centred on (80, 90) and (240, 90). Half a fill leaves x 30
// to 80 of the first and y 90 to 140 of the second, and each pair of samples lies on either side
// of the cut.
TEST_F(SdlRender, FilledImagesShowOnlyTheirLeftOrBottomPart) {
  auto& h = uiObject("h", {-0.8f, 0, 0}).addComponent<UiImage>();
  h.sprite = "halves";
  h.filled = true;
  h.setFillAmount(0.5f);
  auto& v = uiObject("v", {0.8f, 0, 0}).addComponent<UiImage>();
  v.sprite = "top_bottom";
  v.filled = true;
  v.fillMethod = FillMethod::Vertical;
  v.setFillAmount(0.5f);
  auto pic = shot();
  ASSERT_TRUE(pic && pic->ok());
  EXPECT_TRUE(near(pic->at(60, 90), kRed));
  EXPECT_TRUE(near(pic->at(100, 90), kClearRgb)) << "the right half is cut";
  EXPECT_TRUE(near(pic->at(240, 115), kYellow)) << "the bottom half stays";
  EXPECT_TRUE(near(pic->at(240, 65), kClearRgb)) << "the top half is cut";
}

TEST_F(SdlRender, UnreadableSvgIsLoggedOnceByFileAndDrawnAsACheckerOfItsSize) {
  LogCapture log;
  sprite("broken", {0, 0, 0}, {0.8f, 0.8f});
  // The entry is added by hand, as it has to point at a file that does not exist.
  render->catalog().add("gone", info(dataFile("no_such_file.svg"), {1, 1}));
  sprite("gone", {-1.2f, 0, 0}, {0.4f, 0.4f});
  // Two frames are drawn so that an error logged on each frame would show up as more than two
  // lines.
  shot("one.png");
  auto pic = shot("two.png");
  ASSERT_TRUE(pic && pic->ok());
  const std::vector<std::string> errors = log.errors();
  ASSERT_EQ(errors.size(), 2u);
  std::size_t broken = 0, gone = 0;
  for (const auto& e : errors) {
    // Only the start is compared, since the reason follows the file name; the message for a
    // missing file is compared whole.
    if (e.find("Cannot load sprite file " + dataFile("broken.svg")) == 0) ++broken;
    if (e == "Cannot read sprite file " + dataFile("no_such_file.svg")) ++gone;
  }
  EXPECT_EQ(broken, 1u);
  EXPECT_EQ(gone, 1u);
  // The 80x80 checker of the broken file: only magenta and black inside.
  int magenta = 0, black = 0, other = 0;
  // The checker covers x 120 to 200 and y 50 to 130. Steps of 3 px from just inside the edge give
  // 26 x 26 = 676 samples.
  for (int y = 52; y < 128; y += 3)
    for (int x = 122; x < 198; x += 3) {
      const Rgb c = pic->at(x, y);
      if (near(c, kMagenta, 40)) ++magenta;
      else if (near(c, kBlack, 40)) ++black;
      else ++other;
    }
  EXPECT_GT(magenta, 100);
  EXPECT_GT(black, 100);
  EXPECT_LT(other, 80) << "only the blurred borders between cells";
  EXPECT_TRUE(near(pic->at(160, 45), kClearRgb)) << "no bigger than the drawn size";
  EXPECT_FALSE(near(pic->at(40, 90), kClearRgb)) << "the missing file is drawn as well";
}

TEST_F(SdlRender, ParticleDiscsAndSolidImagesAreDrawnInTheirColour) {
  GameObject& fx = engine.createObject("fx");
  fx.transform().setPosition({-1, 0, 0});
  auto& ps = fx.addComponent<ParticleSystem>();
  // Without a sprite name the particle is drawn as a plain disc, here 30 px across.
  ps.sprite.clear();
  ps.burst = 1;
  ps.size = 0.3f;
  // With no speed the particle stays at its emitter, pixel (60, 90).
  ps.speedMin = ps.speedMax = 0;
  ps.color = {0, 1, 0, 1};
  auto& wipe = uiObject("wipe", {1, 0, 0}).addComponent<UiImage>();
  wipe.size = {0.4f, 0.4f};
  wipe.color = {1, 1, 0, 1};
  // A step of no length lets the burst appear before the picture is taken.
  engine.step(0);
  auto pic = shot();
  ASSERT_TRUE(pic && pic->ok());
  EXPECT_TRUE(near(pic->at(60, 90), kGreen)) << pic->at(60, 90);
  // 20 px below the centre, so beyond the radius.
  EXPECT_TRUE(near(pic->at(60, 110), kClearRgb)) << "a disc of 15 px radius";
  EXPECT_TRUE(near(pic->at(260, 90), kYellow)) << pic->at(260, 90);
}

TEST_F(SdlRender, TheOffScreenTargetFollowsTheEnginesScreenSize) {
  sprite("red_square", {0, 0, 0}, {0.2f, 0.2f});
  ASSERT_TRUE(shot("a.png"));
  // Only the engine's size changes, not the host's. The next frame must remake the target, and the
  // centre moves from (160, 90) to (100, 60).
  engine.screen().width = 200;
  engine.screen().height = 120;
  auto pic = shot("b.png");
  ASSERT_TRUE(pic && pic->ok());
  EXPECT_EQ(pic->width(), 200);
  EXPECT_EQ(pic->height(), 120);
  EXPECT_TRUE(near(pic->at(100, 60), kRed)) << "textures are made again for the new target";
}

TEST_F(SdlRender, ScreenshotToAnUnwritablePathFailsWithALogLine) {
  LogCapture log;
  // A frame is drawn first, so that the missing directory is what makes the screenshot fail.
  engine.render();
  const std::string path = (dir / "no_such_dir" / "x.png").string();
  EXPECT_FALSE(render->backend()->saveScreenshot(path));
  EXPECT_TRUE(log.contains(LogLevel::Error, "Cannot write screenshot " + path));
}

TEST_F(SdlRender, SpritesAreRasterisedOncePerSizeAndScaleTweensMakeFewTextures) {
  auto* backend = dynamic_cast<SdlRenderBackend*>(render->backend());
  ASSERT_NE(backend, nullptr);
  auto& r = sprite("fish", {0, 0, 0});
  for (int i = 0; i < 5; ++i) engine.render();
  EXPECT_EQ(backend->textures().textureCount(), 1u);
  for (int i = 0; i <= 60; ++i) {
    // The scale runs from 0.35 to 1, about one and a half octaves. In quarter-octave steps that is
    // some seven sizes for 61 frames, hence the bounds of 4 and 8 below.
    const float k = 0.35f + 0.65f * static_cast<float>(i) / 60.0f;
    r.transform().setLocalScale({k, k, 1});
    engine.render();
  }
  EXPECT_LE(backend->textures().textureCount(), 8u);
  EXPECT_GE(backend->textures().textureCount(), 4u);
  render->onSceneUnloaded(engine);
  // Unused textures are gone only after a frame has shown what is still needed: the fish at its
  // last scale, 1.
  engine.render();
  EXPECT_EQ(backend->textures().textureCount(), 1u) << "after a scene change only what is drawn stays";
}

// `size` is the drawn size in pixels and `raster` the size hinted for the whole picture, zero for
// no hint; `w` and `h` are the expected result.
struct RasterCase {
  const char* label;
  Vec2 size, raster;
  Rect uv;
  int w, h;
};

void PrintTo(const RasterCase& c, std::ostream* os) { *os << c.label; }

class RasterSize : public ::testing::TestWithParam<RasterCase> {};

TEST_P(RasterSize, DrawnSizeRoundedToQuarterOctavesUnlessCloseToTheRasterSize) {
  DrawSprite d;
  d.size = GetParam().size;
  d.rasterSize = GetParam().raster;
  d.uv = GetParam().uv;
  int w = 0, h = 0;
  SdlRenderBackend::rasterSizeFor(d, w, h);
  EXPECT_EQ(w, GetParam().w);
  EXPECT_EQ(h, GetParam().h);
}

// Drawn at 1.5 times the hint, the scale goes up to the next quarter octave, 2^0.75 = 1.68, so
// 120x60 becomes 202x101. At 1.025 times, the hinted size is kept. A half fill of 60 px still
// needs the whole 120 px picture. Without a hint the drawn size is just rounded, and a side over
// 4096 is cut to that without changing the other.
INSTANTIATE_TEST_SUITE_P(
    Table, RasterSize,
    ::testing::Values(RasterCase{"AtScaleOne", {120, 60}, {120, 60}, {0, 0, 1, 1}, 120, 60},
                      RasterCase{"SlightlyScaled", {123, 61.5f}, {120, 60}, {0, 0, 1, 1}, 120, 60},
                      RasterCase{"Doubled", {240, 120}, {120, 60}, {0, 0, 1, 1}, 240, 120},
                      RasterCase{"OneAndAHalfRoundsUp", {180, 90}, {120, 60}, {0, 0, 1, 1}, 202, 101},
                      RasterCase{"HalfSize", {60, 30}, {120, 60}, {0, 0, 1, 1}, 60, 30},
                      RasterCase{"FillUsesTheWholeImage", {60, 60}, {120, 60}, {0, 0, 0.5f, 1}, 120, 60},
                      RasterCase{"NoRasterHint", {33.2f, 10}, {0, 0}, {0, 0, 1, 1}, 33, 10},
                      RasterCase{"Huge", {20000, 100}, {20000, 100}, {0, 0, 1, 1}, 4096, 100}),
    [](const auto& info) { return std::string(info.param.label); });

// The host is destroyed at the end of the inner block, and then a whole frame and a screenshot are
// made through the backend alone.
TEST(SdlBackendLifetime, TheBackendKeepsSdlUpAfterTheHostIsGone) {
  std::unique_ptr<RenderBackend> backend;
  {
    SdlHost host;
    HostOptions o;
    o.headless = true;
    o.width = 64;
    o.height = 64;
    ASSERT_TRUE(host.init(o));
    backend = host.makeRenderBackend();
  }
  backend->beginFrame(64, 64, {1, 0, 0, 1});
  // With no sprite file and no tint set this is a solid white quad, covering 27 to 37 both ways;
  // pixel (5, 5) therefore shows the red clear colour.
  DrawSprite d;
  d.center = {32, 32};
  d.size = {10, 10};
  backend->drawSprite(d);
  backend->endFrame();
  const std::string path = (std::filesystem::temp_directory_path() / "reef_sdl_lifetime.png").string();
  ASSERT_TRUE(backend->saveScreenshot(path));
  Picture pic(path);
  ASSERT_TRUE(pic.ok());
  EXPECT_TRUE(near(pic.at(5, 5), kRed));
  EXPECT_TRUE(near(pic.at(32, 32), {255, 255, 255})) << "a solid white quad";
  std::filesystem::remove(path);
}

}  // namespace
