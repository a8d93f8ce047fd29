#pragma once
// The net a bullet opens where it lands: it damages every fish it touches
// during its first 0.1 s, springs open and vanishes.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace eng {
class SpriteRenderer;
class CircleCollider2D;
}  // namespace eng

namespace reef {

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
