// One frame of the arena with 200 swimming fish, 20 open nets and 50 score
// texts in flight, in microseconds per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/FishRoster.h"
#include "content/Game.h"
#include "content/UiBuilder.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/core/Log.h"
#include "game/arena/BulletControl.h"
#include "game/arena/FishControl.h"
#include "game/fish/Swim.h"
#include "game/arena/GunControl.h"
#include "game/arena/UiTextSpawmControl.h"

namespace {
class NullAudio final : public eng::AudioBackend {
public:
  void load(const eng::AudioClip&) override {}
  int play(const std::string&, float, bool) override { return 1; }
  void stop(int) override {}
  bool isPlaying(int) const override { return false; }
};

void ArenaFrame(benchmark::State& state) {
  eng::Log::setQuiet(true);
  eng::MemoryPrefStore store;
  eng::Engine e;
  e.setPrefs(&store);
  e.addSystem(std::make_unique<eng::PhysicsWorld>());
  e.addSystem(std::make_unique<eng::RenderSystem>(std::make_unique<eng::RecordingBackend>()));
  e.addSystem(std::make_unique<eng::AudioSystem>(std::make_unique<NullAudio>()));
  e.registerResource("coinEff", [](eng::Engine& en) { return reef::makeCoinBurstTemplate(en); });
  e.registerScene("Play", reef::buildPlayScene);
  e.loadSceneNow("Play");
  e.find("Normal")->setActive(false);
  e.step(1.0f / 60);
  eng::Random& rnd = e.random();
  const int fish = static_cast<int>(state.range(0));
  for (int i = 0; i < fish; ++i) {
    eng::GameObject& t = reef::makeFishTemplate(e, 1 + i % 12, "Fish" + std::to_string(1 + i % 12) + "FreeSign");
    eng::GameObject* f = e.instantiate(t.handle(), {rnd.range(-6.0f, 6.0f), rnd.range(-3.0f, 3.0f), 0},
                                       static_cast<float>(rnd.range(0, 360)));
    // Keep them on screen and alive for the whole measurement.
    if (auto* s = f->getComponent<reef::Swim>()) s->Speed = 0.01f;
    f->getComponent<reef::FishControl>()->_hp = 1 << 30;
  }
  auto* gun = reef::GunControl::Instance;
  auto* bullet = gun->Bullet.get()->getComponent<reef::BulletControl>();
  for (int i = 0; i < 20; ++i)
    if (eng::GameObject* n = e.instantiate(bullet->_web, {rnd.range(-5.0f, 5.0f), rnd.range(-3.0f, 3.0f), 0}, 0))
      n->getComponent<reef::WebControl>()->InitWeb(1 + i % 9);
  for (int i = 0; i < 50; ++i) reef::UiTextSpawmControl::Instance->CallTextEff({0, 0, 0}, 5);
  e.step(1.0f / 60);
  // Nets live 0.9 s and score texts 0.8 s: 40 frames stay inside that window.
  for (auto _ : state) e.step(1.0f / 60);
  state.counters["us_per_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6, benchmark::Counter::kIsRate |
                                                                             benchmark::Counter::kInvert);
}
}  // namespace

BENCHMARK(ArenaFrame)->Arg(200)->Iterations(40)->Unit(benchmark::kMicrosecond);
