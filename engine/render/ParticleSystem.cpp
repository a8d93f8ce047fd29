/*
 * Simulates short-lived particles in world space. Enabling drops old particles and arms a burst;
 * the first update emits it, and each update then moves, ages and removes particles before adding
 * those due by rate.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace eng {

void ParticleSystem::onEnable() {
  m_particles.clear();
  m_elapsed = 0;
  m_carry = 0;
  m_burstPending = true;
}

void ParticleSystem::update() {
  const float dt = engine().time().deltaTime;
  if (m_burstPending) {
    m_burstPending = false;
    emit(burst);
  }
  // Burst particles already move in the step that emits them; those emitted by rate below wait
  // until the next.
  for (Particle& p : m_particles) {
    p.age += dt;
    p.vel.y += gravity * dt;
    p.pos += p.vel * dt;
  }
  m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                   [](const Particle& p) { return p.age >= p.life; }),
                    m_particles.end());
  if (emitRate > 0 && m_elapsed < duration) {
    // Only time inside duration emits, and m_carry keeps fractions: 12 per second over 0.125 s
    // makes 1.5, so one particle now and 0.5 carried on.
    const float span = std::min(dt, duration - m_elapsed);
    m_carry += emitRate * span;
    const int n = static_cast<int>(m_carry);
    m_carry -= static_cast<float>(n);
    emit(n);
  }
  m_elapsed += dt;
}

bool ParticleSystem::isAlive() const {
  return !m_particles.empty() || (m_burstPending && burst > 0) || (emitRate > 0 && m_elapsed < duration);
}

void ParticleSystem::emit(int n) {
  if (n <= 0) return;
  Random& rnd = engine().random();
  const Vec3 at = transform().position();
  m_particles.reserve(m_particles.size() + static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const float dir = rnd.range(0.0f, 360.0f) * kDeg2Rad;
    const float speed = rnd.range(speedMin, speedMax);
    Particle p;
    p.pos = at;
    p.vel = {std::cos(dir) * speed, std::sin(dir) * speed, 0};
    p.life = lifetime * rnd.range(0.75f, 1.0f);
    m_particles.push_back(p);
  }
}

}  // namespace eng
