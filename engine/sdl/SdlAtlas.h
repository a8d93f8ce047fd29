#pragma once
// Small pictures packed side by side in a few large textures (pages), so that
// a run of sprites and texts on one page is drawn in one go. Each picture is
// surrounded by a copy of its own edge pixels, so that filtering at its edges
// reads what it would read at the edge of a texture of its own and never a
// neighbour. A page is destroyed when the last picture on it is released;
// space freed on a page that is still in use is not reused.
#include <cstddef>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class SdlAtlas final {
public:
  /// Where a packed picture is: its page and its pixels on it (without the edge copy).
  struct Slot {
    SDL_Texture* page = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    int pageIndex = -1;
  };

  explicit SdlAtlas(int pageSize = 1024, int maxPages = 16, int maxSide = 256)
      : m_pageSize(pageSize), m_maxPages(maxPages), m_maxSide(maxSide) {}
  ~SdlAtlas() { clear(); }
  SdlAtlas(const SdlAtlas&) = delete;
  SdlAtlas& operator=(const SdlAtlas&) = delete;

  /// Off (the default), nothing is packed: every picture gets a texture of its own.
  void setEnabled(bool on) { m_enabled = on; }
  bool enabled() const { return m_enabled; }
  /// Whether a picture of that size is packed at all (larger ones get textures of their own).
  bool fits(int w, int h) const { return m_enabled && w > 0 && h > 0 && w <= m_maxSide && h <= m_maxSide; }
  /// Copies the surface onto a page with its edges extruded by one pixel. False when it
  /// does not fit, every page allowed is full, or SDL fails; the caller then makes a
  /// texture of its own.
  bool place(SDL_Renderer* renderer, SDL_Surface* surface, Slot& out);
  /// The picture is no longer drawn; its page goes with its last picture, at collect().
  void release(const Slot& slot);
  /// Destroys the pages left without pictures (call when nothing waits to be drawn).
  void collect();
  /// Destroys every page.
  void clear();

  int pageSize() const { return m_pageSize; }
  std::size_t pageCount() const;
  std::size_t pageBytes() const { return pageCount() * static_cast<std::size_t>(m_pageSize) * m_pageSize * 4; }

private:
  struct Page {
    SDL_Texture* texture = nullptr;
    int shelfY = 0, shelfH = 0, cursorX = 0;  // the open shelf
    int live = 0;
  };
  bool allocate(Page& p, int w, int h, int& x, int& y) const;
  bool newPage(SDL_Renderer* renderer);

  int m_pageSize, m_maxPages, m_maxSide;
  bool m_enabled = false;
  std::vector<Page> m_pages;  // a destroyed page leaves a hole (nullptr) so indices stay
};

}  // namespace eng
