#pragma once
// Text rasterised with SDL2_ttf: fonts opened per pixel size, and white text
// textures (tinted when drawn) kept in a small least-recently-used cache.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eng {

class SdlTextCache final {
public:
  struct Text {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::uint64_t lastUsed = 0;
  };
  /// Font metrics at one size, in pixels.
  struct Metrics {
    int ascent = 0;
    int capHeight = 0;
  };

  explicit SdlTextCache(std::size_t maxTexts = 256) : m_max(maxTexts) {}
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  /// The point size whose capital letters are capHeight pixels tall.
  int pointSizeFor(float capHeight, bool bold);
  /// Metrics of the font at that size; false when no font could be opened.
  bool metrics(int pointSize, bool bold, Metrics& out);
  /// White text at that size (outline > 0: its outline of that many pixels); nullptr when
  /// no font is available (logged once) or the text cannot be rendered.
  const Text* get(SDL_Renderer* renderer, const std::string& text, int pointSize, bool bold, int outline);
  /// Destroys every texture and closes the fonts.
  void clear();

  /// The font file used: a TTF under the asset folder's fonts/, else DejaVu Sans.
  static std::string fontPath(bool bold);
  std::size_t textureCount() const { return m_texts.size(); }

private:
  TTF_Font* font(int pointSize, bool bold, int outline);
  std::size_t m_max;
  std::uint64_t m_clock = 0;
  std::map<std::tuple<int, bool, int>, TTF_Font*> m_fonts;
  std::unordered_map<std::string, Text> m_texts;
  std::map<bool, float> m_capRatio;  // cap height / point size per font
  bool m_reported = false;
};

}  // namespace eng
