// Atlas pages and batched drawing: pictures keep their pixels on a page with
// their edges repeated around them, pages come and go with their pictures,
// runs of quads on one page become one draw call, and what a batched frame
// shows is what the same frame drawn copy by copy shows (order, tints, flips,
// offsets, fills, text). Batching is forced on here: headless drawing uses
// the software renderer, which does not batch by itself.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/sdl/SdlAtlas.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "tests/engine/sdl/SdlFixture.h"

using namespace sdl_test;

namespace {

// A software renderer on a surface, and pictures with a different value in every pixel.
class AtlasTest : public ::testing::Test {
protected:
  void SetUp() override {
    target = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
  }
  void TearDown() override {
    for (SDL_Surface* s : pictures) SDL_FreeSurface(s);
    atlas.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
  }
  SDL_Surface* picture(int w, int h, std::uint32_t seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        pixel(s, x, y) = 0xFF000000u | (seed << 16) | static_cast<std::uint32_t>(y << 8 | x);
    pictures.push_back(s);
    return s;
  }
  static std::uint32_t& pixel(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch)[x];
  }
  // A page as the renderer holds it: copied 1:1 onto the target and read back as ARGB.
  std::uint32_t pageAt(SDL_Texture* page, int x, int y) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, page, nullptr, nullptr);
    SDL_RenderFlush(renderer);
    SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
    return pixel(target, x, y);
  }
  static std::uint32_t argbOf(SDL_Surface* s, int x, int y) {
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel(s, x, y), s->format, &r, &g, &b, &a);
    return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
           static_cast<std::uint32_t>(g) << 8 | b;
  }

  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlAtlas> atlas = std::make_unique<SdlAtlas>(128, 2, 64);
  std::vector<SDL_Surface*> pictures;
};

TEST_F(AtlasTest, PackedPicturesKeepTheirPixelsWithTheirEdgesRepeatedAroundThem) {
  atlas->setEnabled(true);
  struct Placed {
    SDL_Surface* s;
    SdlAtlas::Slot slot;
  };
  std::vector<Placed> placed;
  for (auto [w, h] : {std::pair{20, 10}, {7, 30}, {40, 40}, {1, 1}, {60, 5}}) {
    Placed p{picture(w, h, static_cast<std::uint32_t>(placed.size() + 1)), {}};
    ASSERT_TRUE(atlas->place(renderer, p.s, p.slot)) << w << "x" << h;
    EXPECT_EQ(p.slot.w, w);
    EXPECT_EQ(p.slot.h, h);
    placed.push_back(p);
  }
  ASSERT_EQ(atlas->pageCount(), 1u) << "these fit on one 128-pixel page";
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const SdlAtlas::Slot& a = placed[i].slot;
    EXPECT_EQ(a.page, placed[0].slot.page);
    EXPECT_GE(a.x, 1);
    EXPECT_GE(a.y, 1);
    EXPECT_LE(a.x + a.w + 1, 128);
    EXPECT_LE(a.y + a.h + 1, 128);
    for (std::size_t j = 0; j < i; ++j) {
      // With their one-pixel borders, no two overlap.
      const SdlAtlas::Slot& b = placed[j].slot;
      const bool apart = a.x + a.w + 1 <= b.x - 1 || b.x + b.w + 1 <= a.x - 1 || a.y + a.h + 1 <= b.y - 1 ||
                         b.y + b.h + 1 <= a.y - 1;
      EXPECT_TRUE(apart) << "pictures " << i << " and " << j << " overlap";
    }
  }
  SDL_Texture* page = placed[0].slot.page;
  for (const Placed& p : placed) {
    const SdlAtlas::Slot& s = p.slot;
    // Every pixel of the picture, and each border pixel repeats the nearest edge pixel.
    for (int y = -1; y <= s.h; ++y)
      for (int x = -1; x <= s.w; ++x) {
        const int sx = std::clamp(x, 0, s.w - 1), sy = std::clamp(y, 0, s.h - 1);
        ASSERT_EQ(pageAt(page, s.x + x, s.y + y), argbOf(p.s, sx, sy))
            << "picture " << s.w << "x" << s.h << " at (" << x << "," << y << ")";
      }
  }
}

TEST_F(AtlasTest, PagesFillUpToTheLimitAndGoWithTheirLastPicture) {
  // 30x30 pictures take 32x32 with their borders: sixteen to a 128-pixel page.
  atlas->setEnabled(true);
  std::vector<SdlAtlas::Slot> slots;
  for (int i = 0; i < 40; ++i) {
    SdlAtlas::Slot s;
    if (!atlas->place(renderer, picture(30, 30, 1), s)) break;
    slots.push_back(s);
  }
  EXPECT_EQ(slots.size(), 32u) << "two pages of sixteen, then the limit";
  EXPECT_EQ(atlas->pageCount(), 2u);
  EXPECT_EQ(atlas->pageBytes(), 2u * 128 * 128 * 4);
  for (const SdlAtlas::Slot& s : slots)
    if (s.pageIndex == 0) atlas->release(s);
  EXPECT_EQ(atlas->pageCount(), 2u) << "a page goes at collect(), not while a batch may still use it";
  atlas->collect();
  EXPECT_EQ(atlas->pageCount(), 1u);
  SdlAtlas::Slot again;
  EXPECT_TRUE(atlas->place(renderer, picture(30, 30, 2), again)) << "room for a new page again";
  EXPECT_EQ(atlas->pageCount(), 2u);
  atlas->release(slots.back());
  atlas->collect();
  EXPECT_EQ(atlas->pageCount(), 2u) << "a page with pictures left stays";
}

