/*
 * Runs the real SDL drawing path without a window and turns the result into pixels a test can
 * compare. SetUp starts the host, hooks its backend into the engine, registers the test sprites
 * and adds a main and a UI camera. A test then places objects, calls shot() to render, save and
 * reload the frame, and reads colours from the returned Picture. The engine draws through a
 * backend made by the host, so the host has to be started first and destroyed last.
 */
#pragma once
// A headless SDL host (dummy drivers, software renderer on a surface) with an
// engine drawing through it, and helpers to read back the pixels it drew.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Ui.h"
#include "engine/sdl/SdlHost.h"

namespace sdl_test {

using namespace eng;

inline std::string dataFile(const std::string& name) { return std::string(REEF_TEST_DIR) + "/engine/render/data/" + name; }

struct Rgb {
  int r = 0, g = 0, b = 0;
};

/// A PNG read back into memory.
class Picture {
public:
  // A file that can't be loaded or converted leaves the surface null; ok() tells, and width() and
  // height() are then 0.
  explicit Picture(const std::string& path) {
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
      // Brought to one known 32-bit format, so that at() can take the channels apart by fixed
      // shifts whatever the PNG's own format. The conversion makes a new surface, hence the
      // release of the loaded one.
      m_s = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(s);
    }
  }
  ~Picture() {
    if (m_s) SDL_FreeSurface(m_s);
  }
  // The destructor frees the surface, so two copies would free it twice.
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  bool ok() const { return m_s != nullptr; }
  int width() const { return m_s ? m_s->w : 0; }
  int height() const { return m_s ? m_s->h : 0; }
  // Needs ok() and a pixel inside the picture. The pitch is the length of a row in bytes and may
  // include padding, so the row is found in bytes first and only then indexed as 32-bit pixels.
  // Alpha is dropped.
  Rgb at(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(m_s->pixels) + y * m_s->pitch;
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
  }

private:
  SDL_Surface* m_s = nullptr;
};

// Each channel may be off by the tolerance on its own, which leaves room for rounding and smoothed
// edges: 51 matches 63 but not 64.
inline bool near(Rgb a, Rgb b, int tolerance = 12) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& os, Rgb c) {
  return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kYellow{255, 255, 0};
constexpr Rgb kMagenta{255, 0, 255}, kBlack{0, 0, 0};
// The main camera's clear colour in these tests.
constexpr Color kClear{0.2f, 0.4f, 0.6f, 1};
// The same colour in bytes: 0.2, 0.4 and 0.6 times 255.
constexpr Rgb kClearRgb{51, 102, 153};

class SdlFixture : public ::testing::Test {
protected:
  // 320x180 at 100 px per unit: the view spans x -1.6..1.6, y -0.9..0.9.
  void SetUp() override {
    HostOptions o;
    o.headless = true;
    o.width = 320;
    o.height = 180;
    // A fatal failure in SetUp makes GoogleTest skip the test's body, so no test runs on a host
    // that did not start.
    ASSERT_TRUE(host.init(o));
    // The same size as the host's, so that places worked out by the engine match the pixels drawn.
    engine.screen().width = 320;
    engine.screen().height = 180;
    render = &addRenderSystems(engine, host.makeRenderBackend());
    for (const char* n : {"red_square", "halves", "top_bottom", "fish", "broken"})
      render->catalog().add(n, info(dataFile(std::string(n) + ".svg"), {1, 1}));
    render->catalog().add("fish", info(dataFile("fish.svg"), {1.2f, 0.6f}));
    GameObject& cam = engine.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    cam.addComponent<Camera>().background = kClear;
    GameObject& ui = engine.createObject("UICamera");
    ui.transform().setPosition({0, 0, -10});
    ui.addComponent<Camera>().isUi = true;
    // Named after the running test to keep tests' pictures apart. A parameterised test has a slash
    // in its name, so the path can be more than one level deep.
    dir = std::filesystem::temp_directory_path() /
          (std::string("reef_sdl_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  static SpriteInfo info(const std::string& file, Vec2 size) {
    SpriteInfo i;
    i.file = file;
    i.size = size;
    return i;
  }
  SpriteRenderer& sprite(const std::string& sprite, Vec3 at, Vec2 size = {0, 0}, const std::string& layer = "Default") {
    GameObject& g = engine.createObject(sprite);
    g.transform().setPosition(at);
    auto& r = g.addComponent<SpriteRenderer>();
    r.sprite = sprite;
    r.size = size;
    r.sortingLayer = layer;
    return r;
  }
  GameObject& uiObject(const std::string& name, Vec3 at) {
    GameObject& g = engine.createObject(name);
    g.setLayer("UI");
    g.transform().setPosition(at);
    return g;
  }
  /// Draws a frame, writes it as a PNG and reads it back.
  std::unique_ptr<Picture> shot(const std::string& name = "shot.png") {
    engine.render();
    const std::string path = (dir / name).string();
    // A failed save gives null, while a file that can't be read back gives a Picture whose ok() is
    // false.
    if (!render->backend()->saveScreenshot(path)) return nullptr;
    return std::make_unique<Picture>(path);
  }

  SdlHost host;  // declared first, so it outlives the engine and its backend
  Engine engine;
  // Points into the engine's render system and is null until SetUp has run.
  RenderSystem* render = nullptr;
  std::filesystem::path dir;
};

}  // namespace sdl_test
