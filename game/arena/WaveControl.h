#pragma once
// The level-up sweep and the arena's background dressing: the wave that
// carries fish off, the scrolling water, the background wipe to the next
// level's picture, and a switch that activates the first of its objects.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace eng {
class SpriteRenderer;
class UiImage;
}  // namespace eng

namespace reef {

class WaveControl final : public eng::Behaviour<WaveControl> {
public:
  float speed = 2;
  void update() override;
  void onTriggerEnter2D(eng::Collider2D& other) override;
  void onBecameInvisible() override;
};

class WaveQuadControl final : public eng::Behaviour<WaveQuadControl> {
public:
  float speed = 1;
  eng::SpriteRenderer* ren = nullptr;
  void onStart() override;
  void update() override;
  void remap(const eng::CloneMap&) override { ren = nullptr; }
  /// The offset for t seconds since the scene loaded: frac(t x speed / 20), in [0, 1).
  static float offsetAt(double t, float speed);
};

class changbgcontroll final : public eng::Behaviour<changbgcontroll> {
public:
  std::vector<eng::Sprite> _psr;
  eng::UiImage* _img = nullptr;
  eng::Ref<eng::SpriteRenderer> _bg;
  void onEnable() override;
  void update() override;
  void remap(const eng::CloneMap&) override { _img = nullptr; }
  /// The background of the stored level: entry (level + 1) mod 4.
  int index() const;
};

class changbonus final : public eng::Behaviour<changbonus> {
public:
  std::vector<eng::ObjectHandle> chil;
  void onEnable() override;
};

}  // namespace reef
