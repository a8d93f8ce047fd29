/*
 * Starts SDL and its helper libraries, owns the drawing target, and takes it all down again.
 * init() needs video and a renderer to succeed, while missing sound or fonts are only logged.
 * Flags and pointers record what was really started, and the destructor releases just that.
 */
#include "engine/sdl/SdlContext.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace eng {
namespace {
constexpr int kMixerChannels = 32;
}

// Works after a partly failed init() too, since each step checks its own flag or pointer. The
// renderer goes before the surface or window it draws on.
SdlContext::~SdlContext() {
  if (m_mixer) Mix_CloseAudio();
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  if (m_target) SDL_FreeSurface(m_target);
  if (m_window) SDL_DestroyWindow(m_window);
  if (m_ttf) TTF_Quit();
  if (m_subsystems) SDL_QuitSubSystem(m_subsystems);
  // Subsystems are counted by SDL, so the full shutdown runs only when nobody else in the process
  // still holds one.
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

bool SdlContext::init(const HostOptions& o) {
  m_headless = o.headless;
  if (o.headless) {
    // Without a display SDL would quietly pick another driver: name them.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The last argument overwrites a value already in the environment. Both drivers must be named
    // before the subsystems start, which is when SDL reads them.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // a finger is reported once, as a finger
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");

  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    Log::error(std::string("SDL could not start: ") + SDL_GetError());
    return false;
  }
  m_subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
  // Started apart from video, so a machine without a sound device still runs, only silently.
  const bool audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (audio) m_subsystems |= SDL_INIT_AUDIO;
  else Log::info(std::string("No sound: ") + SDL_GetError());

  if (o.headless) {
    if (!makeTarget(o.width, o.height)) return false;
  } else {
    // With high density allowed, the renderer may have more pixels than the window has units,
    // which is why outputSize() asks the renderer.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                flags);
    if (!m_window) {
      Log::error(std::string("Cannot open the window: ") + SDL_GetError());
      return false;
    }
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m_renderer) {
      Log::info(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
      m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_renderer) {
      Log::error(std::string("Cannot create a renderer: ") + SDL_GetError());
      return false;
    }
  }
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);

  IMG_Init(IMG_INIT_PNG);
  if (TTF_Init() == 0) m_ttf = true;
  else Log::error(std::string("Fonts unavailable: ") + TTF_GetError());

  if (audio) {
    // A buffer of 1024 sample frames at 44100 Hz holds about 23 ms of sound.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
      m_mixer = true;
      // SDL_mixer opens with 8 channels; more sounds than that at once need this call.
      Mix_AllocateChannels(kMixerChannels);
    } else {
      Log::info(std::string("No sound: ") + Mix_GetError());
    }
  }
  return true;
}

bool SdlContext::makeTarget(int w, int h) {
  m_target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!m_target) {
    Log::error(std::string("Cannot create the off-screen target: ") + SDL_GetError());
    return false;
  }
  m_renderer = SDL_CreateSoftwareRenderer(m_target);
  if (!m_renderer) {
    Log::error(std::string("Cannot create the software renderer: ") + SDL_GetError());
    // Leaves no surface without a renderer, so outputSize() reports 0 x 0 after a failure.
    SDL_FreeSurface(m_target);
    m_target = nullptr;
    return false;
  }
  // The blend mode belongs to the renderer, so one made by resizeTarget() needs it set again.
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  return true;
}

bool SdlContext::resizeTarget(int w, int h) {
  if (!m_headless || w <= 0 || h <= 0) return false;
  // An unchanged size keeps the renderer, and with it the textures made from it.
  if (m_target && m_target->w == w && m_target->h == h) return true;
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  if (m_target) SDL_FreeSurface(m_target);
  // Cleared so that a failure in makeTarget() cannot leave the destructor freeing them a second
  // time.
  m_renderer = nullptr;
  m_target = nullptr;
  return makeTarget(w, h);
}

void SdlContext::outputSize(int& w, int& h) const {
  w = h = 0;
  if (m_target) {
    w = m_target->w;
    h = m_target->h;
  } else if (m_renderer) {
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
  }
}

}  // namespace eng
