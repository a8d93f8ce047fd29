#include "app/lib/Program.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/lib/OpeningPicture.h"
#include "app/lib/Scenario.h"
#include "app/lib/StoreJson.h"
#include "content/Game.h"
#include "engine/ads/SimulatedAds.h"
#include "engine/ads/SimulatedReview.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/sqlite/SqlitePrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Ui.h"
#include "engine/sdl/SdlHost.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "game/arena/GunControl.h"
#endif

namespace reef {
namespace {
constexpr float kFixedStep = 1.0f / 60.0f;

// Reads a whole file; on failure says why in `why` (a folder, missing,
// unreadable, a read error).
bool readFile(const std::string& path, std::string& out, std::string& why) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    why = "it is a folder";
    return false;
  }
  errno = 0;
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    why = errno ? std::strerror(errno) : "cannot open it";
    return false;
  }
  std::string text;
  char buf[65536];
  while (f.read(buf, sizeof buf) || f.gcount() > 0) text.append(buf, static_cast<std::size_t>(f.gcount()));
  if (f.bad()) {
    why = "read error";
    return false;
  }
  out = std::move(text);
  return true;
}

bool writeFile(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  f << text;
  return static_cast<bool>(f);
}

// Clicks the button on the first active object of that name, as a tap on it
// would: the button must be enabled and interactable.
bool pressButton(eng::Engine& e, const std::string& name) {
  for (eng::GameObject* g : e.activeObjects())
    if (g->name() == name)
      if (auto* b = g->getComponent<eng::UiButton>(); b && b->isActiveAndEnabled() && b->interactable) {
        b->click();
        return true;
      }
  return false;
}

// Where a tap lands on the first active object of that name in the sea (not
// on the UI, no button of its own: a level sign on the map): its centre in
// screen pixels through the main camera. False when there is no such object,
// no main camera, or it is off the screen.
bool screenPointOf(const eng::Engine& e, const std::string& name, eng::Vec2& at) {
  const eng::Camera* cam = eng::Camera::main(e);
  if (!cam) return false;
  for (eng::GameObject* g : e.activeObjects())
    if (g->name() == name && g->layer() != "UI" && !g->getComponent<eng::UiButton>()) {
      const eng::Vec3 s = cam->worldToScreenPoint(g->transform().position());
      if (s.x < 0 || s.y < 0 || s.x > static_cast<float>(e.screen().width) ||
          s.y > static_cast<float>(e.screen().height))
        return false;
      at = {s.x, s.y};
      return true;
    }
  return false;
}

// A scenario's point on the screen: coordinates far outside it would send the
// cannon and its bullets toward infinity, so they are moved to the nearest edge.
eng::Vec2 onScreen(const eng::Engine& e, float x, float y) {
  const float w = static_cast<float>(e.screen().width), h = static_cast<float>(e.screen().height);
  return {std::clamp(x, 0.0f, w), std::clamp(y, 0.0f, h)};
}

