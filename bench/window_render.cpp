// Drawing the busy arena in a real window (run it under Xvfb; SDL_RENDER_DRIVER
// picks "opengl" or "software") against a bare SDL loop that draws the same
// sprites, texts and discs with the same renderer in the same window: every
// texture made beforehand, one SDL_RenderCopyEx per call, nothing else. The
// two are timed frame by frame in turns, in the same run, and the counters
// give each one's median frame in microseconds and their ratio (game / bare).
// A frame is drawn, read back (one pixel, so that the renderer has finished
// it) and presented. The arena moves between frames (the engine steps,
// untimed), so every frame has new content to draw.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchArena.h"
#include "content/FishRoster.h"
#include "engine/sdl/SdlHost.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextCache.h"
#include "game/arena/BulletControl.h"
#include "game/arena/FishControl.h"
#include "game/arena/GunControl.h"
#include "game/arena/UiTextSpawmControl.h"
#include "game/arena/WebControl.h"
#include "game/fish/Swim.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// Passes every call to the game's backend and, when asked, keeps a copy of one
// frame's calls for the bare loop.
class Tee final : public eng::RenderBackend {
public:
  explicit Tee(std::unique_ptr<eng::RenderBackend> inner) : m_inner(std::move(inner)) {}
  void beginFrame(int w, int h, eng::Color c) override {
    if (record) copy.beginFrame(w, h, c);
    m_inner->beginFrame(w, h, c);
  }
  void drawSprite(const eng::DrawSprite& d) override {
    if (record) copy.drawSprite(d);
    m_inner->drawSprite(d);
  }
  void drawText(const eng::DrawText& d) override {
    if (record) copy.drawText(d);
    m_inner->drawText(d);
  }
  void drawDisc(const eng::DrawDisc& d) override {
    if (record) copy.drawDisc(d);
    m_inner->drawDisc(d);
  }
  void endFrame() override { m_inner->endFrame(); }
  bool saveScreenshot(const std::string& p) override { return m_inner->saveScreenshot(p); }
  bool record = false;
  eng::RecordingBackend copy;

private:
  std::unique_ptr<eng::RenderBackend> m_inner;
};

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The bare loop: its own textures for everything the recorded frame draws.
class BareLoop final {
public:
  BareLoop(SDL_Renderer* r, const eng::RecordingBackend& frame) : m_r(r), m_frame(frame) {
    TTF_Init();
    for (const eng::DrawSprite& d : frame.sprites) sprite(d);
    for (const eng::DrawText& t : frame.texts) text(t);
  }
  ~BareLoop() {
    for (auto& [k, t] : m_textures) SDL_DestroyTexture(t);
    for (auto& [k, t] : m_texts) SDL_DestroyTexture(t);
    for (auto& [k, f] : m_fonts) TTF_CloseFont(f);
    if (m_solid) SDL_DestroyTexture(m_solid);
  }
  void draw() {
    const eng::Color c = m_frame.clear;
    SDL_SetRenderDrawColor(m_r, byte(c.r), byte(c.g), byte(c.b), 255);
    SDL_RenderClear(m_r);
    for (const eng::DrawSprite& d : m_frame.sprites) {
      SDL_Texture* t = sprite(d);
      if (!t) continue;
      SDL_SetTextureColorMod(t, byte(d.tint.r), byte(d.tint.g), byte(d.tint.b));
      SDL_SetTextureAlphaMod(t, byte(d.tint.a));
      const SDL_FRect dst{d.center.x - d.size.x / 2, d.center.y - d.size.y / 2, d.size.x, d.size.y};
      const int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
      SDL_RenderCopyExF(m_r, t, nullptr, &dst, -d.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    for (const eng::DrawText& d : m_frame.texts) {
      SDL_Texture* t = text(d);
      if (!t) continue;
      int w = 0, h = 0;
      SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
      const SDL_FRect dst{d.pos.x - static_cast<float>(w) / 2, d.pos.y - static_cast<float>(h) / 2,
                          static_cast<float>(w), static_cast<float>(h)};
      if (d.outline.a > 0) {  // the game draws an outline under such text
        SDL_SetTextureColorMod(t, byte(d.outline.r), byte(d.outline.g), byte(d.outline.b));
        SDL_SetTextureAlphaMod(t, byte(d.outline.a * d.color.a));
        const SDL_FRect under{dst.x - 1, dst.y - 1, dst.w + 2, dst.h + 2};
        SDL_RenderCopyF(m_r, t, nullptr, &under);
      }
      SDL_SetTextureColorMod(t, byte(d.color.r), byte(d.color.g), byte(d.color.b));
      SDL_SetTextureAlphaMod(t, byte(d.color.a));
      SDL_RenderCopyF(m_r, t, nullptr, &dst);
    }
    for (const eng::DrawDisc& d : m_frame.discs) {
      SDL_SetTextureColorMod(solid(), byte(d.color.r), byte(d.color.g), byte(d.color.b));
      const SDL_FRect dst{d.center.x - d.radius, d.center.y - d.radius, d.radius * 2, d.radius * 2};
      SDL_RenderCopyF(m_r, solid(), nullptr, &dst);
    }
  }

private:
  SDL_Texture* solid() {
    if (!m_solid) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
      m_solid = SDL_CreateTextureFromSurface(m_r, s);
      SDL_FreeSurface(s);
      SDL_SetTextureBlendMode(m_solid, SDL_BLENDMODE_BLEND);
    }
    return m_solid;
  }
  SDL_Texture* sprite(const eng::DrawSprite& d) {
    if (d.file.empty() || d.placeholder) return solid();
    int w = 0, h = 0;
    eng::SdlRenderBackend::rasterSizeFor(d, w, h);
    const std::string key = d.file + "@" + std::to_string(w) + "x" + std::to_string(h);
    if (auto it = m_textures.find(key); it != m_textures.end()) return it->second;
    std::ifstream in(d.file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string svg = bytes.str();
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    SDL_Texture* t = s ? SDL_CreateTextureFromSurface(m_r, s) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return m_textures[key] = t;
  }
  SDL_Texture* text(const eng::DrawText& d) {
    const int pt = std::max(4, static_cast<int>(std::lround(d.pixelHeight / 0.73f)));
    const std::string key = d.text + "@" + std::to_string(pt);
    if (auto it = m_texts.find(key); it != m_texts.end()) return it->second;
    TTF_Font*& f = m_fonts[pt];
    if (!f) f = TTF_OpenFont(eng::SdlTextCache::fontPath(true).c_str(), pt);
    SDL_Surface* s = f ? TTF_RenderUTF8_Blended(f, d.text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
    SDL_Texture* t = s ? SDL_CreateTextureFromSurface(m_r, s) : nullptr;
    if (s) SDL_FreeSurface(s);
    return m_texts[key] = t;
  }
  SDL_Renderer* m_r;
  const eng::RecordingBackend& m_frame;
  std::map<std::string, SDL_Texture*> m_textures, m_texts;
  std::map<int, TTF_Font*> m_fonts;
  SDL_Texture* m_solid = nullptr;
};

// The arena of the arena_frame bench (200 fish, 20 nets, 50 score texts) in a window.
struct WindowArena {
  eng::SdlHost host;
  std::unique_ptr<bench::ArenaEngine> arena;
  Tee* tee = nullptr;
  SDL_Renderer* renderer = nullptr;

  bool start() {
    eng::HostOptions o;
    o.width = kWidth;
    o.height = kHeight;
    if (!host.init(o)) return false;
    for (Uint32 id = 1; id < 1000 && !renderer; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id)) renderer = SDL_GetRenderer(w);
    if (!renderer) return false;
    arena = std::make_unique<bench::ArenaEngine>(false);
    eng::Engine& e = arena->e;
    e.screen().width = kWidth;
    e.screen().height = kHeight;
    auto t = std::make_unique<Tee>(host.makeRenderBackend());
    tee = t.get();
    eng::RenderSystem::of(e)->setBackend(std::move(t));
    eng::Random& rnd = e.random();
    for (int i = 0; i < 200; ++i) {
      const int k = 1 + i % 12;
      eng::GameObject& tp = reef::makeFishTemplate(e, k, "Fish" + std::to_string(k) + "FreeSign");
      eng::GameObject* f = e.instantiate(tp.handle(), {rnd.range(-8.0f, 8.0f), rnd.range(-4.5f, 4.5f), 0},
                                         static_cast<float>(rnd.range(0, 360)));
      if (auto* s = f->getComponent<reef::Swim>()) s->Speed = 0.01f;
      f->getComponent<reef::FishControl>()->_hp = 1 << 30;
    }
    refill();
    e.step(1.0f / 60);
    return true;
  }
  // Nets live 0.9 s and score texts 0.8 s: new ones every 40 frames keep the sea busy.
  void refill() {
    eng::Engine& e = arena->e;
    eng::Random& rnd = e.random();
    auto* bullet = reef::GunControl::Instance->Bullet.get()->getComponent<reef::BulletControl>();
    for (int i = 0; i < 20; ++i)
      if (eng::GameObject* n = e.instantiate(bullet->_web, {rnd.range(-7.0f, 7.0f), rnd.range(-4.0f, 4.0f), 0}, 0))
        n->getComponent<reef::WebControl>()->InitWeb(1 + i % 9);
    for (int i = 0; i < 50; ++i) reef::UiTextSpawmControl::Instance->CallTextEff({rnd.range(-7.0f, 7.0f), 0, 0}, 5);
  }
};

// Waits for the renderer to finish the frame: one pixel read back.
void finish(SDL_Renderer* r) {
  Uint32 px = 0;
  const SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
  benchmark::DoNotOptimize(px);
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_WindowArenaAgainstBareLoop(benchmark::State& state) {
  WindowArena w;
  if (!w.start()) {
    state.SkipWithError("no window (run under xvfb-run)");
    return;
  }
  eng::Engine& e = w.arena->e;
  // One recorded frame for the bare loop, and every texture of both made.
  w.tee->record = true;
  e.render();
  w.host.present();
  w.tee->record = false;
  BareLoop bare(w.renderer, w.tee->copy);
  bare.draw();
  SDL_RenderPresent(w.renderer);
  SDL_RendererInfo info;
  SDL_GetRendererInfo(w.renderer, &info);
  state.SetLabel(std::string(info.name) + ", " + std::to_string(w.tee->copy.sprites.size()) + " sprites, " +
                 std::to_string(w.tee->copy.texts.size()) + " texts");
  std::vector<double> game, plain;
  int frame = 0;
  using clock = std::chrono::steady_clock;
  for (auto _ : state) {
    state.PauseTiming();
    if (++frame % 40 == 0) w.refill();
    e.step(1.0f / 60);
    SDL_PumpEvents();
    state.ResumeTiming();
    const auto t0 = clock::now();
    e.render();
    finish(w.renderer);
    w.host.present();
    const auto t1 = clock::now();
    bare.draw();
    finish(w.renderer);
    SDL_RenderPresent(w.renderer);
    const auto t2 = clock::now();
    game.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    plain.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
  }
  state.counters["game_us"] = median(game);
  state.counters["bare_us"] = median(plain);
  state.counters["ratio"] = median(plain) > 0 ? median(game) / median(plain) : 0;
}
BENCHMARK(BM_WindowArenaAgainstBareLoop)->Iterations(120)->Unit(benchmark::kMicrosecond);

}  // namespace
