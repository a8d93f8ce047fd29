// A real window (on SDL's dummy video driver): a frame that is call for call
// the one on the screen is neither drawn nor presented again, but one whose
// window was exposed or resized is; a screenshot still shows such a frame;
// and a hidden, minimised or backgrounded window reports that nothing should
// be drawn.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RenderBackend.h"
#include "engine/sdl/SdlHost.h"
#include "tests/engine/sdl/SdlFixture.h"

using namespace sdl_test;

namespace {

class SdlWindow : public ::testing::Test {
protected:
  void SetUp() override {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    HostOptions o;
    o.width = 64;
    o.height = 48;
    ASSERT_TRUE(host.init(o));
    backend = host.makeRenderBackend();
    // The host's window: the newest one there is.
    for (Uint32 id = 1; id < 10000; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id)) window = w;
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override { backend.reset(); }

  // One frame: a solid rectangle of that colour over the whole window.
  void frame(Color c) {
    backend->beginFrame(64, 48, {0, 0, 0, 1});
    DrawSprite d;
    d.center = {32, 24};
    d.size = {64, 48};
    d.tint = c;
    backend->drawSprite(d);
    backend->endFrame();
    host.present();
  }
  // The window's own pixels, as the player sees them.
  Rgb onScreen() {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s || SDL_LockSurface(s) != 0) return {-1, -1, -1};
    Uint8 r = 0, g = 0, b = 0;
    const auto* row = static_cast<const Uint8*>(s->pixels) + 24 * s->pitch;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[32], s->format, &r, &g, &b);
    SDL_UnlockSurface(s);
    return {r, g, b};
  }
  // Paints the screen behind the renderer's back.
  void scribble() {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 255, 0));
  }
  void windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(window);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    host.pumpEvents(engine);
  }

  SdlHost host;
  Engine engine;
  std::unique_ptr<RenderBackend> backend;
  SDL_Window* window = nullptr;
};

TEST_F(SdlWindow, AFrameLikeTheLastIsNotDrawnAgainUntilTheWindowNeedsIt) {
  frame({1, 0, 0, 1});
  ASSERT_TRUE(near(onScreen(), kRed)) << onScreen();
  scribble();
  frame({1, 0, 0, 1});
  EXPECT_TRUE(near(onScreen(), kGreen)) << "the unchanged frame was drawn again: " << onScreen();
  frame({0, 0, 1, 1});
  EXPECT_TRUE(near(onScreen(), kBlue)) << "a changed frame is drawn: " << onScreen();
  for (Uint8 event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_RESTORED}) {
    scribble();
    windowEvent(event);
    frame({0, 0, 1, 1});
    EXPECT_TRUE(near(onScreen(), kBlue)) << "window event " << int(event) << ": " << onScreen();
  }
}

TEST_F(SdlWindow, AScreenshotOfAFrameThatWasNotDrawnAgainShowsIt) {
  frame({1, 0, 0, 1});
  frame({1, 0, 0, 1});
  const std::string path = (std::filesystem::temp_directory_path() / "reef_sdl_window_shot.png").string();
  ASSERT_TRUE(backend->saveScreenshot(path));
  Picture p(path);
  ASSERT_TRUE(p.ok());
  EXPECT_TRUE(near(p.at(32, 24), kRed)) << p.at(32, 24);
  std::filesystem::remove(path);
}

TEST_F(SdlWindow, HiddenMinimisedAndBackgroundedWindowsAreNotVisible) {
  EXPECT_TRUE(host.visible());
  const struct {
    Uint8 hide, show;
  } cases[] = {{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}};
  for (const auto& c : cases) {
    windowEvent(c.hide);
    EXPECT_FALSE(host.visible()) << int(c.hide);
    windowEvent(c.show);
    EXPECT_TRUE(host.visible()) << int(c.show);
  }
  for (Uint32 type : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND}) {
    SDL_Event e{};
    e.type = type;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    host.pumpEvents(engine);
    EXPECT_EQ(host.visible(), type == SDL_APP_DIDENTERFOREGROUND) << type;
  }
}

// Going out of sight tells the game once (its application-pause callbacks),
// however many of the hide events come; coming back tells it once too.
TEST_F(SdlWindow, GoingOutOfSightAndBackTellsTheGameOnceEach) {
  struct Journal final : eng::Behaviour<Journal> {
    std::vector<bool> pauses;
    void onApplicationPause(bool paused) override { pauses.push_back(paused); }
  };
  Journal& j = engine.createObject("journal").addComponent<Journal>();
  engine.step(1.0f / 60);
  auto appEvent = [&](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    host.pumpEvents(engine);
  };
  windowEvent(SDL_WINDOWEVENT_MINIMIZED);
  windowEvent(SDL_WINDOWEVENT_HIDDEN);
  EXPECT_EQ(j.pauses, (std::vector<bool>{true}));
  windowEvent(SDL_WINDOWEVENT_RESTORED);
  windowEvent(SDL_WINDOWEVENT_SHOWN);
  EXPECT_EQ(j.pauses, (std::vector<bool>{true, false}));
  appEvent(SDL_APP_WILLENTERBACKGROUND);
  windowEvent(SDL_WINDOWEVENT_HIDDEN);
  appEvent(SDL_APP_DIDENTERFOREGROUND);
  EXPECT_EQ(j.pauses, (std::vector<bool>{true, false, true, false}));
}

TEST(SdlHeadless, IsNeverVisibleAndNeverWaits) {
  SdlHost host;
  HostOptions o;
  o.headless = true;
  o.width = 64;
  o.height = 64;
  ASSERT_TRUE(host.init(o));
  EXPECT_FALSE(host.visible());
  // A frame that began long ago (or far ahead) must not make the headless runner sleep.
  host.waitForNextFrame(host.nowSeconds() + 3600);
}

}  // namespace