int runHeadless(const ProgramOptions& o) {
  std::vector<ScenarioCommand> commands;
  if (!o.script.empty()) {
    std::string text, why;
    if (!readFile(o.script, text, why)) {
      std::fprintf(stderr, "reefshot: --script: cannot read scenario %s: %s\n", o.script.c_str(), why.c_str());
      return 2;
    }
    ScenarioParse parsed = parseScenario(text);
    if (!parsed.ok()) {
      std::fprintf(stderr, "reefshot: %s: %s\n", o.script.c_str(), parsed.error.c_str());
      return 2;
    }
    commands = std::move(parsed.commands);
  }
  GameSession s;
  if (!s.start(o)) return 1;
  eng::Engine& e = s.engine();
  const std::string scene = o.scene.empty() ? (e.sceneNames().empty() ? "" : e.sceneNames().front()) : o.scene;
  if (!e.hasScene(scene)) {
    std::fprintf(stderr, "reefshot: unknown scene \"%s\"\n", scene.c_str());
    return 2;
  }
  e.loadSceneNow(scene);

  std::size_t next = 0;
  bool releasePending = false;
  eng::Vec2 releaseAt;
  // A drag in progress: the finger went down at `from` in the frame at `start`
  // and moves on a straight line to `to`, a step each frame, for `seconds`.
  struct Drag {
    bool active = false;
    double start = 0, seconds = 0;
    eng::Vec2 from, to;
  } drag;
  // A press of an object without a button: tapped in the next frame.
  bool tapPending = false;
  eng::Vec2 tapAt;
  bool quit = false;
  int exitCode = 0;
  // A scenario command that cannot be carried out stops the run, naming its line.
  auto failAt = [&](const ScenarioCommand& c, const std::string& why) {
    std::fprintf(stderr, "reefshot: %s: line %d: %s\n", o.script.c_str(), c.line, why.c_str());
    exitCode = 1;
    quit = true;
  };
  // A wide counter, so that --frames at its largest ends instead of overflowing.
  for (long long frame = 1; frame <= o.frames && !quit; ++frame) {
    const double frameTime = frame * static_cast<double>(kFixedStep);
    if (releasePending) {
      e.input().queueUp(releaseAt);
      releasePending = false;
    }
    if (tapPending) {
      e.input().queueDown(tapAt);
      releaseAt = tapAt;
      releasePending = true;
      tapPending = false;
    }
    if (drag.active) {
      const double f = std::min(1.0, (frameTime - drag.start) / drag.seconds);
      const eng::Vec2 at = drag.from + (drag.to - drag.from) * static_cast<float>(f);
      e.input().queueMove(at);
      if (f >= 1.0) {
        // Lifted in the next frame, where it stopped.
        drag.active = false;
        releaseAt = drag.to;
        releasePending = true;
      }
    }
    std::vector<const ScenarioCommand*> afterStep;
    while (next < commands.size() && commands[next].time <= frameTime + 1e-9) {
      const ScenarioCommand& c = commands[next++];
      using K = ScenarioCommand::Kind;
      switch (c.kind) {
        case K::Tap:
          releaseAt = onScreen(e, c.x, c.y);
          e.input().queueDown(releaseAt);
          releasePending = true;
          break;
        case K::Down: e.input().queueDown(onScreen(e, c.x, c.y)); break;
        case K::Move: e.input().queueMove(onScreen(e, c.x, c.y)); break;
        case K::Up: e.input().queueUp(onScreen(e, c.x, c.y)); break;
        case K::Drag:
          drag = {true, frameTime, c.seconds, onScreen(e, c.x, c.y), onScreen(e, c.x2, c.y2)};
          e.input().queueDown(drag.from);
          break;
        case K::Back: e.input().queueBack(); break;
        default: afterStep.push_back(&c); break;
      }
    }
    e.step(kFixedStep);
    e.prefs().flushPending();
    // Presses run after the frame's own input, like a click on a button.
    for (const ScenarioCommand* c : afterStep) {
      using K = ScenarioCommand::Kind;
      if (quit) break;
      if (c->kind == K::Press) {
        if (pressButton(e, c->arg)) continue;
        if (screenPointOf(e, c->arg, tapAt)) tapPending = true;
        else failAt(*c, "no active button named " + c->arg + ", nor an object of that name on the screen");
      } else if (c->kind == K::Screenshot) {
        if (!s.screenshot(c->arg)) failAt(*c, "could not write screenshot " + c->arg);
      } else if (c->kind == K::Dump) {
        if (!writeFile(c->arg, dumpJson(e))) failAt(*c, "could not write dump " + c->arg);
      } else if (c->kind == K::Quit) {
        quit = true;
      }
    }
    for (const auto& [shotFrame, path] : o.screenshots)
      if (shotFrame == frame && !s.screenshot(path)) exitCode = 1;
    if (s.platform().quitRequested()) quit = true;
  }
  e.sendApplicationQuit();
  if (!o.dump.empty() && !writeFile(o.dump, dumpJson(e))) {
    eng::Log::error("Could not write dump " + o.dump);
    exitCode = 1;
  }
  return exitCode;
}

// The window's loop: one frame per call, nothing blocks inside it.
struct WindowLoop {
  GameSession s;
  double last = 0;
  double frameStart = 0;  // when the latest frame began (nowSeconds)

