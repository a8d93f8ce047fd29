/*
 * Reads an SVG file and rasterises it on a thread started by the constructor, leaving a surface
 * that take hands over or the destructor frees.
 */
#include "engine/sdl/SdlRasterAhead.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <sstream>
#include <system_error>

namespace eng {

SDL_Surface* rasteriseSvg(const std::string& svg, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
  SDL_Surface* surf = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  return surf;
}

SdlRasterAhead::SdlRasterAhead(std::string file, int w, int h) : m_file(std::move(file)), m_w(w), m_h(h) {
#if !(defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__))
  try {
    m_thread = std::thread([this] { run(); });
  } catch (const std::system_error&) {
    // No thread to be had: the cache rasterises the file when it is drawn.
  }
#endif
}

SdlRasterAhead::~SdlRasterAhead() {
  if (m_thread.joinable()) m_thread.join();
  if (m_surface) SDL_FreeSurface(m_surface);
}

// Any failure just leaves m_surface null, which take passes on.
void SdlRasterAhead::run() {
  std::ifstream in(m_file, std::ios::binary);
  if (!in) return;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (!in.bad()) m_surface = rasteriseSvg(ss.str(), m_w, m_h);
}

SDL_Surface* SdlRasterAhead::take() {
  // Joining makes the thread's write to m_surface visible here; a second call finds nothing to
  // join and returns nullptr.
  if (m_thread.joinable()) m_thread.join();
  SDL_Surface* s = m_surface;
  m_surface = nullptr;
  return s;
}

}  // namespace eng
