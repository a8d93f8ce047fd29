#pragma once
// A headless engine with the real systems (physics, recording renderer,
// silent audio), the game's sprites and sounds, and an in-memory store, for
// game-behaviour tests.
#include <memory>
#include <set>

#include "content/Game.h"
#include "content/SoundBank.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace testing_support {

/// Plays nothing aloud; looping voices count as playing until stopped
/// (the AudioSystem keeps the history).
class SilentAudio final : public eng::AudioBackend {
public:
  void load(const eng::AudioClip&) override {}
  int play(const std::string&, float, bool loop) override {
    ++m_next;
    if (loop) m_looping.insert(m_next);
    return m_next;
  }
  void stop(int voice) override { m_looping.erase(voice); }
  bool isPlaying(int voice) const override { return m_looping.count(voice) != 0; }

private:
  int m_next = 0;
  std::set<int> m_looping;
};

struct ArenaWorld {
  eng::MemoryPrefStore store;
  eng::Platform platform;  // the real local clock unless a test fixes it
  eng::Engine engine;
  eng::PhysicsWorld* physics = nullptr;
  eng::RenderSystem* render = nullptr;
  eng::AudioSystem* audio = nullptr;

  explicit ArenaWorld(int w = 1280, int h = 720) {
    engine.setPrefs(&store);
    engine.setPlatform(&platform);
    engine.screen().width = w;
    engine.screen().height = h;
    physics = &engine.addSystem(std::make_unique<eng::PhysicsWorld>());
    render = &eng::addRenderSystems(engine, std::make_unique<eng::RecordingBackend>());
    audio = &engine.addSystem(std::make_unique<eng::AudioSystem>(std::make_unique<SilentAudio>()));
    // The game's own sprite catalogue (the sizes decide visibility) and sound
    // groups, so that plays are recorded as the game makes them.
    reef::registerSprites(*render);
    reef::registerSounds(*audio);
  }
  /// A main camera at the origin (z = -10), framed by the screen size.
  eng::Camera& addMainCamera() {
    eng::GameObject& cam = engine.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    return cam.addComponent<eng::Camera>();
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.step(1.0f / 60.0f);
  }
  void seconds(double s) { step(static_cast<int>(s * 60.0 + 0.5)); }
  /// Screen pixel of a world point through the main camera.
  eng::Vec2 screenOf(eng::Vec3 world) {
    eng::Vec3 s = eng::Camera::main(engine)->worldToScreenPoint(world);
    return {s.x, s.y};
  }
  /// Queues a tap (down this frame, up next) at a world point.
  void tapAt(eng::Vec3 world) {
    const eng::Vec2 p = screenOf(world);
    engine.input().queueDown(p);
    step();
    engine.input().queueUp(p);
    step();
  }
};

}  // namespace testing_support