  bool runFrame() {
    eng::Engine& e = s.engine();
    if (!s.host().pumpEvents(e)) return false;
    const double now = s.host().nowSeconds();
    frameStart = now;
    float dt = static_cast<float>(now - last);
    last = now;
    if (dt > 0.1f) dt = 0.1f;
    if (dt < 0) dt = 0;
    e.step(dt);
    e.prefs().flushPending();
    // Nothing is drawn while no one can see it.
    if (s.host().visible()) {
      s.render();
      s.host().present();
    }
    return !s.platform().quitRequested();
  }
};

#ifdef __EMSCRIPTEN__
// The browser owns the loop: it calls this from its animation-frame
// callback. Afterwards the page copies the save folder to IndexedDB when a
// commit changed it (web/pre.js), so every committed value is kept.
WindowLoop* webLoop = nullptr;

EM_JS(void, reef_web_after_frame, (int running), {
  if (Module.reefAfterFrame) Module.reefAfterFrame(running);
});

void webFrame() {
  const bool running = webLoop->runFrame();
  if (!running) {
    webLoop->s.engine().sendApplicationQuit();
    emscripten_cancel_main_loop();
  }
  reef_web_after_frame(running ? 1 : 0);
}
#endif

int runWindowed(const ProgramOptions& o) {
  auto loop = std::make_unique<WindowLoop>();
  if (!loop->s.start(o)) return 1;
  eng::Engine& e = loop->s.engine();
  const std::string scene = o.scene.empty() ? e.sceneNames().front() : o.scene;
  if (!e.hasScene(scene)) {
    std::fprintf(stderr, "reefshot: unknown scene \"%s\"\n", scene.c_str());
    return 2;
  }
  e.loadSceneNow(scene);
  loop->last = loop->s.host().nowSeconds();
#ifdef __EMSCRIPTEN__
  // main returns at once; the loop lives as long as the page.
  webLoop = loop.release();
  emscripten_set_main_loop(webFrame, 0, false);
  return 0;
#else
  // Between frames the loop sleeps: at most one frame per display refresh.
  while (loop->runFrame()) loop->s.host().waitForNextFrame(loop->frameStart);
  e.sendApplicationQuit();
  return 0;
#endif
}
}  // namespace

struct GameSession::Impl {
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  bool firstFrameReported = false;
  eng::SdlHost host;
  eng::Platform platform;
  std::unique_ptr<eng::PrefStore> prefs;
  eng::Engine engine;
};

GameSession::GameSession() : m_impl(std::make_unique<Impl>()) {}
GameSession::~GameSession() = default;
eng::Engine& GameSession::engine() { return m_impl->engine; }
eng::SdlHost& GameSession::host() { return m_impl->host; }
eng::Platform& GameSession::platform() { return m_impl->platform; }

bool GameSession::start(const ProgramOptions& o) {
  Impl& s = *m_impl;
  eng::HostOptions ho;
  ho.headless = o.headless;
  ho.fullscreen = o.fullscreen;
  ho.width = o.width;
  ho.height = o.height;
  // The store opens first: which sea the arena opens on is stored.
  eng::PrefStoreOpening store = eng::openPrefStoreChecked(o.prefs.empty() ? eng::defaultPrefsPath() : o.prefs);
  if (!store.store) {
    std::fprintf(stderr, "reefshot: %s\n", store.error.c_str());
    return false;
  }
  s.prefs = std::move(store.store);
  if (!o.headless) {
    // The opening scene's backdrops are the longest part of its first frame: rasterise them,
    // each on a thread of its own, while SDL and the window start.
    eng::SpriteCatalog catalog;
    if (catalog.loadJson(eng::SpriteCatalog::assetDir() + "/catalog.json"))
      for (const OpeningPicture& p : openingPictures(catalog, o.scene, *s.prefs, o.width, o.height))
        s.host.rasteriseAhead(p.file, p.width, p.height);
  }
  if (!s.host.init(ho)) return false;
  s.platform.setPlatformId(o.headless ? eng::PlatformId::Headless : eng::PlatformId::Desktop);
  if (o.now)
    s.platform.setFixedNow({o.now->year, o.now->month, o.now->day, o.now->hour, o.now->minute, o.now->second});
  eng::Engine& e = s.engine;
  e.setPrefs(s.prefs.get());
  e.setPlatform(&s.platform);
  e.random().setSeed(o.seed);
  e.screen().width = o.width;
  e.screen().height = o.height;
  e.addSystem(std::make_unique<eng::PhysicsWorld>());
  eng::addRenderSystems(e, s.host.makeRenderBackend());
  e.addSystem(std::make_unique<eng::AudioSystem>(s.host.makeAudioBackend()));
  // The advert SDKs are simulated on every platform; --ads picks how videos end.
  const eng::SimulatedOutcome adOutcomes[] = {eng::SimulatedOutcome::Finish, eng::SimulatedOutcome::Skip,
                                              eng::SimulatedOutcome::Fail, eng::SimulatedOutcome::None};
  e.addSystem(eng::makeSimulatedAdServices(adOutcomes[static_cast<int>(o.ads)]));
  // No store to ask on the desktop either: the review API is simulated too.
  e.addSystem(eng::makeSimulatedReviewServices());
  registerGame(e);
  return true;
}

