#include "engine/sdl/SdlHost.h"

#include <SDL.h>

#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlMixerBackend.h"
#include "engine/sdl/SdlRasterAhead.h"
#include "engine/sdl/SdlRenderBackend.h"

namespace eng {

struct SdlHost::Impl {
  std::shared_ptr<SdlContext> ctx;
  std::vector<std::unique_ptr<SdlRasterAhead>> ahead;  // for the next render backend
  bool fingerDown = false;
  bool visible = true;  // shown, not minimised, not in the background
  SDL_FingerID finger = 0;

  // Window coordinates to the renderer's pixels (they differ on high-density screens).
  Vec2 toPixels(Engine& e, float x, float y) const {
    if (!ctx->window()) return {x, y};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(ctx->window(), &ww, &wh);
    if (ww <= 0 || wh <= 0) return {x, y};
    return {x * static_cast<float>(e.screen().width) / static_cast<float>(ww),
            y * static_cast<float>(e.screen().height) / static_cast<float>(wh)};
  }
  void followWindow(Engine& e) const {
    if (ctx->headless()) return;
    int w = 0, h = 0;
    ctx->outputSize(w, h);
    if (w > 0 && h > 0) {
      e.screen().width = w;
      e.screen().height = h;
    }
  }
};

SdlHost::SdlHost() : m_impl(std::make_unique<Impl>()) {}
SdlHost::~SdlHost() = default;

bool SdlHost::init(const HostOptions& options) {
  if (m_impl->ctx) {
    Log::error("SDL host started twice");
    return false;
  }
  auto ctx = std::make_shared<SdlContext>();
  if (!ctx->init(options)) return false;
  m_impl->ctx = std::move(ctx);
  // Choosing a renderer may hide and show windows; those events say nothing
  // of the player leaving (the window starts shown and is redrawn anyway).
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_WINDOWEVENT);
  return true;
}

bool SdlHost::pumpEvents(Engine& engine) {
  if (!m_impl->ctx) return false;
  Impl& m = *m_impl;
  Input& in = engine.input();
  m.followWindow(engine);
  bool running = true;
  // Hidden, minimised or in the background is one state for the game: it is
  // told once when it goes (the arena pauses itself, the music stops, the
  // last-seen time is stored) and once when it comes back. A phone sends both
  // the application's and the window's events; a browser hides the window.
  auto setVisible = [&](bool v) {
    if (m.visible == v) return;
    m.visible = v;
    if (v) m.ctx->requestRedraw();
    engine.sendApplicationPause(!v);
  };
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT: running = false; break;
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
          in.queueDown(m.toPixels(engine, static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which != SDL_TOUCH_MOUSEID)
          in.queueMove(m.toPixels(engine, static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
          in.queueUp(m.toPixels(engine, static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
        break;
      // Only the first finger down is the pointer until it lifts.
      case SDL_FINGERDOWN:
        if (!m.fingerDown) {
          m.fingerDown = true;
          m.finger = ev.tfinger.fingerId;
          in.queueDown({ev.tfinger.x * static_cast<float>(engine.screen().width),
                        ev.tfinger.y * static_cast<float>(engine.screen().height)});
        }
        break;
      case SDL_FINGERMOTION:
        if (m.fingerDown && ev.tfinger.fingerId == m.finger)
          in.queueMove({ev.tfinger.x * static_cast<float>(engine.screen().width),
                        ev.tfinger.y * static_cast<float>(engine.screen().height)});
        break;
      case SDL_FINGERUP:
        if (m.fingerDown && ev.tfinger.fingerId == m.finger) {
          m.fingerDown = false;
          in.queueUp({ev.tfinger.x * static_cast<float>(engine.screen().width),
                      ev.tfinger.y * static_cast<float>(engine.screen().height)});
        }
        break;
      case SDL_KEYDOWN:
        if (!ev.key.repeat &&
            (ev.key.keysym.scancode == SDL_SCANCODE_ESCAPE || ev.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
          in.queueBack();
        break;
      case SDL_APP_WILLENTERBACKGROUND: setVisible(false); break;
      case SDL_APP_DIDENTERFOREGROUND: setVisible(true); break;
      case SDL_WINDOWEVENT:
        // Only the game's own window: windows tried and closed while the
        // renderer was chosen leave their events behind.
        if (m.ctx->window() && ev.window.windowID != SDL_GetWindowID(m.ctx->window())) break;
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            m.followWindow(engine);
            m.ctx->requestRedraw();
            break;
          case SDL_WINDOWEVENT_HIDDEN:
          case SDL_WINDOWEVENT_MINIMIZED: setVisible(false); break;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            setVisible(true);
            m.ctx->requestRedraw();
            break;
          case SDL_WINDOWEVENT_EXPOSED: m.ctx->requestRedraw(); break;
          default: break;
        }
        break;
      default: break;
    }
  }
  return running;
}

std::unique_ptr<RenderBackend> SdlHost::makeRenderBackend() {
  if (!m_impl->ctx) {
    Log::error("makeRenderBackend before the SDL host started");
    return std::make_unique<RecordingBackend>();
  }
  auto backend = std::make_unique<SdlRenderBackend>(m_impl->ctx);
  for (auto& a : m_impl->ahead) backend->adoptAhead(std::move(a));
  m_impl->ahead.clear();
  return backend;
}

void SdlHost::rasteriseAhead(const std::string& file, int w, int h) {
  if (file.empty() || w < 1 || h < 1) return;
  m_impl->ahead.push_back(std::make_unique<SdlRasterAhead>(file, w, h));
}

std::unique_ptr<AudioBackend> SdlHost::makeAudioBackend() {
  if (!m_impl->ctx || !m_impl->ctx->mixerOpen()) return std::make_unique<NullAudioBackend>();
  return std::make_unique<SdlMixerBackend>(m_impl->ctx);
}

void SdlHost::present() {
  SdlContext* c = m_impl->ctx.get();
  if (!c || c->headless() || !c->renderer()) return;
  // The screen keeps the last frame presented; an unchanged one is not sent again.
  if (c->frameUnchanged()) {
    c->setFrameUnchanged(false);
    return;
  }
  SDL_RenderPresent(c->renderer());
}

bool SdlHost::visible() const { return m_impl->ctx && !m_impl->ctx->headless() && m_impl->visible; }

void SdlHost::waitForNextFrame(double frameStart) {
  if (!m_impl->ctx || m_impl->ctx->headless()) return;
  const double period = 1.0 / static_cast<double>(refreshRate());
  const double left = frameStart + period - nowSeconds();
  // With vsync the present has already waited out the frame; without it (the
  // software renderer, a driver that ignores it, a frame not presented) the
  // rest of the frame is slept, waking early for input.
  if (left > 0.001) SDL_WaitEventTimeout(nullptr, static_cast<int>(left * 1000.0));
}

double SdlHost::nowSeconds() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

int SdlHost::refreshRate() const {
  if (!m_impl->ctx || !m_impl->ctx->window()) return 60;
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(m_impl->ctx->window());
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

}  // namespace eng
