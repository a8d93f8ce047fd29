#pragma once
// SVG sprites rasterised at the pixel size they are drawn at, kept per
// (file, size) and dropped least recently used first beyond a byte budget.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class SdlTextureCache final {
public:
  explicit SdlTextureCache(std::size_t budgetBytes = 192u << 20) : m_budget(budgetBytes) {}
  ~SdlTextureCache() { clear(); }
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;

  /// The file rasterised at w x h pixels (made on first use); nullptr when the file cannot
  /// be read or parsed, which is logged once per file.
  SDL_Texture* get(SDL_Renderer* renderer, const std::string& file, int w, int h);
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
    SDL_Texture* texture = nullptr;
    std::size_t bytes = 0;
    std::uint64_t lastUsed = 0;
  };
  const std::string* fileBytes(const std::string& file);
  void evict();

  std::size_t m_budget;
  std::size_t m_bytes = 0;
  std::uint64_t m_frame = 1;
  std::unordered_map<std::string, Entry> m_entries;
  std::unordered_map<std::string, std::string> m_files;  // SVG text by path
  std::unordered_set<std::string> m_failed;
};

}  // namespace eng
