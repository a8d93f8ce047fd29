#pragma once
// The bullet flies straight to the tapped point and turns into a net there
// (WebControl).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace eng {
class SpriteRenderer;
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

}  // namespace reef
