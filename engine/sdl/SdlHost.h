#pragma once
// The only place that talks to SDL: window (or off-screen target when
// headless), event pump, presentation, and the factories of the SDL render
// and audio backends.
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderBackend.h"

namespace eng {

struct HostOptions {
  bool headless = false;   // dummy video/audio drivers, software renderer, no window shown
  bool fullscreen = false;
  int width = 1280, height = 720;
  std::string title = "Reefshot";
};

class SdlHost final {
public:
  SdlHost();
  ~SdlHost();
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  /// Initialises SDL, the window or off-screen target, fonts and the mixer; false on failure (logged).
  bool init(const HostOptions& options);
  /// Feeds this frame's events to the engine: pointer and touch, back key (Escape / phone back),
  /// window resizes (engine screen size), pause/resume, quit. Returns false once the user closed the window.
  bool pumpEvents(Engine& engine);
  /// The render backend drawing into this host's window or off-screen target (it keeps SDL
  /// running while it lives, so the host may go first).
  std::unique_ptr<RenderBackend> makeRenderBackend();
  /// Starts rasterising an SVG file at w x h pixels on a thread of its own (may be called
  /// before init, so that it runs while SDL and the window start); the next render backend
  /// draws it when it first draws that file at that size, pixel for pixel what it would
  /// have rasterised itself.
  void rasteriseAhead(const std::string& file, int w, int h);
  /// The SDL_mixer audio backend (silent but working under the dummy driver); a backend that
  /// plays nothing when no sound device could be opened.
  std::unique_ptr<AudioBackend> makeAudioBackend();
  /// Shows the finished frame (no-op headless, and when it is the one on the screen already).
  void present();
  /// In a window: whether frames are seen (false while hidden, minimised or in the background,
  /// when nothing should be drawn). Always false headless.
  bool visible() const;
  /// In a window: sleeps what is left of the frame begun at frameStart (nowSeconds()) at the
  /// display's refresh rate, waking early when an event arrives. With a working vsync nothing
  /// is left to sleep. No-op headless.
  void waitForNextFrame(double frameStart);
  /// Seconds on SDL's clock (used by the windowed loop only, never by behaviours).
  double nowSeconds() const;
  /// The display's refresh rate in Hz (60 when unknown).
  int refreshRate() const;

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace eng
