#pragma once
// SDL's process-wide state for one host: the subsystems, the window and its
// renderer, or the off-screen surface and software renderer when headless,
// and the mixer. Shared by the host and the backends it makes, so that
// whichever is destroyed last shuts SDL down.
#include <string>

#include "engine/sdl/SdlHost.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

class SdlContext final {
public:
  SdlContext() = default;
  ~SdlContext();
  SdlContext(const SdlContext&) = delete;
  SdlContext& operator=(const SdlContext&) = delete;

  /// Starts SDL, the drawing target, the font library and the mixer; false on failure (logged).
  bool init(const HostOptions& options);

  bool headless() const { return m_headless; }
  SDL_Window* window() const { return m_window; }
  SDL_Renderer* renderer() const { return m_renderer; }
  /// The off-screen surface drawn on when headless (nullptr in a window).
  SDL_Surface* target() const { return m_target; }
  bool mixerOpen() const { return m_mixer; }
  /// The drawing target's size in pixels.
  void outputSize(int& w, int& h) const;
  /// Headless: gives the off-screen target a new size. The renderer is made
  /// anew, so every texture of the old one must be released first.
  bool resizeTarget(int w, int h);

  /// In a window: whether the frame just finished is the one on the screen
  /// already (nothing to draw or present), set by the render backend.
  bool frameUnchanged() const { return m_frameUnchanged; }
  void setFrameUnchanged(bool unchanged) { m_frameUnchanged = unchanged; }
  /// The window's contents were lost or resized: the next frame is drawn whatever it holds.
  void requestRedraw() { m_redraw = true; }
  /// True once after requestRedraw().
  bool takeRedraw() {
    const bool r = m_redraw;
    m_redraw = false;
    return r;
  }

private:
  bool makeTarget(int w, int h);
  bool m_frameUnchanged = false;
  bool m_redraw = true;
  bool m_headless = false;
  unsigned m_subsystems = 0;
  bool m_ttf = false;
  bool m_mixer = false;
  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  SDL_Surface* m_target = nullptr;
};

}  // namespace eng
