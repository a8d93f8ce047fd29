#pragma once
// The render backend on SDL's renderer: SVG sprites rasterised at their drawn
// size, TTF text, discs; a window or, headless, an off-screen surface. In a
// window a frame's calls are kept and drawn at its end, and a frame that is
// call for call the one already on the screen (an idle menu) is not drawn or
// presented again.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/sdl/SdlTextureCache.h"

struct SDL_Texture;

namespace eng {

class SdlContext;

class SdlRenderBackend final : public RenderBackend {
public:
  explicit SdlRenderBackend(std::shared_ptr<SdlContext> context);
  ~SdlRenderBackend() override;

  void beginFrame(int width, int height, Color clear) override;
  void drawSprite(const DrawSprite& d) override;
  void drawText(const DrawText& d) override;
  void drawDisc(const DrawDisc& d) override;
  void endFrame() override;
  bool saveScreenshot(const std::string& path) override;
  void trim() override;

  /// The pixel size a sprite drawn like d is rasterised at: its raster size unless it is
  /// drawn much larger or smaller, then the drawn size rounded up to a quarter octave.
  static void rasterSizeFor(const DrawSprite& d, int& w, int& h);
  const SdlTextureCache& textures() const { return m_textures; }
  /// A picture rasterised ahead of time for the texture cache (SdlTextureCache::adopt).
  void adoptAhead(std::unique_ptr<SdlRasterAhead> ahead) { m_textures.adopt(std::move(ahead)); }

private:
  using Call = std::variant<DrawSprite, DrawText, DrawDisc>;
  struct Frame {
    int width = 0, height = 0;
    Color clear;
    std::vector<Call> calls;
  };
  bool keepsFrames() const;
  /// Draws a kept frame on the renderer.
  void draw(const Frame& f);
  void clearTarget(Color clear);
  void drawSpriteNow(const DrawSprite& d);
  void drawTextNow(const DrawText& d);
  void drawDiscNow(const DrawDisc& d);
  SDL_Texture* solidTexture();
  SDL_Texture* checkerTexture();
  SDL_Texture* discTexture();
  void releaseTextures();
  void copy(SDL_Texture* tex, const DrawSprite& d);

  std::shared_ptr<SdlContext> m_ctx;  // first: outlives the textures below
  SdlTextureCache m_textures;
  SdlTextCache m_text;
  SDL_Texture* m_solid = nullptr;
  SDL_Texture* m_checker = nullptr;
  SDL_Texture* m_disc = nullptr;
  bool m_trimPending = false;
  Frame m_frame;       // being recorded (window)
  Frame m_shown;       // the last one drawn (window)
  bool m_haveShown = false;
};

}  // namespace eng
