#include "game/arena/WaveControl.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Ui.h"
#include "game/arena/FishControl.h"
#include "game/arena/FishManage.h"
#include "game/persistence/PrefKeys.h"

namespace reef {

void WaveControl::update() {
  eng::Transform& t = transform();
  t.setPosition(t.position() - t.right() * (speed * engine().time().smoothDeltaTime));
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

float WaveQuadControl::offsetAt(double t, float speed) {
  const double v = t * static_cast<double>(speed) / 20.0;
  double f = v - std::floor(v);
  if (f >= 1.0) f = 0.0;
  return static_cast<float>(f);
}

void WaveQuadControl::onStart() {
  ren = gameObject().getComponent<eng::SpriteRenderer>();
  if (!ren) return;
  ren->textureOffset = {0, 0};
  ren->sortingLayer = "bg";
  ren->sortingOrder = 1;
}

void WaveQuadControl::update() {
  if (ren) ren->textureOffset = {offsetAt(engine().time().timeSinceLevelLoad, speed), 0};
}

int changbgcontroll::index() const {
  const int level = keys::level.getOr(engine().prefs(), keys::kLevelDefaultForBackground);
  const int n = (level + 1) % 4;
  return n < 0 ? n + 4 : n;
}

void changbgcontroll::onEnable() {
  _img = gameObject().getComponent<eng::UiImage>();
  if (!_img) return;
  const std::size_t i = static_cast<std::size_t>(index());
  if (i < _psr.size()) _img->sprite = _psr[i];
  _img->setFillAmount(0);
}

void changbgcontroll::update() {
  if (!_img) return;
  _img->setFillAmount(_img->fillAmount() + engine().time().smoothDeltaTime / 4.1f);
  if (_img->fillAmount() == 1.0f) {
    const std::size_t i = static_cast<std::size_t>(index());
    if (_bg && i < _psr.size()) _bg->sprite = _psr[i];
    gameObject().setActive(false);
  }
}

void changbonus::onEnable() {
  if (!chil.empty())
    if (eng::GameObject* g = chil[0].get()) g->setActive(true);
}

}  // namespace reef