void GameSession::render() {
  m_impl->engine.render();
  if (m_impl->firstFrameReported) return;
  m_impl->firstFrameReported = true;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                        m_impl->started);
  eng::Log::info("First frame drawn " + std::to_string(ms.count()) + " ms after start");
}

bool GameSession::screenshot(const std::string& path) {
  eng::Engine& e = m_impl->engine;
  render();
  auto* rs = eng::RenderSystem::of(e);
  if (!rs || !rs->backend() || !rs->backend()->saveScreenshot(path)) {
    eng::Log::error("Could not write screenshot " + path);
    return false;
  }
  eng::Log::info("screenshot " + path);
  return true;
}

std::string dumpJson(const eng::Engine& e) {
  using nlohmann::json;
  json j;
  j["scene"] = e.sceneName();
  j["frame"] = e.time().frameCount;
  j["time"] = e.time().time;
  j["prefs"] = storeJson(e.prefs());
  // The main camera, so that a scenario can turn a world point into a tap.
  if (const eng::Camera* cam = eng::Camera::main(e)) {
    const eng::Vec3 p = cam->transform().position();
    j["camera"] = {{"x", p.x}, {"y", p.y}, {"size", cam->halfHeight()}};
  } else {
    j["camera"] = nullptr;
  }
  json objects = json::array();
  for (const eng::GameObject* g : e.allObjects()) {
    const eng::Vec3 p = g->transform().position();
    json o = {{"name", g->name()}, {"tag", g->tag()}, {"active", g->activeInHierarchy()}, {"x", p.x}, {"y", p.y}};
    // What a label shows, so that a scenario can check what the player reads.
    if (const auto* t = g->getComponent<eng::UiText>()) o["text"] = t->text;
    objects.push_back(std::move(o));
  }
  j["objects"] = objects;
  json counters = json::object();
  for (const auto& [k, v] : e.counters()) counters[k] = v;
  j["counters"] = counters;
  // The store's text is already made valid; names are replaced the same way should one not be.
  return j.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

int runProgram(int argc, char** argv) {
  ProgramOptions o = parseOptions(argc, argv);
  if (!o.error.empty()) {
    std::fprintf(stderr, "reefshot: %s\n%s", o.error.c_str(), usageText().c_str());
    return 2;
  }
  if (o.help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  return o.headless ? runHeadless(o) : runWindowed(o);
}

}  // namespace reef

#ifdef __EMSCRIPTEN__
// The page's read of the game's state (the JSON dump: scene, prefs, objects),
// for the browser test and for a look from the developer console; empty
// before the game runs. The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* reef_web_dump() {
  static std::string text;
  text = reef::webLoop ? reef::dumpJson(reef::webLoop->s.engine()) : std::string();
  return text.c_str();
}

// The cannon's level in the arena (a bullet costs that much gold); 0 outside it.
extern "C" EMSCRIPTEN_KEEPALIVE int reef_web_cannon_level() {
  return reef::GunControl::Instance ? reef::GunControl::Instance->_levelGun : 0;
}
#endif
