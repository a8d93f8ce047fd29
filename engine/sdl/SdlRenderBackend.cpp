/*
 * Turns sprite, text and disc calls into SDL renderer copies. Headless, each call is drawn at
 * once. In a window, calls are recorded between beginFrame and endFrame, which compares them with
 * the last drawn frame and replays them only if something changed or a redraw was asked for. Both
 * routes end in the same Now methods, which fetch a texture, tint it and copy it. Textures belong
 * to the renderer, so they are released before the headless target is replaced.
 */
#include "engine/sdl/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdl/SdlContext.h"

namespace eng {
namespace {
constexpr int kMaxRaster = 4096;
constexpr int kDiscSize = 64;

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); }

// The modulation stays on the texture, and textures are shared between draws, so it is set again
// before each copy.
void tint(SDL_Texture* t, Color c) {
  SDL_SetTextureColorMod(t, byte(c.r), byte(c.g), byte(c.b));
  SDL_SetTextureAlphaMod(t, byte(c.a));
}

// A texture made from 32-bit pixels we compute ourselves.
SDL_Texture* makeTexture(SDL_Renderer* r, int w, int h, const std::vector<Uint32>& argb, bool smooth) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  // Copied row by row because the surface's pitch may be wider than w pixels.
  for (int y = 0; y < h; ++y)
    std::copy_n(argb.begin() + y * w, w, reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch));
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
  return t;
}

// Splits [a, b) of a wrapping texture coordinate at whole numbers: each piece
// is (texture from, texture to, share of the destination from, to).
struct Piece {
  float t0, t1, d0, d1;
};
// For 0.25 to 1.25 this gives two pieces: texture 0.25 to 1 over the first 0.75 of the
// destination, then texture 0 to 0.25 over the rest. An empty or reversed span gives none.
std::vector<Piece> wrapPieces(float a, float b) {
  std::vector<Piece> out;
  const float span = b - a;
  if (span <= 0) return out;
  float x = a;
  while (x < b - 1e-6f) {
    // The small bias puts a coordinate that rounding left just under a whole number into the next
    // cell, avoiding a sliver piece.
    const float cell = std::floor(x + 1e-6f);
    const float end = std::min(b, cell + 1);
    out.push_back({x - cell, end - cell, (x - a) / span, (end - a) / span});
    x = end;
  }
  return out;
}
}  // namespace

SdlRenderBackend::SdlRenderBackend(std::shared_ptr<SdlContext> context) : m_ctx(std::move(context)) {}

SdlRenderBackend::~SdlRenderBackend() { releaseTextures(); }

// Nulling the pointers lets the built-in textures be rebuilt on their next use, with whatever
// renderer is current then.
void SdlRenderBackend::releaseTextures() {
  m_textures.clear();
  m_text.clear();
  for (SDL_Texture** t : {&m_solid, &m_checker, &m_disc}) {
    if (*t) SDL_DestroyTexture(*t);
    *t = nullptr;
  }
}

SDL_Texture* SdlRenderBackend::solidTexture() {
  // White, so that the tint alone decides the colour.
  if (!m_solid) m_solid = makeTexture(m_ctx->renderer(), 4, 4, std::vector<Uint32>(16, 0xFFFFFFFFu), false);
  return m_solid;
}

SDL_Texture* SdlRenderBackend::checkerTexture() {
  if (!m_checker) {
    std::vector<Uint32> px(64);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) px[static_cast<std::size_t>(y * 8 + x)] = ((x + y) % 2) ? 0xFF000000u : 0xFFFF00FFu;
    m_checker = makeTexture(m_ctx->renderer(), 8, 8, px, false);
  }
  return m_checker;
}

SDL_Texture* SdlRenderBackend::discTexture() {
  if (!m_disc) {
    std::vector<Uint32> px(kDiscSize * kDiscSize);
    const float c = kDiscSize * 0.5f;
    for (int y = 0; y < kDiscSize; ++y)
      for (int x = 0; x < kDiscSize; ++x) {
        const float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
        // With c at 32, a pixel centre 31 or less from the middle is opaque, one at 31.5 gets half
        // alpha, and one at 32 or beyond is clear.
        const float a = clamp01(c - d);  // one pixel of soft edge
        // Clear pixels stay white too, so linear scaling does not darken the rim.
        px[static_cast<std::size_t>(y * kDiscSize + x)] = (static_cast<Uint32>(byte(a)) << 24) | 0x00FFFFFFu;
      }
    m_disc = makeTexture(m_ctx->renderer(), kDiscSize, kDiscSize, px, true);
  }
  return m_disc;
}

