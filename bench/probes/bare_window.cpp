// A bare SDL window that draws one picture (a screenshot of the game's frame)
// every frame, with the renderer the game asks for (accelerated with vsync,
// else software): the floor that the game's own memory and start-up are
// measured against. Prints "First frame drawn N ms after start" like the game.
//
//   reef_bare_window PICTURE.png [WxH]
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  if (argc < 2) {
    std::fprintf(stderr, "usage: reef_bare_window PICTURE.png [WxH]\n");
    return 2;
  }
  int w = 1920, h = 1080;
  if (argc > 2 && std::sscanf(argv[2], "%dx%d", &w, &h) != 2) return 2;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  IMG_Init(IMG_INIT_PNG);
  SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!win) return 1;
  SDL_Renderer* r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  if (!r) return 1;
  SDL_Texture* picture = IMG_LoadTexture(r, argv[1]);
  if (!picture) {
    std::fprintf(stderr, "reef_bare_window: %s\n", IMG_GetError());
    return 1;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(r, &info);
  bool first = true, running = true;
  while (running) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
      if (ev.type == SDL_QUIT) running = false;
    SDL_RenderClear(r);
    SDL_RenderCopy(r, picture, nullptr, nullptr);
    SDL_RenderPresent(r);
    if (first) {
      first = false;
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
      std::fprintf(stderr, "First frame drawn %lld ms after start (%s)\n", static_cast<long long>(ms.count()),
                   info.name);
    }
    // Without vsync a bare loop would spin: cap it like the game does.
    if (!(info.flags & SDL_RENDERER_PRESENTVSYNC)) SDL_Delay(16);
  }
  SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(win);
  IMG_Quit();
  SDL_Quit();
  return 0;
}
