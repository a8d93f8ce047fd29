#include "app/lib/Program.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/lib/Scenario.h"
#include "app/lib/StoreJson.h"
#include "app/lib/WholeNumber.h"
#include "content/Game.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/sqlite/SqlitePrefStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Ui.h"
#include "engine/sdl/SdlHost.h"

namespace reef {
namespace {
constexpr float kFixedStep = 1.0f / 60.0f;

// Screen sides --size accepts, in pixels.
constexpr unsigned long long kMinSide = 64, kMaxSide = 8192;

bool readFile(const std::string& path, std::string& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::ostringstream ss;
  ss << f.rdbuf();
  out = ss.str();
  return true;
}

bool writeFile(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  f << text;
  return static_cast<bool>(f);
}

bool pressButton(eng::Engine& e, const std::string& name) {
  for (eng::GameObject* g : e.activeObjects())
    if (g->name() == name)
      if (auto* b = g->getComponent<eng::UiButton>()) {
        b->click();
        return true;
      }
  return false;
}


int runHeadless(const ProgramOptions& o) {
  std::vector<ScenarioCommand> commands;
  if (!o.script.empty()) {
    std::string text;
    if (!readFile(o.script, text)) {
      std::fprintf(stderr, "reefshot: cannot read scenario %s\n", o.script.c_str());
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
  bool quit = false;
  int exitCode = 0;
  // A wide counter, so that --frames at its largest ends instead of overflowing.
  for (long long frame = 1; frame <= o.frames && !quit; ++frame) {
    const double frameTime = frame * static_cast<double>(kFixedStep);
    if (releasePending) {
      e.input().queueUp(releaseAt);
      releasePending = false;
    }
    std::vector<const ScenarioCommand*> afterStep;
    while (next < commands.size() && commands[next].time <= frameTime + 1e-9) {
      const ScenarioCommand& c = commands[next++];
      using K = ScenarioCommand::Kind;
      switch (c.kind) {
        case K::Tap:
          e.input().queueDown({c.x, c.y});
          releasePending = true;
          releaseAt = {c.x, c.y};
          break;
        case K::Down: e.input().queueDown({c.x, c.y}); break;
        case K::Move: e.input().queueMove({c.x, c.y}); break;
        case K::Up: e.input().queueUp({c.x, c.y}); break;
        case K::Back: e.input().queueBack(); break;
        default: afterStep.push_back(&c); break;
      }
    }
    e.step(kFixedStep);
    e.prefs().flushPending();
    // Presses run after the frame's own input, like a click on a button.
    for (const ScenarioCommand* c : afterStep) {
      using K = ScenarioCommand::Kind;
      if (c->kind == K::Press) {
        if (!pressButton(e, c->arg)) eng::Log::error("scenario line " + std::to_string(c->line) +
                                                     ": no active button named " + c->arg);
      } else if (c->kind == K::Screenshot) {
        if (!s.screenshot(c->arg)) exitCode = 1;
      } else if (c->kind == K::Dump) {
        if (!writeFile(c->arg, dumpJson(e))) eng::Log::error("Could not write dump " + c->arg);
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

int runWindowed(const ProgramOptions& o) {
  GameSession s;
  if (!s.start(o)) return 1;
  eng::Engine& e = s.engine();
  const std::string scene = o.scene.empty() ? e.sceneNames().front() : o.scene;
  if (!e.hasScene(scene)) {
    std::fprintf(stderr, "reefshot: unknown scene \"%s\"\n", scene.c_str());
    return 2;
  }
  e.loadSceneNow(scene);
  double last = s.host().nowSeconds();
  // One frame per call: the browser build calls the same body from its
  // animation-frame callback.
  auto runFrame = [&]() -> bool {
    if (!s.host().pumpEvents(e)) return false;
    const double now = s.host().nowSeconds();
    float dt = static_cast<float>(now - last);
    last = now;
    if (dt > 0.1f) dt = 0.1f;
    if (dt < 0) dt = 0;
    e.step(dt);
    e.prefs().flushPending();
    s.render();
    s.host().present();
    return !s.platform().quitRequested();
  };
  while (runFrame()) {
  }
  e.sendApplicationQuit();
  return 0;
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
  if (!s.host.init(ho)) return false;
  s.platform.setPlatformId(o.headless ? eng::PlatformId::Headless : eng::PlatformId::Desktop);
  eng::PrefStoreOpening store = eng::openPrefStoreChecked(o.prefs.empty() ? eng::defaultPrefsPath() : o.prefs);
  if (!store.store) {
    std::fprintf(stderr, "reefshot: %s\n", store.error.c_str());
    return false;
  }
  s.prefs = std::move(store.store);
  eng::Engine& e = s.engine;
  e.setPrefs(s.prefs.get());
  e.setPlatform(&s.platform);
  e.random().setSeed(o.seed);
  e.screen().width = o.width;
  e.screen().height = o.height;
  e.addSystem(std::make_unique<eng::PhysicsWorld>());
  eng::addRenderSystems(e, s.host.makeRenderBackend());
  e.addSystem(std::make_unique<eng::AudioSystem>(s.host.makeAudioBackend()));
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

std::string usageText() {
  return "usage: reefshot [options]\n"
         "       reefshot prefs [--prefs PATH] dump | set-array KEY TYPE V... | get-array KEY TYPE\n"
         "  --fullscreen            open the window full screen\n"
         "  --headless              run without a window at a fixed 1/60 s step\n"
         "  --scene NAME            start in this scene (default: the first of the build)\n"
         "  --seed N                seed of the shared random generator, 0 to 18446744073709551615 (default 1)\n"
         "  --frames N              headless: frames to run, 0 to 2147483647 (default 600)\n"
         "  --size WxH              screen size in pixels, each side 64 to 8192 (default 1280x720)\n"
         "  --script FILE           headless: scenario to play\n"
         "  --screenshot FRAME:PATH headless: write a PNG after that frame, 1 or later (repeatable)\n"
         "  --prefs PATH            preference store file (default: the user's data folder)\n"
         "  --dump PATH             headless: write the final state as JSON\n"
         "  --help                  this text\n";
}

ProgramOptions parseOptions(int argc, char** argv) {
  ProgramOptions o;
  auto value = [&](int& i, const std::string& flag) -> std::string {
    if (i + 1 >= argc) {
      o.error = flag + " needs a value";
      return {};
    }
    return argv[++i];
  };
  // Every number goes through parseWholeNumber; a refusal names the flag, the
  // accepted range and what was given.
  auto number = [&](const std::string& flag, const std::string& text, unsigned long long min,
                    unsigned long long max, const std::string& what) -> unsigned long long {
    const std::optional<unsigned long long> n = parseWholeNumber(text, min, max);
    if (!n && o.error.empty())
      o.error = flag + " takes " + what + " from " + std::to_string(min) + " to " + std::to_string(max) +
                ", got \"" + text + "\"";
    return n.value_or(0);
  };
  constexpr unsigned long long kIntMax = std::numeric_limits<int>::max();
  for (int i = 1; i < argc && o.error.empty(); ++i) {
    const std::string a = argv[i];
    if (a == "--headless") o.headless = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--scene") o.scene = value(i, a);
    else if (a == "--script") o.script = value(i, a);
    else if (a == "--prefs") o.prefs = value(i, a);
    else if (a == "--dump") o.dump = value(i, a);
    else if (a == "--seed") {
      const std::string v = value(i, a);
      if (o.error.empty())
        o.seed = number(a, v, 0, std::numeric_limits<unsigned long long>::max(), "a whole number");
    } else if (a == "--frames") {
      const std::string v = value(i, a);
      if (o.error.empty()) o.frames = static_cast<int>(number(a, v, 0, kIntMax, "a whole number"));
    } else if (a == "--size") {
      const std::string v = value(i, a);
      const auto x = v.find('x');
      if (o.error.empty() && x == std::string::npos)
        o.error = "--size takes WxH, for example 1280x720, got \"" + v + "\"";
      if (o.error.empty()) {
        o.width = static_cast<int>(number(a, v.substr(0, x), kMinSide, kMaxSide, "a width"));
        o.height = static_cast<int>(number(a, v.substr(x + 1), kMinSide, kMaxSide, "a height"));
      }
    } else if (a == "--screenshot") {
      const std::string v = value(i, a);
      const auto colon = v.find(':');
      if (o.error.empty() && (colon == std::string::npos || colon + 1 >= v.size()))
        o.error = "--screenshot takes FRAME:PATH, got \"" + v + "\"";
      if (o.error.empty()) {
        // Frames count from 1: the first screenshot is taken after the first step.
        const int frame = static_cast<int>(number(a, v.substr(0, colon), 1, kIntMax, "a FRAME"));
        if (o.error.empty()) o.screenshots.push_back({frame, v.substr(colon + 1)});
      }
    } else {
      o.error = "unknown option " + a;
    }
  }
  return o;
}

std::string dumpJson(const eng::Engine& e) {
  using nlohmann::json;
  json j;
  j["scene"] = e.sceneName();
  j["frame"] = e.time().frameCount;
  j["time"] = e.time().time;
  j["prefs"] = storeJson(e.prefs());
  json objects = json::array();
  for (const eng::GameObject* g : e.allObjects()) {
    const eng::Vec3 p = g->transform().position();
    objects.push_back({{"name", g->name()}, {"tag", g->tag()}, {"active", g->activeInHierarchy()},
                       {"x", p.x}, {"y", p.y}});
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
