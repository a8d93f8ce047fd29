#pragma once
// Text rasterised with SDL2_ttf: fonts opened per pixel size, and white text
// textures (tinted when drawn) kept in a small least-recently-used cache; with
// an atlas, small texts are packed on its pages.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/sdl/SdlAtlas.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eng {

class SdlTextCache final {
public:
  struct Text {
    SDL_Texture* texture = nullptr;  // its own, or the atlas page it is on
    int x = 0, y = 0;                // its place on the texture
    int w = 0, h = 0;
    std::uint64_t lastUsed = 0;
    SdlAtlas::Slot slot;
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
  /// Packs texts made from now on that fit on the atlas's pages (nullptr: none). The atlas
  /// must outlive the texts on it (clear() releases them).
  void setAtlas(SdlAtlas* atlas) { m_atlas = atlas; }

  /// The font file used: a TTF under the asset folder's fonts/, else DejaVu Sans.
  static std::string fontPath(bool bold);
  std::size_t textureCount() const { return m_texts.size(); }
  /// The next new text drops the least recently used one.
  bool full() const { return m_texts.size() >= m_max; }

private:
  TTF_Font* font(int pointSize, bool bold, int outline);
  void destroy(Text& t);
  std::size_t m_max;
  std::uint64_t m_clock = 0;
  std::map<std::tuple<int, bool, int>, TTF_Font*> m_fonts;
  std::unordered_map<std::string, Text> m_texts;
  std::map<bool, float> m_capRatio;  // cap height / point size per font
  bool m_reported = false;
  SdlAtlas* m_atlas = nullptr;
};

}  // namespace eng
