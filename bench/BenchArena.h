#pragma once
// The real arena on a headless engine for the benchmarks: physics, the
// drawing systems with a recording backend (no pixels), silent audio, an
// in-memory store and the game registered as the program registers it.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "content/Game.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"

namespace bench {

/// The work a benchmark times, marked for callgrind: under
/// `valgrind --tool=callgrind --collect-atstart=no` only what runs while a
/// Measured lives is counted, so instruction counts compare before and after
/// a change without the set-up around them (a no-op outside valgrind).
///
/// Under `perf stat|record -D -1 --control fd:N,M` with REEF_PERF_CTL=N and
/// REEF_PERF_ACK=M in the environment, the same span is what perf counts
/// (each switch waits for perf's acknowledgement, so none is late).
struct Measured {
  Measured() {
    CALLGRIND_TOGGLE_COLLECT;
    perfControl("enable\n");
  }
  ~Measured() {
    perfControl("disable\n");
    CALLGRIND_TOGGLE_COLLECT;
  }
  Measured(const Measured&) = delete;
  Measured& operator=(const Measured&) = delete;

private:
  static void perfControl(const char* command) {
    static const int fd = envFd("REEF_PERF_CTL");
    static const int ack = envFd("REEF_PERF_ACK");
    if (fd < 0) return;
    if (::write(fd, command, std::strlen(command)) < 0) return;
    char reply[5];
    if (ack >= 0 && ::read(ack, reply, sizeof reply) < 0) return;
  }
  static int envFd(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::atoi(v) : -1;
  }
};

class NullAudio final : public eng::AudioBackend {
public:
  void load(const eng::AudioClip&) override {}
  int play(const std::string&, float, bool) override { return 1; }
  void stop(int) override {}
  bool isPlaying(int) const override { return false; }
};

struct ArenaEngine {
  eng::MemoryPrefStore store;
  eng::Engine e;
  /// The arena after its first frame; without traffic its spawners are stopped.
  explicit ArenaEngine(bool traffic) {
    eng::Log::setQuiet(true);
    e.setPrefs(&store);
    e.addSystem(std::make_unique<eng::PhysicsWorld>());
    eng::addRenderSystems(e, std::make_unique<eng::RecordingBackend>());
    e.addSystem(std::make_unique<eng::AudioSystem>(std::make_unique<NullAudio>()));
    reef::registerGame(e);
    e.loadSceneNow("Play");
    if (!traffic) e.find("Normal")->setActive(false);
    e.step(1.0f / 60);
  }
};

}  // namespace bench
