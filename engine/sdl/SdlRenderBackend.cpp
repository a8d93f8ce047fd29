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

SdlRenderBackend::SdlRenderBackend(std::shared_ptr<SdlContext> context) : m_ctx(std::move(context)) {
  m_textures.setAtlas(&m_atlas);
  m_text.setAtlas(&m_atlas);
}

SdlRenderBackend::~SdlRenderBackend() { releaseTextures(); }

void SdlRenderBackend::releaseTextures() {
  m_batchTexture = nullptr;
  m_vertices.clear();
  m_indices.clear();
  m_textures.clear();
  m_text.clear();
  m_atlas.clear();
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
  chooseBatching(r);
  m_drawCalls = 0;
  m_textures.nextFrame();
  SDL_SetRenderDrawColor(r, byte(clear.r), byte(clear.g), byte(clear.b), 255);
  SDL_RenderClear(r);
}

void SdlRenderBackend::draw(const Frame& f) {
  clearTarget(f.clear);
  for (const Call& c : f.calls) {
    if (const auto* s = std::get_if<DrawSprite>(&c)) drawSpriteNow(*s);
    else if (const auto* t = std::get_if<DrawText>(&c)) drawTextNow(*t);
    else drawDiscNow(std::get<DrawDisc>(c));
  }
  flush();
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

void SdlRenderBackend::drawSpriteNow(const DrawSprite& d) {
  SDL_Renderer* r = m_ctx->renderer();
  if (!r || d.size.x <= 0 || d.size.y <= 0) return;
  SdlTextureCache::Picture pic;
  bool placeholder = d.placeholder;
  auto whole = [](SDL_Texture* t) {
    SdlTextureCache::Picture p{t, 0, 0, 0, 0};
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &p.w, &p.h);
    return p;
  };
  if (!placeholder && d.file.empty()) {
    pic = whole(solidTexture());
  } else if (!placeholder) {
    int w = 0, h = 0;
    rasterSizeFor(d, w, h);
    pic = m_textures.get(r, d.file, w, h);
    if (!pic.texture) placeholder = true;
  }
  if (placeholder) {
    // Missing art must stand out: full colour, whatever the tint.
    pic = whole(checkerTexture());
    if (!pic.texture) return;
    DrawSprite p = d;
    p.uv = {0, 0, 1, 1};
    p.uvOffset = {0, 0};
    p.tint = {1, 1, 1, 1};
    copy(pic, p);
    return;
  }
  if (pic.texture) copy(pic, d);
}

void SdlRenderBackend::copy(const SdlTextureCache::Picture& pic, const DrawSprite& d) {
  const int tw = pic.w, th = pic.h;
  const double angle = -d.angle;  // SDL turns clockwise on the screen
  const int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
  const float ox = d.uvOffset.x - std::floor(d.uvOffset.x);
  const float oy = d.uvOffset.y - std::floor(d.uvOffset.y);
  // A positive offset slides the picture left (x) and down (y); the texture wraps.
  const auto xs = wrapPieces(d.uv.minX + ox, d.uv.maxX + ox);
  const auto ys = wrapPieces(d.uv.minY - oy, d.uv.maxY - oy);
  const float rad = static_cast<float>(angle) * kDeg2Rad;
  const float cs = std::cos(rad), sn = std::sin(rad);
  // An opaque picture drawn whole-alpha and unturned covers what is behind it: blending
  // would give the same pixels at the cost of reading the screen (a backdrop).
  const SDL_BlendMode blend = pic.opaque && d.tint.a >= 1 && angle == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  for (const Piece& px : xs)
    for (const Piece& py : ys) {
      SDL_Rect src;
      src.x = static_cast<int>(std::lround(px.t0 * static_cast<float>(tw)));
      src.y = static_cast<int>(std::lround(py.t0 * static_cast<float>(th)));
      src.w = std::max(1, static_cast<int>(std::lround(px.t1 * static_cast<float>(tw))) - src.x);
      src.h = std::max(1, static_cast<int>(std::lround(py.t1 * static_cast<float>(th))) - src.y);
      src.x += pic.x;
      src.y += pic.y;
      const float pw = (px.d1 - px.d0) * d.size.x, ph = (py.d1 - py.d0) * d.size.y;
      // The piece's centre relative to the quad's, mirrored by flips, then turned.
      float cx = (px.d0 + px.d1) * 0.5f * d.size.x - d.size.x * 0.5f;
      float cy = (py.d0 + py.d1) * 0.5f * d.size.y - d.size.y * 0.5f;
      if (d.flipX) cx = -cx;
      if (d.flipY) cy = -cy;
      const float rx = cx * cs - cy * sn, ry = cx * sn + cy * cs;
      const SDL_FRect dst{d.center.x + rx - pw * 0.5f, d.center.y + ry - ph * 0.5f, pw, ph};
      if (pic.opaque) sampleExactly(pic.texture, pixelForPixel(src, dst, angle));
      quad(pic.texture, src, dst, angle, flip, d.tint, true, blend);
    }
}

