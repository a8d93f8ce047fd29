/*
 * Runs the cannon as a small state machine held in two flags: _checkfire says it may act, _tenlua
 * says the next tap launches the rocket. ChangtoRocket shrinks the cannon while the rocket grows
 * in its place. Fire then sends the rocket off, and the end of that flight calls explodeRocket,
 * which deals the damage and grows the cannon back. m_blasting covers this last stage, so a charge
 * earned by the blast itself waits until the cannon has returned.
 */
#include "game/arena/GunControl.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/BulletControl.h"
#include "game/arena/FishControl.h"
#include "game/arena/UiTextSpawmControl.h"
#include "game/persistence/PrefKeys.h"
#include "game/sound/AudioControl.h"

namespace reef {

GunControl* GunControl::Instance = nullptr;
int GunControl::BonusCoin = 1;

namespace {
constexpr float kRocketRadius = 2.0f;
constexpr int kRocketDamage = 1000;

// The pointer's world point on the camera's plane (the caller adds 10 on z to reach the sea).
eng::Vec3 pointerWorld(eng::Engine& e) {
  eng::Vec2 p = e.input().pointerPosition();
  if (eng::Camera* cam = eng::Camera::main(e)) return cam->screenToWorldPoint({p.x, p.y, 0});
  // Without a main camera the aim falls back to the world origin.
  return {};
}
}  // namespace

eng::SpriteRenderer* GunControl::renderer() const { return gameObject().getComponent<eng::SpriteRenderer>(); }

void GunControl::onStart() {
  _checkfire = true;
  _tenlua = false;
  Instance = this;
  _ani = gameObject().getComponent<eng::Animator>();
  if (_ani) {
    _ani->play("Idle", 0, 0);
    _ani->setFloat("level", 0);
    _ani->speed = 2;
  }
  _levelGun = 1;
  // Static, so it outlives the arena: without this reset a multiplier still running at exit would
  // carry over into the next one.
  BonusCoin = 1;
  m_blasting = false;
  m_armAfterBlast = false;
}

void GunControl::onDestroy() {
  // Cleared only if still ours, so a newer cannon that has already registered itself keeps its
  // place.
  if (Instance == this) Instance = nullptr;
}

// The level is also the price of a shot, so stepping it changes what Fire charges. Both buttons
// are ignored while _checkfire is false.
void GunControl::PlusGun() {
  if (!_checkfire) return;
  _levelGun = _levelGun >= 9 ? 1 : _levelGun + 1;
  if (_ani) _ani->setFloat("level", static_cast<float>(_levelGun));
}

void GunControl::MinusGun() {
  if (!_checkfire) return;
  _levelGun = _levelGun <= 1 ? 9 : _levelGun - 1;
  if (_ani) _ani->setFloat("level", static_cast<float>(_levelGun));
}

void GunControl::Fire() {
  eng::Engine& e = engine();
  const eng::Vec3 P = pointerWorld(e);
  const eng::Vec3 aimAt = P + eng::Vec3{0, 0, 10};
  eng::Transform& t = transform();
  t.setUp((aimAt - t.position()).normalized());

  eng::PrefStore& s = e.prefs();
  // At level 5, 4 gold opens the popup and 5 gold pays for a shot. An armed rocket skips both
  // branches, so its launch costs nothing.
  if (keys::gold.get(s) < _levelGun && !_tenlua) {
    if (eng::GameObject* p = popUp.get()) p->setActive(true);
  } else if (keys::gold.get(s) >= _levelGun && _checkfire && !_tenlua) {
    if (_ani) _ani->play("Fire", 0, 0);
    if (AudioControl::Instance) AudioControl::Instance->shoot();
    // The cannon has already been turned above, so up() is the new aim and the bullet starts half
    // a unit along it.
    eng::GameObject* b = e.instantiate(Bullet, t.position() + t.up() * 0.5f, 0);
    if (b)
      if (auto* bc = b->getComponent<BulletControl>()) bc->InitBullet(_levelGun, t, {P.x, P.y});
    if (UiTextSpawmControl::Instance) UiTextSpawmControl::Instance->MinusGold(_levelGun);
    // For dumps: how many shots the cannon fired and what they were charged.
    e.counters()["shots"] += 1;
    e.counters()["shotGold"] += _levelGun;
  }

  if (_tenlua && _checkfire) {
    eng::GameObject* rocket = tenlua.get();
    // Leaves before either flag changes, so the cannon stays armed if the rocket object is gone.
    if (!rocket) return;
    _tenlua = false;
    eng::Transform& rt = rocket->transform();
    rt.setUp((aimAt - rt.position()).normalized());
    // Blocks shots and level changes until explodeRocket has grown the cannon back.
    _checkfire = false;
    const float dist = eng::Vec2::distance({P.x, P.y}, rt.position().xy());
    // The time grows with the distance, which keeps the speed constant: 5 units take 1 second. The
    // callback holds a reference that tests false once the cannon is gone.
    e.tweenMove(*rocket, {P.x, P.y, 0}, 0.2f * dist, eng::Ease::Linear, [self = refAs<GunControl>()] {
      if (self) self->explodeRocket();
    });
  }
}

void GunControl::ChangtoRocket() {
  if (m_blasting) {
    // The blast is still hiding the rocket and growing the cannon back; arming
    // now would race those steps and leave both invisible.
    m_armAfterBlast = true;
    return;
  }
  eng::Engine& e = engine();
  _checkfire = false;
  e.tweenScale(gameObject(), {0, 0, 0}, 0.5f, eng::Ease::Linear, [this] {
    if (auto* r = renderer()) r->setEnabled(false);
    // Both flags change only when the shrink ends, so a tap during that half second neither shoots
    // nor launches.
    _checkfire = true;
    _tenlua = true;
  });
  if (eng::GameObject* rocket = tenlua.get()) {
    rocket->setActive(true);
    rocket->transform().setLocalScale({0, 0, 0});
    const eng::Vec3 p = transform().position();
    rocket->transform().setPosition({p.x, p.y, 0});
    rocket->transform().setUp(eng::Vec3::up());
    e.tweenScale(*rocket, {1, 1, 1}, 0.5f, eng::Ease::EaseOutBack);
  }
}

void GunControl::explodeRocket() {
  eng::Engine& e = engine();
  eng::GameObject* rocket = tenlua.get();
  if (!rocket) return;
  // Set before the damage is dealt, because a kill below may fill the gauge and call ChangtoRocket
  // at once.
  m_blasting = true;
  const eng::Vec3 rp = rocket->transform().position();
  std::vector<eng::Collider2D*> hits;
  if (auto* phys = eng::PhysicsWorld::of(e)) hits = phys->overlapCircle(rp.xy(), kRocketRadius);
  if (AudioControl::Instance) AudioControl::Instance->boom();
  // Handles, because a hit may destroy what a later entry refers to.
  std::vector<eng::ObjectHandle> targets;
  for (eng::Collider2D* c : hits) targets.push_back(c->handle());
  for (auto& h : targets)
    if (eng::GameObject* g = h.get(); g && g->tag() == "fish")
      if (auto* f = g->getComponent<FishControl>()) f->hitDame(kRocketDamage, handle());
  if (eng::GameObject* fx = e.instantiate(_effboom, rp + rocket->transform().up() * 0.5f, 0)) e.destroy(fx, 1.5);
  rocket->setActive(false);
  if (auto* r = renderer()) r->setEnabled(true);
  transform().setUp(eng::Vec3::up());
  transform().setLocalScale({0, 0, 0});
  e.tweenScale(gameObject(), {1, 1, 1}, 0.5f, eng::Ease::EaseOutBack, [this] {
    _checkfire = true;
    // Must be cleared before the call below, or ChangtoRocket would only queue itself again.
    m_blasting = false;
    if (m_armAfterBlast) {
      m_armAfterBlast = false;
      ChangtoRocket();
    }
  });
}

}  // namespace reef