bool SdlRenderBackend::keepsFrames() const { return !m_ctx->headless(); }

void SdlRenderBackend::beginFrame(int width, int height, Color clear) {
  // Only recorded here; the renderer is not touched until endFrame knows whether the frame
  // differs.
  if (keepsFrames()) {
    m_frame.width = width;
    m_frame.height = height;
    m_frame.clear = clear;
    m_frame.calls.clear();
    return;
  }
  if (m_ctx->headless() && m_ctx->target() && (m_ctx->target()->w != width || m_ctx->target()->h != height)) {
    // A new surface needs a new software renderer: its textures go with the old one.
    releaseTextures();
    m_ctx->resizeTarget(width, height);
  }
  clearTarget(clear);
}

void SdlRenderBackend::clearTarget(Color clear) {
  SDL_Renderer* r = m_ctx->renderer();
  if (!r) return;
  m_textures.nextFrame();
  SDL_SetRenderDrawColor(r, byte(clear.r), byte(clear.g), byte(clear.b), 255);
  SDL_RenderClear(r);
}

// Replays the calls in recorded order, so later ones cover earlier ones.
void SdlRenderBackend::draw(const Frame& f) {
  clearTarget(f.clear);
  for (const Call& c : f.calls) {
    if (const auto* s = std::get_if<DrawSprite>(&c)) drawSpriteNow(*s);
    else if (const auto* t = std::get_if<DrawText>(&c)) drawTextNow(*t);
    else drawDiscNow(std::get<DrawDisc>(c));
  }
}

void SdlRenderBackend::rasterSizeFor(const DrawSprite& d, int& w, int& h) {
  // The lower bound keeps an empty uv range from dividing by zero.
  const float uw = std::max(1e-3f, d.uv.maxX - d.uv.minX), uh = std::max(1e-3f, d.uv.maxY - d.uv.minY);
  // The whole image's drawn size, even when only a part of it shows (fills).
  const float fullW = d.size.x / uw, fullH = d.size.y / uh;
  float bw = std::round(d.rasterSize.x), bh = std::round(d.rasterSize.y);
  // Without a usable raster size the drawn size becomes the base, so the scale below comes out
  // near 1.
  if (bw < 1 || bh < 1) {
    bw = std::max(1.0f, std::round(fullW));
    bh = std::max(1.0f, std::round(fullH));
  }
  // The axis that needs more pixels decides, so neither is rasterised too small before the clamp.
  const float k = std::max(fullW / bw, fullH / bh);
  if (k > 0.96f && k < 1.04f) {
    w = static_cast<int>(bw);
    h = static_cast<int>(bh);
  } else {
    // Quarter-octave steps: a tween through many sizes makes a handful of textures.
    const float kq = std::exp2(std::ceil(std::log2(std::max(k, 1e-3f)) * 4.0f) / 4.0f);
    w = static_cast<int>(std::ceil(bw * kq));
    h = static_cast<int>(std::ceil(bh * kq));
  }
  w = std::clamp(w, 1, kMaxRaster);
  h = std::clamp(h, 1, kMaxRaster);
}

void SdlRenderBackend::drawSprite(const DrawSprite& d) {
  if (keepsFrames()) m_frame.calls.emplace_back(d);
  else drawSpriteNow(d);
}

void SdlRenderBackend::drawText(const DrawText& d) {
  if (keepsFrames()) m_frame.calls.emplace_back(d);
  else drawTextNow(d);
}

void SdlRenderBackend::drawDisc(const DrawDisc& d) {
  if (keepsFrames()) m_frame.calls.emplace_back(d);
  else drawDiscNow(d);
}

