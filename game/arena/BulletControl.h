#pragma once
// The bullet flies straight to the tapped point and turns into a net there;
// the net damages every fish it touches during its first 0.1 s.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace eng {
class SpriteRenderer;
class CircleCollider2D;
}  // namespace eng

namespace reef {

class BulletControl final : public eng::Behaviour<BulletControl> {
public:
  std::vector<eng::Sprite> ListBullet;  // look by level: entry L - 1
  float speed = 0.1f;                   // seconds of flight per world unit
  eng::ObjectHandle _web;
  eng::SpriteRenderer* _sprite = nullptr;

  void onCreate() override;
  void remap(const eng::CloneMap&) override { _sprite = nullptr; }
  /// Sets the look of level, points the way the cannon points and flies to target.
  void InitBullet(int level, eng::Transform& Gun, eng::Vec2 target);

private:
  void arrive(int level);
};

class WebControl final : public eng::Behaviour<WebControl> {
public:
  std::vector<eng::Sprite> ListWeb;
  std::vector<float> ListRadius;
  eng::SpriteRenderer* _sprite = nullptr;
  eng::CircleCollider2D* _Collider = nullptr;
  int dame = 1;

  void onCreate() override;
  void remap(const eng::CloneMap&) override {
    _sprite = nullptr;
    _Collider = nullptr;
  }
  void onTriggerEnter2D(eng::Collider2D& other) override;
  /// Opens the net of level: look, radius, damage, 0.1 s of harm, spring open, vanish.
  void InitWeb(int level);
  /// From now on the net touches nothing.
  void DisableCollision();
};

}  // namespace reef
