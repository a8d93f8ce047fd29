// Drawing the busy arena in a real window (run it under Xvfb; SDL_RENDER_DRIVER
// picks "opengl" or "software") against a bare SDL loop that draws the same
// sprites, texts and discs with the same renderer in the same window: every
// texture made beforehand, one SDL_RenderCopyEx per call, nothing else. The
// two are timed frame by frame in turns, in the same run, and the counters
// give each one's median frame in microseconds and their ratio (game / bare);
// which of the two goes first alternates from frame to frame. game_draws is the
// number of draw calls the game's last frame took (the bare loop: one a quad).
// A frame is drawn, read back (one pixel, so that the renderer has finished
// it) and presented. The arena moves between frames (the engine steps,
// untimed), so every frame has new content to draw.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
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
  eng::RenderBackend* inner() const { return m_inner.get(); }

private:
  std::unique_ptr<eng::RenderBackend> m_inner;
};

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The bare loop: its own textures for every sprite the recorded frame draws
// (the texts' are the game's text rasteriser's, made beforehand).
class BareLoop final {
public:
  BareLoop(SDL_Renderer* r, const eng::RecordingBackend& frame) : m_r(r), m_frame(frame) {
    for (const eng::DrawSprite& d : frame.sprites) sprite(d);
    for (const eng::DrawText& t : frame.texts) text(t);
  }
  ~BareLoop() {
    for (auto& [k, t] : m_textures) SDL_DestroyTexture(t);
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
    for (const Label& l : m_labels) {
      if (l.outline) {
        SDL_SetTextureColorMod(l.outline, l.outlineColor.r, l.outlineColor.g, l.outlineColor.b);
        SDL_SetTextureAlphaMod(l.outline, l.outlineColor.a);
        SDL_RenderCopyF(m_r, l.outline, nullptr, &l.outlineAt);
      }
      SDL_SetTextureColorMod(l.text, l.color.r, l.color.g, l.color.b);
      SDL_SetTextureAlphaMod(l.text, l.color.a);
      SDL_RenderCopyF(m_r, l.text, nullptr, &l.at);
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
  // The same text textures as the game's (its text rasteriser, made beforehand), placed the same way.
  void text(const eng::DrawText& d) {
    const int pt = m_textCache.pointSizeFor(d.pixelHeight, d.bold);
    eng::SdlTextCache::Metrics m;
    if (d.text.empty() || d.color.a <= 0 || !m_textCache.metrics(pt, d.bold, m)) return;
    const eng::SdlTextCache::Text* t = m_textCache.get(m_r, d.text, pt, d.bold, 0);
    if (!t) return;
    Label l;
    l.text = t->texture;
    float x = d.pos.x;
    if (d.align == 1) x -= static_cast<float>(t->w) * 0.5f;
    else if (d.align == 2) x -= static_cast<float>(t->w);
    const float y = d.pos.y - (static_cast<float>(m.ascent) - static_cast<float>(m.capHeight) * 0.5f);
    l.at = {x, y, static_cast<float>(t->w), static_cast<float>(t->h)};
    l.color = {byte(d.color.r), byte(d.color.g), byte(d.color.b), byte(d.color.a)};
    if (d.outline.a > 0) {
      const int o = std::max(1, pt / 14);
      if (const eng::SdlTextCache::Text* ot = m_textCache.get(m_r, d.text, pt, d.bold, o)) {
        l.outline = ot->texture;
        l.outlineAt = {x - static_cast<float>(o), y - static_cast<float>(o), static_cast<float>(ot->w),
                       static_cast<float>(ot->h)};
        l.outlineColor = {byte(d.outline.r), byte(d.outline.g), byte(d.outline.b), byte(d.outline.a * d.color.a)};
      }
    }
    m_labels.push_back(l);
  }
  struct Label {
    SDL_Texture* text = nullptr;
    SDL_Texture* outline = nullptr;
    SDL_FRect at{}, outlineAt{};
    SDL_Color color{}, outlineColor{};
  };
  eng::SdlTextCache m_textCache{4096};
  std::vector<Label> m_labels;
  SDL_Renderer* m_r;
  const eng::RecordingBackend& m_frame;
  std::map<std::string, SDL_Texture*> m_textures;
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

// This thread's processor time, in microseconds.
double cpuNow() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) * 1e-3;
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
  std::vector<double> game, plain, gameCpu, plainCpu;
  int frame = 0;
  using clock = std::chrono::steady_clock;
  for (auto _ : state) {
    state.PauseTiming();
    if (++frame % 40 == 0) w.refill();
    e.step(1.0f / 60);
    SDL_PumpEvents();
    state.ResumeTiming();
    auto drawGame = [&] {
      const auto t0 = clock::now();
      const double c0 = cpuNow();
      e.render();
      finish(w.renderer);
      game.push_back(std::chrono::duration<double, std::micro>(clock::now() - t0).count());
      gameCpu.push_back(cpuNow() - c0);
      w.host.present();
    };
    auto drawBare = [&] {
      const auto t0 = clock::now();
      const double c0 = cpuNow();
      bare.draw();
      finish(w.renderer);
      plain.push_back(std::chrono::duration<double, std::micro>(clock::now() - t0).count());
      plainCpu.push_back(cpuNow() - c0);
      SDL_RenderPresent(w.renderer);
    };
    // Turn about, so that neither always follows the other.
    if (frame % 2) {
      drawGame();
      drawBare();
    } else {
      drawBare();
      drawGame();
    }
  }
  state.counters["game_us"] = median(game);
  state.counters["bare_us"] = median(plain);
  // The drawing thread's own processor time (the rest is the renderer's threads, or waiting).
  state.counters["game_cpu_us"] = median(gameCpu);
  state.counters["bare_cpu_us"] = median(plainCpu);
  state.counters["ratio"] = median(plain) > 0 ? median(game) / median(plain) : 0;
  // Draw calls of the game's last frame (a batch of quads on one texture counts once).
  if (const auto* sdl = dynamic_cast<const eng::SdlRenderBackend*>(w.tee->inner()))
    state.counters["game_draws"] = sdl->lastFrameDrawCalls();
}
BENCHMARK(BM_WindowArenaAgainstBareLoop)->Iterations(120)->Unit(benchmark::kMicrosecond);

}  // namespace
