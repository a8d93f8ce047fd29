#include "engine/sdl/SdlAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace eng {

std::size_t SdlAtlas::pageCount() const {
  return static_cast<std::size_t>(std::count_if(m_pages.begin(), m_pages.end(), [](const Page& p) { return p.texture; }));
}

bool SdlAtlas::allocate(Page& p, int w, int h, int& x, int& y) const {
  // Shelves: pictures side by side in rows as tall as the tallest so far.
  if (p.cursorX + w > m_pageSize) {
    p.shelfY += p.shelfH;
    p.shelfH = 0;
    p.cursorX = 0;
  }
  if (w > m_pageSize || p.shelfY + h > m_pageSize) return false;
  x = p.cursorX;
  y = p.shelfY;
  p.cursorX += w;
  p.shelfH = std::max(p.shelfH, h);
  return true;
}

bool SdlAtlas::newPage(SDL_Renderer* renderer) {
  if (static_cast<int>(pageCount()) >= m_maxPages) return false;
  SDL_Texture* t =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, m_pageSize, m_pageSize);
  if (!t) return false;
  // Not cleared: filtering never reads past a picture's own border, so what lies between
  // pictures is never drawn (and clearing 4 MiB cost the first frame milliseconds).
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  Page p;
  p.texture = t;
  for (Page& hole : m_pages)
    if (!hole.texture) {
      hole = p;
      return true;
    }
  m_pages.push_back(p);
  return true;
}

bool SdlAtlas::place(SDL_Renderer* renderer, SDL_Surface* surface, Slot& out) {
  if (!renderer || !surface || !fits(surface->w, surface->h)) return false;
  SDL_Surface* src = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                         ? surface
                         : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!src) return false;
  const int w = src->w, h = src->h, bw = w + 2, bh = h + 2;
  int x = 0, y = 0, index = -1;
  for (std::size_t i = 0; i < m_pages.size() && index < 0; ++i)
    if (m_pages[i].texture && allocate(m_pages[i], bw, bh, x, y)) index = static_cast<int>(i);
  if (index < 0 && newPage(renderer)) {
    for (std::size_t i = 0; i < m_pages.size(); ++i)
      if (m_pages[i].texture && m_pages[i].live == 0 && m_pages[i].shelfY == 0 && m_pages[i].cursorX == 0 &&
          allocate(m_pages[i], bw, bh, x, y)) {
        index = static_cast<int>(i);
        break;
      }
  }
  if (index < 0) {
    if (src != surface) SDL_FreeSurface(src);
    return false;
  }
  // The picture with a one-pixel border that repeats its edge pixels.
  SDL_LockSurface(src);
  std::vector<std::uint32_t> px(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh));
  for (int row = 0; row < bh; ++row) {
    const int sy = std::clamp(row - 1, 0, h - 1);
    const auto* line = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) +
                                                              static_cast<std::ptrdiff_t>(sy) * src->pitch);
    std::uint32_t* dst = px.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(bw);
    dst[0] = line[0];
    std::memcpy(dst + 1, line, static_cast<std::size_t>(w) * 4);
    dst[bw - 1] = line[w - 1];
  }
  SDL_UnlockSurface(src);
  if (src != surface) SDL_FreeSurface(src);
  Page& p = m_pages[static_cast<std::size_t>(index)];
  const SDL_Rect at{x, y, bw, bh};
  if (SDL_UpdateTexture(p.texture, &at, px.data(), bw * 4) != 0) return false;
  ++p.live;
  out = Slot{p.texture, x + 1, y + 1, w, h, index};
  return true;
}

void SdlAtlas::release(const Slot& slot) {
  if (slot.pageIndex < 0 || slot.pageIndex >= static_cast<int>(m_pages.size())) return;
  Page& p = m_pages[static_cast<std::size_t>(slot.pageIndex)];
  if (!p.texture || p.texture != slot.page) return;
  --p.live;
}

void SdlAtlas::collect() {
  for (Page& p : m_pages)
    if (p.texture && p.live <= 0) {
      SDL_DestroyTexture(p.texture);
      p = Page{};
    }
}

void SdlAtlas::clear() {
  for (Page& p : m_pages)
    if (p.texture) SDL_DestroyTexture(p.texture);
  m_pages.clear();
}

}  // namespace eng
