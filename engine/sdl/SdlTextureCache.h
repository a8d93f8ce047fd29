#pragma once
// SVG sprites rasterised at the pixel size they are drawn at, kept per
// (file, size) and dropped least recently used first beyond a byte budget.
// With an atlas, small ones are packed on its pages instead of each having a
// texture of its own.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/sdl/SdlAtlas.h"
#include "engine/sdl/SdlRasterAhead.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class SdlTextureCache final {
public:
  explicit SdlTextureCache(std::size_t budgetBytes = 192u << 20) : m_budget(budgetBytes) {}
  ~SdlTextureCache() {
    m_ahead.clear();
    clear();
  }
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;

  /// A picture: the texture it is on and its pixels there (the whole texture, or its
  /// place on an atlas page).
  struct Picture {
    SDL_Texture* texture = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    bool opaque = false;  // every pixel fully opaque (a texture of its own only)
  };
  /// The file rasterised at w x h pixels (made on first use); no texture when the file
  /// cannot be read or parsed, which is logged once per file.
  Picture get(SDL_Renderer* renderer, const std::string& file, int w, int h);
  /// Packs pictures made from now on that fit on the atlas's pages (nullptr: none). The
  /// atlas must outlive the pictures on it (clear() releases them).
  void setAtlas(SdlAtlas* atlas) { m_atlas = atlas; }
  /// A picture being rasterised ahead of time: get() takes it for its file and size instead
  /// of rasterising again. One never drawn is dropped at the next trim() or clear(), with a
  /// log line (the guess of what would be drawn was wrong; nothing else changes).
  void adopt(std::unique_ptr<SdlRasterAhead> ahead);
  /// How many textures were made from pictures rasterised ahead.
  std::size_t aheadTaken() const { return m_aheadTaken; }
  /// Whether the file is held at w x h pixels.
  bool has(const std::string& file, int w, int h) const { return m_entries.count(keyOf(file, w, h)) > 0; }
  /// Marks the start of a frame (for least-recently-used bookkeeping).
  void nextFrame() { ++m_frame; }
  /// Drops the textures not used in the current frame.
  void trim();
  /// Destroys every texture (the renderer is about to go).
  void clear();

  std::size_t textureCount() const { return m_entries.size(); }
  std::size_t bytes() const { return m_bytes; }

private:
  struct Entry {
    SDL_Texture* texture = nullptr;  // its own, when slot has no page
    SdlAtlas::Slot slot;
    bool opaque = false;
    std::size_t bytes = 0;
    std::uint64_t lastUsed = 0;
  };
  static std::string keyOf(const std::string& file, int w, int h);
  const std::string* fileBytes(const std::string& file);
  SDL_Surface* takeAhead(const std::string& file, int w, int h);
  void dropAhead();
  void evict();
  void destroy(Entry& e);

  std::size_t m_budget;
  std::size_t m_bytes = 0;
  std::uint64_t m_frame = 1;
  std::unordered_map<std::string, Entry> m_entries;
  std::unordered_map<std::string, std::string> m_files;  // SVG text by path
  std::unordered_set<std::string> m_failed;
  std::vector<std::unique_ptr<SdlRasterAhead>> m_ahead;
  std::size_t m_aheadTaken = 0;
  SdlAtlas* m_atlas = nullptr;
};

}  // namespace eng
