// One engine frame of a busy sea: every object moves each frame and carries a
// 2D box trigger, so the frame pays for the updates, the body sync, the
// contact update and the dispatch. Reported per object.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kHalfWidth = 8.0f;  // about a 1600x900 screen in world units
constexpr float kHalfHeight = 4.5f;

// Swims in a straight line, turning slowly and bouncing off the screen edges.
class Drifter final : public eng::Behaviour<Drifter> {
public:
  eng::Vec3 velocity;
  void update() override {
    const float dt = engine().time().deltaTime;
    eng::Transform& t = transform();
    eng::Vec3 p = t.position() + velocity * dt;
    if (p.x < -kHalfWidth || p.x > kHalfWidth) velocity.x = -velocity.x;
    if (p.y < -kHalfHeight || p.y > kHalfHeight) velocity.y = -velocity.y;
    t.setPosition(p);
    t.rotateZ(20.0f * dt);
  }
};

// Fills the engine with count drifting objects; group < 0 leaves out the trigger.
void buildSea(eng::Engine& engine, int count, int group) {
  eng::Random rnd(7);
  for (int i = 0; i < count; ++i) {
    eng::GameObject& g = engine.createObject("fish");
    g.transform().setPosition({rnd.range(-kHalfWidth, kHalfWidth), rnd.range(-kHalfHeight, kHalfHeight), 0});
    g.transform().setEulerZ(rnd.range(0.0f, 360.0f));
    auto& d = g.addComponent<Drifter>();
    d.velocity = {rnd.range(-2.0f, 2.0f), rnd.range(-2.0f, 2.0f), 0};
    if (group < 0) continue;
    auto& box = g.addComponent<eng::BoxCollider2D>();
    box.group = group;
    box.setSize({0.6f, 0.3f});
  }
}

void runFrames(benchmark::State& state, int count, int group) {
  eng::Engine engine;
  engine.addSystem(std::make_unique<eng::PhysicsWorld>());
  buildSea(engine, count, group);
  for (int i = 0; i < 10; ++i) engine.step(kDt);  // first-frame callbacks and the initial pairs

  for (auto _ : state) engine.step(kDt);

  state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// args: object count, collision group of the boxes (1: all in one group, as
// the game's fish are, so no pair of them is tested; 0: every pair is).
void BM_FrameStep(benchmark::State& state) {
  runFrames(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_FrameStep)->ArgNames({"objects", "group"})->Args({1000, 1})->Args({1000, 0})->Unit(benchmark::kMicrosecond);

// The same objects without triggers: what the frame costs before physics.
void BM_FrameStepNoTriggers(benchmark::State& state) { runFrames(state, static_cast<int>(state.range(0)), -1); }
BENCHMARK(BM_FrameStepNoTriggers)->ArgNames({"objects"})->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
