#include "engine/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace eng {
namespace {
constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu/";
constexpr float kFallbackCapRatio = 0.73f;  // DejaVu Sans Bold
constexpr int kMinPoint = 4, kMaxPoint = 400;
}  // namespace

SdlTextCache::~SdlTextCache() { clear(); }

std::string SdlTextCache::fontPath(bool bold) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::string> own;
  // The error code turns a missing folder into an empty list, which leads to the system fonts.
  for (const auto& e : fs::directory_iterator(SpriteCatalog::assetDir() + "/fonts", ec))
    if (e.path().extension() == ".ttf" || e.path().extension() == ".TTF") own.push_back(e.path().string());
  // Directory order is unspecified; sorting makes the choice repeatable.
  std::sort(own.begin(), own.end());
  if (!own.empty()) {
    for (const auto& p : own)
      if ((p.find("Bold") != std::string::npos) == bold) return p;
    // No file of the wanted weight: the first one serves for both.
    return own.front();
  }
  return std::string(kSystemFonts) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

TTF_Font* SdlTextCache::font(int pointSize, bool bold, int outline) {
  // The outline is a setting of the opened font, so each width needs its own.
  const auto key = std::make_tuple(pointSize, bold, outline);
  if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
  if (!TTF_WasInit()) return nullptr;
  const std::string path = fontPath(bold);
  TTF_Font* f = TTF_OpenFont(path.c_str(), pointSize);
  if (!f) {
    // Failures are not stored, so later calls try again, but only the first is logged.
    if (!m_reported) {
      m_reported = true;
      Log::error("Cannot open font " + path + ": " + TTF_GetError());
    }
    return nullptr;
  }
  if (outline > 0) TTF_SetFontOutline(f, outline);
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  m_fonts[key] = f;
  return f;
}

int SdlTextCache::pointSizeFor(float capHeight, bool bold) {
  auto it = m_capRatio.find(bold);
  if (it == m_capRatio.end()) {
    // Measured once on the capital H at a large size.
    float ratio = kFallbackCapRatio;
    if (TTF_Font* f = font(100, bold, 0)) {
      int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
      if (TTF_GlyphMetrics32(f, 'H', &minx, &maxx, &miny, &maxy, &adv) == 0 && maxy > 0) ratio = maxy / 100.0f;
    }
    it = m_capRatio.emplace(bold, ratio).first;
  }
  // At a ratio of 0.73, capitals 36.5 pixels high need 50 points.
  return std::clamp(static_cast<int>(std::lround(capHeight / it->second)), kMinPoint, kMaxPoint);
}

bool SdlTextCache::metrics(int pointSize, bool bold, Metrics& out) {
  TTF_Font* f = font(pointSize, bold, 0);
  if (!f) return false;
  out.ascent = TTF_FontAscent(f);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  out.capHeight = TTF_GlyphMetrics32(f, 'H', &minx, &maxx, &miny, &maxy, &adv) == 0 ? maxy : out.ascent * 3 / 4;
  return true;
}

const SdlTextCache::Text* SdlTextCache::get(SDL_Renderer* renderer, const std::string& text, int pointSize,
                                             bool bold, int outline) {
  if (!renderer || text.empty()) return nullptr;
  std::string key = text;
  key += '\x1f';
  key += std::to_string(pointSize);
  key += bold ? 'b' : 'r';
  key += std::to_string(outline);
  ++m_clock;
  if (auto it = m_texts.find(key); it != m_texts.end()) {
    it->second.lastUsed = m_clock;
    return &it->second;
  }
  TTF_Font* f = font(pointSize, bold, outline);
  if (!f) return nullptr;
  SDL_Surface* surf = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surf) return nullptr;
  Text t;
  t.w = surf->w;
  t.h = surf->h;
  t.lastUsed = m_clock;
  if (m_atlas && m_atlas->place(renderer, surf, t.slot)) {
    t.texture = t.slot.page;
    t.x = t.slot.x;
    t.y = t.slot.y;
  } else {
    t.slot = {};
    t.texture = SDL_CreateTextureFromSurface(renderer, surf);
    if (t.texture) {
      SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    }
  }
  SDL_FreeSurface(surf);
  if (!t.texture) return nullptr;
  if (m_texts.size() >= m_max) {
    auto oldest = m_texts.begin();
    for (auto it = m_texts.begin(); it != m_texts.end(); ++it)
      if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
    destroy(oldest->second);
    m_texts.erase(oldest);
  }
  return &(m_texts[key] = t);
}

void SdlTextCache::destroy(Text& t) {
  if (t.slot.page && m_atlas) m_atlas->release(t.slot);
  else if (t.texture && !t.slot.page) SDL_DestroyTexture(t.texture);
  t = Text{};
}

void SdlTextCache::clear() {
  for (auto& [k, t] : m_texts) destroy(t);
  m_texts.clear();
  for (auto& [k, f] : m_fonts)
    if (TTF_WasInit()) TTF_CloseFont(f);
  m_fonts.clear();
}

}  // namespace eng