// A sprite without a file is a plain tinted rectangle; a file that yields no texture falls through
// to the checkerboard.
void SdlRenderBackend::drawSpriteNow(const DrawSprite& d) {
  SDL_Renderer* r = m_ctx->renderer();
  if (!r || d.size.x <= 0 || d.size.y <= 0) return;
  SDL_Texture* tex = nullptr;
  bool placeholder = d.placeholder;
  if (!placeholder && d.file.empty()) {
    tex = solidTexture();
    if (tex) tint(tex, d.tint);
  } else if (!placeholder) {
    int w = 0, h = 0;
    rasterSizeFor(d, w, h);
    tex = m_textures.get(r, d.file, w, h);
    if (tex) tint(tex, d.tint);
    else placeholder = true;
  }
  if (placeholder) {
    // Missing art must stand out: full colour, whatever the tint.
    tex = checkerTexture();
    if (!tex) return;
    tint(tex, {1, 1, 1, 1});
    // The copy resets uv and offset so that the whole checkerboard shows once, whatever part of
    // the art was wanted.
    DrawSprite p = d;
    p.uv = {0, 0, 1, 1};
    p.uvOffset = {0, 0};
    copy(tex, p);
    return;
  }
  if (tex) copy(tex, d);
}

// Draws the quad as one copy per pair of horizontal and vertical pieces, since SDL_RenderCopyExF
// does not wrap a source rectangle past the texture's edge.
void SdlRenderBackend::copy(SDL_Texture* tex, const DrawSprite& d) {
  SDL_Renderer* r = m_ctx->renderer();
  int tw = 0, th = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  const double angle = -d.angle;  // SDL turns clockwise on the screen
  const int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
  // Only the fraction matters in a wrapping texture: 2.25 becomes 0.25 and -0.25 becomes 0.75.
  const float ox = d.uvOffset.x - std::floor(d.uvOffset.x);
  const float oy = d.uvOffset.y - std::floor(d.uvOffset.y);
  // A positive offset slides the picture left (x) and down (y); the texture wraps.
  const auto xs = wrapPieces(d.uv.minX + ox, d.uv.maxX + ox);
  // With uv 0 to 1 and an offset of 0.25 the range is -0.25 to 0.75, so the texture's last quarter
  // fills the top and the rest follows below it.
  const auto ys = wrapPieces(d.uv.minY - oy, d.uv.maxY - oy);
  const float rad = static_cast<float>(angle) * kDeg2Rad;
  const float cs = std::cos(rad), sn = std::sin(rad);
  for (const Piece& px : xs)
    for (const Piece& py : ys) {
      SDL_Rect src;
      src.x = static_cast<int>(std::lround(px.t0 * static_cast<float>(tw)));
      src.y = static_cast<int>(std::lround(py.t0 * static_cast<float>(th)));
      // Sizes are differences of rounded edges, so adjoining pieces share an edge; the minimum of
      // 1 keeps a very thin piece from getting an empty source.
      src.w = std::max(1, static_cast<int>(std::lround(px.t1 * static_cast<float>(tw))) - src.x);
      src.h = std::max(1, static_cast<int>(std::lround(py.t1 * static_cast<float>(th))) - src.y);
      const float pw = (px.d1 - px.d0) * d.size.x, ph = (py.d1 - py.d0) * d.size.y;
      // The piece's centre relative to the quad's, mirrored by flips, then turned.
      float cx = (px.d0 + px.d1) * 0.5f * d.size.x - d.size.x * 0.5f;
      float cy = (py.d0 + py.d1) * 0.5f * d.size.y - d.size.y * 0.5f;
      // SDL flips each piece in place, so the pieces must also swap sides.
      if (d.flipX) cx = -cx;
      if (d.flipY) cy = -cy;
      // SDL turns each piece about its own centre, so the centres are turned about the quad's by
      // the same angle. At 90 degrees a centre at (25, 0) moves to (0, 25), below the middle.
      const float rx = cx * cs - cy * sn, ry = cx * sn + cy * cs;
      const SDL_FRect dst{d.center.x + rx - pw * 0.5f, d.center.y + ry - ph * 0.5f, pw, ph};
      SDL_RenderCopyExF(r, tex, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
}

void SdlRenderBackend::drawTextNow(const DrawText& d) {
  SDL_Renderer* r = m_ctx->renderer();
  if (!r || d.text.empty() || d.color.a <= 0) return;
  const int pt = m_text.pointSizeFor(d.pixelHeight, d.bold);
  SdlTextCache::Metrics m;
  if (!m_text.metrics(pt, d.bold, m)) return;
  const SdlTextCache::Text* t = m_text.get(r, d.text, pt, d.bold, 0);
  if (!t) return;
  float x = d.pos.x;
  // Align 1 centres the text on the anchor, 2 ends it there, and other values start it there.
  if (d.align == 1) x -= static_cast<float>(t->w) * 0.5f;
  else if (d.align == 2) x -= static_cast<float>(t->w);
  // The middle of the capitals sits on the anchor.
  const float y = d.pos.y - (static_cast<float>(m.ascent) - static_cast<float>(m.capHeight) * 0.5f);
  if (d.outline.a > 0) {
    // Grows with the type: 1 pixel below 28 points, 2 from 28, 3 from 42.
    const int o = std::max(1, pt / 14);
    if (const SdlTextCache::Text* ot = m_text.get(r, d.text, pt, d.bold, o)) {
      Color oc = d.outline;
      // The outline fades along with the text.
      oc.a *= d.color.a;
      tint(ot->texture, oc);
      // The outlined picture has a border of o pixels on each side, so it starts that much further
      // up and left.
      const SDL_FRect dst{x - static_cast<float>(o), y - static_cast<float>(o), static_cast<float>(ot->w),
                          static_cast<float>(ot->h)};
      SDL_RenderCopyF(r, ot->texture, nullptr, &dst);
    }
    // The outline texture may have pushed the text's out of the cache.
    t = m_text.get(r, d.text, pt, d.bold, 0);
    if (!t) return;
  }
  tint(t->texture, d.color);
  const SDL_FRect dst{x, y, static_cast<float>(t->w), static_cast<float>(t->h)};
  SDL_RenderCopyF(r, t->texture, nullptr, &dst);
}

void SdlRenderBackend::drawDiscNow(const DrawDisc& d) {
  SDL_Renderer* r = m_ctx->renderer();
  if (!r || d.radius <= 0 || d.color.a <= 0) return;
  SDL_Texture* t = discTexture();
  if (!t) return;
  tint(t, d.color);
  const SDL_FRect dst{d.center.x - d.radius, d.center.y - d.radius, d.radius * 2, d.radius * 2};
  SDL_RenderCopyF(r, t, nullptr, &dst);
}

void SdlRenderBackend::endFrame() {
  if (keepsFrames()) {
    // Taken outside the condition below, so short-circuiting cannot skip the call.
    const bool redraw = m_ctx->takeRedraw();
    const bool same = m_haveShown && !redraw && m_frame.width == m_shown.width && m_frame.height == m_shown.height &&
                      m_frame.clear == m_shown.clear && m_frame.calls == m_shown.calls;
    m_ctx->setFrameUnchanged(same);
    // The screen already shows this frame: nothing to draw, nothing to present.
    if (same) return;
    draw(m_frame);
    // The drawn frame becomes the reference for the next comparison; the older one is overwritten
    // by the next beginFrame.
    std::swap(m_frame, m_shown);
    m_haveShown = true;
  }
  if (SDL_Renderer* r = m_ctx->renderer()) SDL_RenderFlush(r);
  // An unchanged frame returns before this point, so a pending trim waits for the next frame that
  // is drawn.
  if (m_trimPending) {
    m_trimPending = false;
    m_textures.trim();
  }
}

// Only leaves a mark; endFrame trims after the flush, so the cache is not trimmed between a
// frame's draws.
void SdlRenderBackend::trim() { m_trimPending = true; }

bool SdlRenderBackend::saveScreenshot(const std::string& path) {
  SDL_Renderer* r = m_ctx->renderer();
  if (!r) {
    Log::error("Cannot write screenshot " + path + ": no renderer");
    return false;
  }
  // A frame that was not drawn again is not in the renderer's buffer.
  if (keepsFrames() && m_haveShown && m_ctx->frameUnchanged()) draw(m_shown);
  SDL_RenderFlush(r);
  // The headless target is borrowed from the context; only a surface created below is freed here.
  SDL_Surface* shot = m_ctx->target();
  SDL_Surface* owned = nullptr;
  if (!shot) {
    // In a window: read back what was drawn (call before presenting).
    int w = 0, h = 0;
    m_ctx->outputSize(w, h);
    owned = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!owned || SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, owned->pixels, owned->pitch) != 0) {
      Log::error("Cannot write screenshot " + path + ": " + SDL_GetError());
      if (owned) SDL_FreeSurface(owned);
      return false;
    }
    shot = owned;
  }
  const bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) Log::error("Cannot write screenshot " + path + ": " + IMG_GetError());
  if (owned) SDL_FreeSurface(owned);
  return ok;
}

}  // namespace eng