// Whether the picture's pixels land one for one on whole screen pixels.
bool SdlRenderBackend::pixelForPixel(const SDL_Rect& src, const SDL_FRect& dst, double angle) {
  constexpr float kNear = 1e-3f;
  const auto whole = [](float v) { return std::fabs(v - std::round(v)) < kNear; };
  return angle == 0 && std::fabs(dst.w - static_cast<float>(src.w)) < kNear &&
         std::fabs(dst.h - static_cast<float>(src.h)) < kNear && whole(dst.x) && whole(dst.y);
}

// A picture of its own drawn pixel for pixel (a backdrop at the screen's size)
// is sampled without filtering: the same pixels, one texture read each instead
// of four, which is most of a software rasteriser's work on a full screen.
void SdlRenderBackend::sampleExactly(SDL_Texture* tex, bool exact) {
  SDL_ScaleMode now = SDL_ScaleModeLinear;
  SDL_GetTextureScaleMode(tex, &now);
  const SDL_ScaleMode want = exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
  if (now == want) return;
  if (tex == m_batchTexture) flush();  // quads already batched keep the mode they were made for
  SDL_SetTextureScaleMode(tex, want);
}

void SdlRenderBackend::chooseBatching(SDL_Renderer* r) {
  if (r == m_batchingFor) return;
  m_batchingFor = r;
  bool on = m_forcedBatching > 0;
  if (m_forcedBatching < 0 && r) {
    SDL_RendererInfo info;
    // The software renderer's triangles sample without filtering: it keeps its copies.
    on = SDL_GetRendererInfo(r, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
  }
  m_batching = on;
  m_atlas.setEnabled(on);
}

void SdlRenderBackend::forceBatching(bool on) {
  releaseTextures();
  m_forcedBatching = on ? 1 : 0;
  m_batchingFor = nullptr;
  chooseBatching(m_ctx->renderer());
}

void SdlRenderBackend::quad(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, double angle, int flip,
                            Color c, bool turnable, SDL_BlendMode blend) {
  SDL_Renderer* r = m_ctx->renderer();
  if (!m_batching) {
    tint(tex, c);
    SDL_SetTextureBlendMode(tex, blend);
    if (turnable) SDL_RenderCopyExF(r, tex, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    else SDL_RenderCopyF(r, tex, &src, &dst);
    ++m_drawCalls;
    return;
  }
  if (tex != m_batchTexture || blend != m_batchBlend) {
    flush();
    m_batchTexture = tex;
    m_batchBlend = blend;
    SDL_QueryTexture(tex, nullptr, nullptr, &m_batchTexW, &m_batchTexH);
  }
  const float iw = 1.0f / static_cast<float>(m_batchTexW), ih = 1.0f / static_cast<float>(m_batchTexH);
  float u0 = static_cast<float>(src.x) * iw, u1 = static_cast<float>(src.x + src.w) * iw;
  float v0 = static_cast<float>(src.y) * ih, v1 = static_cast<float>(src.y + src.h) * ih;
  if (flip & SDL_FLIP_HORIZONTAL) std::swap(u0, u1);
  if (flip & SDL_FLIP_VERTICAL) std::swap(v0, v1);
  const SDL_Color col{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
  const int base = static_cast<int>(m_vertices.size());
  // Corners clockwise from the top left, around the quad's centre.
  const float hw = dst.w * 0.5f, hh = dst.h * 0.5f;
  const float mx = dst.x + hw, my = dst.y + hh;
  const float cornerX[4] = {-hw, hw, hw, -hw}, cornerY[4] = {-hh, -hh, hh, hh};
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
  if (angle == 0) {
    const float xs[4] = {dst.x, dst.x + dst.w, dst.x + dst.w, dst.x}, ys[4] = {dst.y, dst.y, dst.y + dst.h, dst.y + dst.h};
    for (int i = 0; i < 4; ++i) m_vertices.push_back(SDL_Vertex{{xs[i], ys[i]}, col, {us[i], vs[i]}});
  } else {
    const float rad = static_cast<float>(angle * 3.14159265358979323846 / 180.0);
    const float s = std::sin(rad), k = std::cos(rad);
    for (int i = 0; i < 4; ++i)
      m_vertices.push_back(SDL_Vertex{{k * cornerX[i] - s * cornerY[i] + mx, s * cornerX[i] + k * cornerY[i] + my},
                                      col,
                                      {us[i], vs[i]}});
  }
  for (int i : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + i);
}

void SdlRenderBackend::flush() {
  if (m_batchTexture && !m_indices.empty()) {
    SDL_SetTextureBlendMode(m_batchTexture, static_cast<SDL_BlendMode>(m_batchBlend));
    SDL_RenderGeometry(m_ctx->renderer(), m_batchTexture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                       m_indices.data(), static_cast<int>(m_indices.size()));
    ++m_drawCalls;
  }
  m_batchTexture = nullptr;
  m_vertices.clear();
  m_indices.clear();
}

void SdlRenderBackend::drawTextNow(const DrawText& d) {
  SDL_Renderer* r = m_ctx->renderer();
  if (!r || d.text.empty() || d.color.a <= 0) return;
  // A full text cache drops a texture to make room, maybe one waiting in the batch.
  if (m_text.full()) flush();
  const int pt = m_text.pointSizeFor(d.pixelHeight, d.bold);
  SdlTextCache::Metrics m;
  if (!m_text.metrics(pt, d.bold, m)) return;
  const SdlTextCache::Text* t = m_text.get(r, d.text, pt, d.bold, 0);
  if (!t) return;
  float x = d.pos.x;
  if (d.align == 1) x -= static_cast<float>(t->w) * 0.5f;
  else if (d.align == 2) x -= static_cast<float>(t->w);
  // The middle of the capitals sits on the anchor.
  const float y = d.pos.y - (static_cast<float>(m.ascent) - static_cast<float>(m.capHeight) * 0.5f);
  if (d.outline.a > 0) {
    const int o = std::max(1, pt / 14);
    if (const SdlTextCache::Text* ot = m_text.get(r, d.text, pt, d.bold, o)) {
      Color oc = d.outline;
      oc.a *= d.color.a;
      const SDL_FRect dst{x - static_cast<float>(o), y - static_cast<float>(o), static_cast<float>(ot->w),
                          static_cast<float>(ot->h)};
      quad(ot->texture, SDL_Rect{ot->x, ot->y, ot->w, ot->h}, dst, 0, 0, oc, false);
    }
    // The outline texture may have pushed the text's out of the cache.
    t = m_text.get(r, d.text, pt, d.bold, 0);
    if (!t) return;
  }
  const SDL_FRect dst{x, y, static_cast<float>(t->w), static_cast<float>(t->h)};
  quad(t->texture, SDL_Rect{t->x, t->y, t->w, t->h}, dst, 0, 0, d.color, false);
}

void SdlRenderBackend::drawDiscNow(const DrawDisc& d) {
  SDL_Renderer* r = m_ctx->renderer();
  if (!r || d.radius <= 0 || d.color.a <= 0) return;
  SDL_Texture* t = discTexture();
  if (!t) return;
  const SDL_FRect dst{d.center.x - d.radius, d.center.y - d.radius, d.radius * 2, d.radius * 2};
  quad(t, SDL_Rect{0, 0, kDiscSize, kDiscSize}, dst, 0, 0, d.color, false);
}

void SdlRenderBackend::endFrame() {
  if (keepsFrames()) {
    const bool redraw = m_ctx->takeRedraw();
    const bool same = m_haveShown && !redraw && m_frame.width == m_shown.width && m_frame.height == m_shown.height &&
                      m_frame.clear == m_shown.clear && m_frame.calls == m_shown.calls;
    m_ctx->setFrameUnchanged(same);
    // The screen already shows this frame: nothing to draw, nothing to present.
    if (same) return;
    draw(m_frame);
    std::swap(m_frame, m_shown);
    m_haveShown = true;
  }
  flush();
  m_lastDrawCalls = m_drawCalls;
  if (SDL_Renderer* r = m_ctx->renderer()) SDL_RenderFlush(r);
  if (m_trimPending) {
    m_trimPending = false;
    m_textures.trim();
  }
  m_atlas.collect();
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
  flush();
  SDL_RenderFlush(r);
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
