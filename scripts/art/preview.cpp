// Development aid: rasterises catalogue sprites with SDL2_image (the same
// rasteriser the game uses) and lays them out on a labelled sheet.
//
//   g++ -std=c++20 -O1 scripts/art/preview.cpp -o /tmp/preview $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf)
//   /tmp/preview assets/catalog.json out.png [--ppu 100] [--width 1600] [--bg RRGGBB] name-prefix...
//
// Each sprite is drawn at its catalogue size times ppu pixels; a prefix list
// picks sprites whose names start with one of the prefixes (all when empty);
// a prefix ending in '$' picks exactly that name.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

struct Item {
  std::string name;
  SDL_Surface* img = nullptr;
};

bool natLess(const std::string& a, const std::string& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
      std::size_t ei = i, ej = j;
      while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
      while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
      const long va = std::strtol(a.substr(i, ei - i).c_str(), nullptr, 10);
      const long vb = std::strtol(b.substr(j, ej - j).c_str(), nullptr, 10);
      if (va != vb) return va < vb;
      i = ei;
      j = ej;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  return a.size() < b.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: preview catalog.json out.png [--ppu N] [--width W] [--bg RRGGBB] prefix...\n");
    return 2;
  }
  const std::string catPath = argv[1], outPath = argv[2];
  float ppu = 100;
  int sheetW = 1600;
  unsigned bg = 0x0E5A8A;
  std::vector<std::string> prefixes;
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--ppu" && i + 1 < argc) ppu = std::strtof(argv[++i], nullptr);
    else if (a == "--width" && i + 1 < argc) sheetW = std::atoi(argv[++i]);
    else if (a == "--bg" && i + 1 < argc) bg = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 16));
    else prefixes.push_back(a);
  }
  std::ifstream in(catPath);
  nlohmann::json cat = nlohmann::json::parse(in);
  const std::string dir = catPath.substr(0, catPath.find_last_of('/') + 1);

  SDL_Init(0);
  IMG_Init(IMG_INIT_PNG);
  TTF_Init();
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 12);

  std::vector<std::string> names;
  for (auto it = cat.begin(); it != cat.end(); ++it) {
    bool take = prefixes.empty();
    for (const auto& p : prefixes) {
      // "name$" matches that name only; anything else is a prefix
      if (!p.empty() && p.back() == '$') {
        if (it.key() == p.substr(0, p.size() - 1)) take = true;
      } else if (it.key().rfind(p, 0) == 0) {
        take = true;
      }
    }
    if (take) names.push_back(it.key());
  }
  std::sort(names.begin(), names.end(), natLess);

  std::vector<Item> items;
  for (const auto& n : names) {
    const auto& e = cat[n];
    const int w = std::max(1, static_cast<int>(e["w"].get<float>() * ppu + 0.5f));
    const int h = std::max(1, static_cast<int>(e["h"].get<float>() * ppu + 0.5f));
    const std::string file = dir + e["file"].get<std::string>();
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) {
      std::fprintf(stderr, "cannot load %s: %s\n", file.c_str(), IMG_GetError());
      continue;
    }
    items.push_back({n, s});
  }

  // Flow layout: rows of cells, each cell the sprite plus a label line.
  const int pad = 10, label = 16;
  int x = pad, y = pad, rowH = 0;
  std::vector<SDL_Rect> at;
  for (const auto& it : items) {
    const int cw = std::max(it.img->w, 90);
    if (x + cw + pad > sheetW && x > pad) {
      x = pad;
      y += rowH + label + pad;
      rowH = 0;
    }
    at.push_back({x, y, it.img->w, it.img->h});
    x += cw + pad;
    rowH = std::max(rowH, it.img->h);
  }
  const int sheetH = y + rowH + label + pad;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, sheetW, sheetH, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, (bg >> 16) & 255, (bg >> 8) & 255, bg & 255, 255));
  for (std::size_t i = 0; i < items.size(); ++i) {
    SDL_SetSurfaceBlendMode(items[i].img, SDL_BLENDMODE_BLEND);
    SDL_Rect r = at[i];
    SDL_BlitSurface(items[i].img, nullptr, sheet, &r);
    if (font) {
      SDL_Surface* t = TTF_RenderUTF8_Blended(font, items[i].name.c_str(), SDL_Color{255, 255, 255, 255});
      if (t) {
        SDL_Rect tr{at[i].x, at[i].y + at[i].h + 2, t->w, t->h};
        SDL_BlitSurface(t, nullptr, sheet, &tr);
        SDL_FreeSurface(t);
      }
    }
    SDL_FreeSurface(items[i].img);
  }
  IMG_SavePNG(sheet, outPath.c_str());
  std::printf("%zu sprites -> %s (%dx%d)\n", items.size(), outPath.c_str(), sheetW, sheetH);
  return 0;
}
