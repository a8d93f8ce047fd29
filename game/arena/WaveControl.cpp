#include "game/arena/WaveControl.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/FishControl.h"
#include "game/arena/FishManage.h"

namespace reef {

void WaveControl::update() {
  eng::Transform& t = transform();
  t.setPosition(t.position() - t.right() * (speed * engine().time().smoothDeltaTime));
}

namespace {
// The screen the wave's values were made for: its view's right edge and height.
constexpr float kBaseRight = 6.4f;
constexpr float kBaseHeight = 7.2f;
constexpr float kBaseStartX = 8.0f;
}  // namespace

void WaveControl::fitTo(const eng::Rect& view) {
  const float centreY = (view.minY + view.maxY) / 2;
  // Differences from the reference view, so that screen keeps its values exactly.
  const float dx = view.maxX - kBaseRight;
  const float extra = std::max(0.0f, (view.maxY - view.minY) - kBaseHeight);
  const eng::Vec3 p = transform().position();
  transform().setPosition({kBaseStartX + dx, centreY, p.z});
  if (extra <= 0) return;
  if (auto* box = gameObject().getComponent<eng::BoxCollider2D>()) {
    const eng::Vec2 sz = box->size();
    box->setSize({sz.x, sz.y + extra});
  }
  if (auto* r = gameObject().getComponent<eng::SpriteRenderer>()) {
    const eng::Vec2 sz = r->drawSize();
    r->size = {sz.x, sz.y + extra};
  }
}

void WaveControl::onTriggerEnter2D(eng::Collider2D& other) {
  eng::GameObject& g = other.gameObject();
  if (g.tag() != "fish") return;
  if (auto* f = g.getComponent<FishControl>()) f->CollisionWithWave();
}

void WaveControl::onBecameInvisible() {
  if (FishManage::Instance) FishManage::Instance->BonusTime();
  // The instance stays in the scene, inactive.
  gameObject().setActive(false);
}

}  // namespace reef