TEST_F(AtlasTest, LargePicturesAndADisabledAtlasAreNotPacked) {
  SdlAtlas::Slot s;
  EXPECT_FALSE(atlas->place(renderer, picture(10, 10, 1), s)) << "off by default";
  atlas->setEnabled(true);
  EXPECT_FALSE(atlas->place(renderer, picture(65, 10, 1), s)) << "wider than the largest packed side";
  EXPECT_FALSE(atlas->place(renderer, picture(10, 65, 1), s));
  EXPECT_TRUE(atlas->place(renderer, picture(64, 64, 1), s));
  EXPECT_EQ(atlas->pageCount(), 1u);
}

// The SDL fixture with batching forced on (or left off, the software renderer's default).
class SdlBatched : public SdlFixture, public ::testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    SdlFixture::SetUp();
    backend = dynamic_cast<SdlRenderBackend*>(render->backend());
    ASSERT_NE(backend, nullptr);
    if (GetParam()) backend->forceBatching(true);
    ASSERT_EQ(backend->batching(), GetParam());
  }
  SdlRenderBackend* backend = nullptr;
};

TEST_P(SdlBatched, RunsOfQuadsOnOnePageAreOneDrawCallInTheirOrder) {
  // Thirty small sprites of three pictures, interleaved, and two outlined texts.
  for (int i = 0; i < 30; ++i) {
    const char* name = i % 3 == 0 ? "red_square" : i % 3 == 1 ? "halves" : "top_bottom";
    sprite(name, {-1.4f + 0.1f * static_cast<float>(i), 0.5f, 0}, {0.2f, 0.2f});
  }
  for (const char* t : {"12", "34"}) {
    auto& label = uiObject(std::string("T") + t, {0, -0.5f, 0}).addComponent<UiText>();
    label.text = t;
    label.fontSize = 0.2f;
    label.outline = {0, 0, 0, 1};
  }
  engine.render();
  // Copy by copy: each sprite, and each text with its outline.
  const int quads = 30 + 4;
  EXPECT_EQ(backend->lastFrameDrawCalls(), GetParam() ? 1 : quads);

  // A picture too large for a page, drawn between them, splits the run in three.
  sprite("red_square", {0, 0, 0}, {2.8f, 2.8f}, "Default");
  engine.render();
  EXPECT_EQ(backend->lastFrameDrawCalls(), GetParam() ? 3 : quads + 1);
  if (GetParam()) {
    EXPECT_GE(backend->atlas().pageCount(), 1u);
  } else {
    EXPECT_EQ(backend->atlas().pageCount(), 0u) << "nothing packed for copies";
  }
}

TEST_P(SdlBatched, LaterQuadsCoverEarlierOnesAcrossBatches) {
  // Red under a large (own texture) green under a small red: order kept across textures.
  sprite("red_square", {0, 0, 0}, {0.6f, 0.6f}, "bg");
  sprite("top_bottom", {0, 0, 0}, {2.8f, 2.8f}, "fish");
  sprite("red_square", {1.0f, 0, 0}, {0.3f, 0.3f}, "top");
  auto pic = shot();
  ASSERT_TRUE(pic && pic->ok());
  EXPECT_TRUE(near(pic->at(160, 70), kGreen)) << pic->at(160, 70);
  EXPECT_TRUE(near(pic->at(260, 90), kRed)) << pic->at(260, 90);
}

