#pragma once
// A minimal particle system: bursts and emits small sprites that fly, fade
// and die. isAlive() is false once no particle lives and no emission remains.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {

class ParticleSystem final : public Behaviour<ParticleSystem> {
public:
  std::string sprite;        // catalogue name; empty draws discs
  int burst = 12;            // particles emitted at once on enable (at the next frame step,
                             // so that fields set right after adding the component count)
  float emitRate = 0;        // further particles per second during `duration`
  float duration = 0.5f;
  float lifetime = 0.6f;
  float speedMin = 1, speedMax = 3;
  float size = 0.15f;
  float gravity = 0;
  Color color{1, 1, 1, 1};
  std::string sortingLayer = "fx";
  int sortingOrder = 0;

  struct Particle {
    Vec3 pos, vel;
    float age = 0, life = 1;
  };

  void onEnable() override;
  void update() override;
  /// False once no particle lives and no emission (burst or rate) remains.
  bool isAlive() const;
  const std::vector<Particle>& particles() const { return m_particles; }

private:
  friend class RenderSystem;
  std::size_t m_drawSlot = static_cast<std::size_t>(-1);  // its place in the drawing list
  void emit(int n);
  std::vector<Particle> m_particles;
  float m_elapsed = 0, m_carry = 0;
  bool m_burstPending = false;
};

}  // namespace eng
