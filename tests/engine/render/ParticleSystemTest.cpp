// Particle systems: burst and emission, life, and reproducible runs from the
// engine's shared generator.
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderFixture.h"

using namespace render_test;

namespace {

// Runs particle systems for a known time and checks how many particles there are, where they are
// and whether the system still counts as alive. Most tests use a bare engine and read particles()
// directly; the last goes through the render fixture to see what is drawn. Fields are set after
// the component is added and before the first step, because the burst is released by that step and
// takes its values then.
std::vector<Vec3> positionsAfter(std::uint64_t seed, int drawsBefore, int frames) {
  Engine e;
  e.random().setSeed(seed);
  // Uses up numbers from the engine's generator first, to show that the particles draw from the
  // same sequence.
  for (int i = 0; i < drawsBefore; ++i) e.random().value01();
  GameObject& g = e.createObject("fx");
  g.transform().setPosition({1, 2, 0});
  auto& ps = g.addComponent<ParticleSystem>();
  ps.burst = 5;
  ps.gravity = -3;
  for (int i = 0; i < frames; ++i) e.step(kDt);
  std::vector<Vec3> out;
  for (const auto& p : ps.particles()) out.push_back(p.pos);
  return out;
}

TEST(ParticleSystem, SameSeedSameParticlesAndTheSharedGeneratorIsUsed) {
  const auto a = positionsAfter(7, 0, 10);
  ASSERT_EQ(a.size(), 5u);
  EXPECT_EQ(a, positionsAfter(7, 0, 10));
  EXPECT_NE(a, positionsAfter(8, 0, 10));
  EXPECT_NE(a, positionsAfter(7, 1, 10)) << "another draw from the engine's generator shifts the sequence";
}

TEST(ParticleSystem, BurstFliesWithinItsSpeedsFallsAndDies) {
  Engine e;
  GameObject& g = e.createObject("fx");
  g.transform().setPosition({1, 2, 0});
  auto& ps = g.addComponent<ParticleSystem>();
  ps.burst = 40;
  ps.lifetime = 0.5f;
  ps.speedMin = 1;
  ps.speedMax = 2;
  EXPECT_TRUE(ps.particles().empty()) << "the burst waits for the frame, so fields set now count";
  EXPECT_TRUE(ps.isAlive());
  // The step that releases the burst also moves it: at speeds of 1 to 2 the particles are 0.1 to
  // 0.2 units away after 0.1 s.
  e.step(0.1f);
  ASSERT_EQ(ps.particles().size(), 40u);
  for (const auto& p : ps.particles()) {
    const float d = Vec3::distance(p.pos, {1, 2, 0});
    EXPECT_GE(d, 0.1f - 1e-4f);
    EXPECT_LE(d, 0.2f + 1e-4f);
    EXPECT_LE(p.life, 0.5f);
    // Lives vary between three quarters of the lifetime and the whole of it: 0.75 * 0.5 = 0.375.
    EXPECT_GE(p.life, 0.375f);
  }
  // At 0.4 s the shortest lives may already be over, so only isAlive() is checked and not the
  // count.
  e.step(0.3f);
  EXPECT_TRUE(ps.isAlive());
  e.step(0.2f);  // 0.6 s: past every particle's life
  EXPECT_TRUE(ps.particles().empty());
  EXPECT_FALSE(ps.isAlive());

  g.setActive(false);
  g.setActive(true);
  EXPECT_TRUE(ps.isAlive());
  e.step(kDt);
  EXPECT_EQ(ps.particles().size(), 40u) << "enabling again bursts again";
}

TEST(ParticleSystem, GravityPullsDown) {
  Engine e;
  auto& ps = e.createObject("fx").addComponent<ParticleSystem>();
  ps.burst = 20;
  ps.gravity = -10;
  ps.lifetime = 2;
  e.step(0.5f);
  // The bound allows a start of up to 3 units per second upwards: 3 - 10 * 0.5 = -2, so each
  // particle must be falling by now.
  for (const auto& p : ps.particles()) EXPECT_LT(p.vel.y, 3 - 10 * 0.5f + 1e-3f);
}

TEST(ParticleSystem, EmitsAtItsRateForItsDurationAndStaysAliveMeanwhile) {
  Engine e;
  auto& ps = e.createObject("fx").addComponent<ParticleSystem>();
  ps.burst = 0;
  ps.emitRate = 30;
  ps.duration = 1;
  // Longer than the whole run, so no particle dies and the count equals the number emitted: 30 per
  // second for 1 s, give or take one for rounding.
  ps.lifetime = 5;
  EXPECT_TRUE(ps.isAlive()) << "emission still to come";
  for (int i = 0; i < 30; ++i) e.step(0.05f);  // 1.5 s
  EXPECT_NEAR(static_cast<double>(ps.particles().size()), 30.0, 1.0);
  EXPECT_TRUE(ps.isAlive()) << "emission is over but its particles live";

  Engine quiet;
  auto& none = quiet.createObject("fx").addComponent<ParticleSystem>();
  none.burst = 0;
  EXPECT_FALSE(none.isAlive()) << "nothing emitted, nothing to come";
}

class ParticleDrawing : public RenderFixture {};

TEST_F(ParticleDrawing, FadeWithAgeAndDrawDiscsWithoutSprite) {
  mainCamera();
  GameObject& g = engine.createObject("fx");
  auto& ps = g.addComponent<ParticleSystem>();
  ps.burst = 4;
  ps.size = 0.2f;
  ps.lifetime = 1;
  // Without speed the particles stay on the object, so their discs are centred on the screen.
  ps.speedMin = ps.speedMax = 0;
  ps.color = {1, 0.5f, 0, 0.8f};
  // A step of zero length releases the burst without ageing it, so the first drawing has the full
  // alpha of 0.8.
  engine.step(0);
  engine.render();
  ASSERT_EQ(recorder->discs.size(), 4u);
  // The size is a diameter: 0.2 units are 20 pixels, so the radius is 10.
  EXPECT_FLOAT_EQ(recorder->discs[0].radius, 10.0f);
  EXPECT_EQ(recorder->discs[0].center, (Vec2{640, 360}));
  EXPECT_FLOAT_EQ(recorder->discs[0].color.a, 0.8f);
  // The shortest life is 0.75 s here, so all the particles are still alive and partly faded.
  engine.step(0.25f);
  engine.render();
  ASSERT_FALSE(recorder->discs.empty());
  for (const auto& d : recorder->discs) {
    EXPECT_LT(d.color.a, 0.8f);
    EXPECT_GT(d.color.a, 0.0f);
  }
}

}  // namespace
