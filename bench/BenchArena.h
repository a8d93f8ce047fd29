#pragma once
// The real arena on a headless engine for the benchmarks: physics, the
// drawing systems with a recording backend (no pixels), silent audio, an
// in-memory store and the game registered as the program registers it.
#include <memory>
#include <string>

#include "content/Game.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"

namespace bench {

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