TEST_P(SdlBatched, TintsFlipsOffsetsFillsAndTextLookTheSame) {
  auto& tinted = sprite("red_square", {-1.3f, 0.6f, 0}, {0.4f, 0.4f});
  tinted.color = {0.5f, 1, 1, 1};
  auto& faded = sprite("red_square", {-0.6f, 0.6f, 0}, {0.4f, 0.4f});
  faded.color = {1, 1, 1, 0.5f};
  auto& flipped = sprite("halves", {0.5f, 0.5f, 0}, {0.8f, 0.8f});
  flipped.flipX = true;
  auto& offset = sprite("halves", {0.5f, -0.4f, 0}, {0.8f, 0.8f});
  offset.textureOffset = {0.5f, 0};
  auto& fill = uiObject("fill", {-1.0f, -0.4f, 0}).addComponent<UiImage>();
  fill.sprite = "halves";
  fill.filled = true;
  fill.setFillAmount(0.5f);
  auto& label = uiObject("TextGold", {1.3f, 0.65f, 0}).addComponent<UiText>();
  label.text = "8";
  label.fontSize = 0.3f;
  label.color = {1, 1, 0, 1};
  label.outline = {0, 0, 0, 1};
  auto turned = &sprite("halves", {1.3f, -0.5f, 0}, {0.5f, 0.5f});
  turned->gameObject().transform().setEulerZ(90);  // red on the left turns to the bottom
  auto pic = shot();
  ASSERT_TRUE(pic && pic->ok());
  struct Probe {
    const char* what;
    int x, y;
    Rgb want;
  };
  for (const Probe& p : {Probe{"tinted", 30, 30, {128, 0, 0}},
                         Probe{"half transparent", 100, 30, {(255 + 51) / 2, 102 / 2, 153 / 2}},
                         Probe{"flipped, left", 190, 40, kBlue},
                         Probe{"flipped, right", 230, 40, kRed},
                         Probe{"offset, left", 190, 130, kBlue},
                         Probe{"offset, right", 230, 130, kRed},
                         Probe{"fill, left part", 40, 130, kRed},
                         Probe{"fill, right part cut", 80, 130, kClearRgb},
                         Probe{"turned, bottom", 290, 150, kRed},
                         Probe{"turned, top", 290, 125, kBlue}})
    EXPECT_TRUE(near(pic->at(p.x, p.y), p.want)) << p.what << ": " << pic->at(p.x, p.y);
  // The label: yellow capitals with a dark outline around (290, 25).
  int yellow = 0, dark = 0;
  for (int y = 5; y < 45; ++y)
    for (int x = 270; x < 310; ++x) {
      yellow += near(pic->at(x, y), kYellow, 40) ? 1 : 0;
      dark += near(pic->at(x, y), kBlack, 40) ? 1 : 0;
    }
  EXPECT_GT(yellow, 30);
  EXPECT_GT(dark, 30);
}

TEST_P(SdlBatched, OpaquePicturesTurnedOrFadedStillLetWhatIsBehindShow) {
  // Opaque squares over green-and-yellow ones: half faded it blends with them, turned its
  // corners leave them showing.
  sprite("top_bottom", {-0.8f, 0, 0}, {1.4f, 1.6f}, "bg");
  sprite("top_bottom", {0.8f, 0, 0}, {1.4f, 1.6f}, "bg");
  sprite("red_square", {-0.8f, 0.2f, 0}, {2.6f, 2.6f}).color = {1, 1, 1, 0.5f};
  sprite("red_square", {0.8f, 0.2f, 0}, {1.2f, 1.2f}).transform().setEulerZ(45);
  auto pic = shot();
  ASSERT_TRUE(pic && pic->ok());
  EXPECT_TRUE(near(pic->at(80, 40), {(255 + 0) / 2, 255 / 2, 0}, 16)) << "faded red over green: " << pic->at(80, 40);
  EXPECT_TRUE(near(pic->at(240, 70), kRed)) << "inside the turned square: " << pic->at(240, 70);
  // Inside the square's unturned outline but outside the turned one: the yellow below shows.
  EXPECT_TRUE(near(pic->at(290, 120), kYellow)) << "beside the turned square's edge: " << pic->at(290, 120);
}

TEST(SdlPixelForPixel, OnlyAnUnturnedPictureAtItsOwnSizeOnWholePixels) {
  struct Case {
    SDL_Rect src;
    SDL_FRect dst;
    double angle;
    bool exact;
  } const cases[] = {
      {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, 0, true},           // a backdrop filling the screen
      {{0, 0, 2000, 1080}, {-40, 0, 2000, 1080}, 0, true},         // wider, centred on whole pixels
      {{0, 0, 1920, 1080}, {0.0001f, 0, 1920, 1080}, 0, true},     // float noise
      {{0, 0, 1921, 1080}, {-0.5f, 0, 1921, 1080}, 0, false},      // centred on half pixels
      {{0, 0, 1920, 1080}, {0, 0, 1921, 1080}, 0, false},          // stretched by a pixel
      {{0, 0, 960, 540}, {0, 0, 1920, 1080}, 0, false},            // scaled up
      {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, 0.01, false},       // turned
      {{10, 20, 100, 50}, {300, 200, 100, 50}, 0, true},           // part of a picture, one for one
  };
  for (const Case& c : cases)
    EXPECT_EQ(SdlRenderBackend::pixelForPixel(c.src, c.dst, c.angle), c.exact)
        << c.src.w << "x" << c.src.h << " into " << c.dst.x << "," << c.dst.y << " " << c.dst.w << "x" << c.dst.h
        << " turned " << c.angle;
}

INSTANTIATE_TEST_SUITE_P(BatchedOrNot, SdlBatched, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Batched") : std::string("Copies"); });

}  // namespace
