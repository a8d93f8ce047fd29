#pragma once
// An SVG rasterised ahead of time on a thread of its own while start-up does
// other work (SDL and the window take a good part of the first frame's wait):
// the texture cache takes the picture when that file is first drawn at that
// size. Where no thread can be started (a browser build without threads)
// nothing is done ahead and the cache rasterises the file when it is drawn.
#include <string>
#include <thread>

struct SDL_Surface;

namespace eng {

/// The one way the game rasterises an SVG: text of the file at w x h pixels, or nullptr
/// (SDL_image's error says why). Safe to call on any thread.
SDL_Surface* rasteriseSvg(const std::string& svg, int w, int h);

class SdlRasterAhead final {
public:
  /// Starts rasterising the file at w x h pixels (when a thread can be had).
  SdlRasterAhead(std::string file, int w, int h);
  /// Waits for the thread and frees a picture that was not taken.
  ~SdlRasterAhead();
  SdlRasterAhead(const SdlRasterAhead&) = delete;
  SdlRasterAhead& operator=(const SdlRasterAhead&) = delete;

  const std::string& file() const { return m_file; }
  int width() const { return m_w; }
  int height() const { return m_h; }
  /// Waits for the picture and hands it over (the caller frees it). nullptr when nothing
  /// was started, the file could not be read or rasterised (the cache then tries itself and
  /// says why), or it was taken already.
  SDL_Surface* take();

private:
  void run();

  std::string m_file;
  int m_w, m_h;
  SDL_Surface* m_surface = nullptr;  // written by the thread, read after join
  std::thread m_thread;
};

}  // namespace eng
