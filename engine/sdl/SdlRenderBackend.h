#pragma once
// The render backend on SDL's renderer: SVG sprites rasterised at their drawn
// size, TTF text, discs; a window or, headless, an off-screen surface. In a
// window a frame's calls are kept and drawn at its end, and a frame that is
// call for call the one already on the screen (an idle menu) is not drawn or
// presented again. On a renderer with a graphics card's pipeline (OpenGL, GLES)
// small pictures are packed in atlas pages and consecutive quads on the same
// texture are drawn as one batch of triangles; the software renderer draws
// every quad with a copy of its own (its triangles would not filter the same).
#include <SDL_render.h>  // SDL_Vertex, kept by value in the batch

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/sdl/SdlAtlas.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/sdl/SdlTextureCache.h"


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
  /// Atlas pages and batches on (or off) whatever the renderer; unless forced they are on
  /// for every renderer but the software one. Drops the textures made so far.
  void forceBatching(bool on);
  bool batching() const { return m_batching; }
  /// Draw calls that reached the renderer in the last frame drawn (a batch counts once).
  int lastFrameDrawCalls() const { return m_lastDrawCalls; }
  /// Whether src's pixels land one for one on whole screen pixels when drawn
  /// into dst turned by angle (then sampling without filtering gives the same pixels).
  static bool pixelForPixel(const SDL_Rect& src, const SDL_FRect& dst, double angle);
  const SdlAtlas& atlas() const { return m_atlas; }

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
  void copy(const SdlTextureCache::Picture& pic, const DrawSprite& d);
  /// One textured quad: src in the texture's pixels, turned clockwise by angle degrees.
  /// Unbatched, turnable quads are drawn with SDL_RenderCopyEx, the others with SDL_RenderCopy.
  void quad(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, double angle, int flip, Color c,
            bool turnable, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
  void flush();
  void sampleExactly(SDL_Texture* tex, bool exact);
  void chooseBatching(SDL_Renderer* r);

  std::shared_ptr<SdlContext> m_ctx;  // first: outlives the textures below
  SdlAtlas m_atlas;                   // before the caches: they release their pictures into it
  SdlTextureCache m_textures;
  SdlTextCache m_text;
  SDL_Texture* m_solid = nullptr;
  SDL_Texture* m_checker = nullptr;
  SDL_Texture* m_disc = nullptr;
  bool m_trimPending = false;
  Frame m_frame;       // being recorded (window)
  Frame m_shown;       // the last one drawn (window)
  bool m_haveShown = false;
  // Batching: the quads waiting to be drawn, all on one texture.
  bool m_batching = false;
  int m_forcedBatching = -1;             // -1: chosen by the renderer, else 0 or 1
  SDL_Renderer* m_batchingFor = nullptr;  // the renderer m_batching was chosen for
  SDL_Texture* m_batchTexture = nullptr;
  int m_batchTexW = 0, m_batchTexH = 0;
  int m_batchBlend = SDL_BLENDMODE_BLEND;
  std::vector<SDL_Vertex> m_vertices;
  std::vector<int> m_indices;
  int m_drawCalls = 0, m_lastDrawCalls = 0;
};

}  // namespace eng
