#include "game/arena/FishControl.h"

#include <array>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "game/arena/FishManage.h"
#include "game/arena/UiTextSpawmControl.h"
#include "game/fish/Swim.h"

namespace reef {
namespace {
constexpr std::array<std::string_view, 2> kSharks = {"Fish12FreeSign(Clone)", "Fish11FreeSign(Clone)"};
constexpr std::array<std::string_view, 6> kSquid = {"Fish7Follow(Clone)",    "Fish7FollowBonus(Clone)",
                                                    "Fish7FreeSign(Clone)",  "Fish6Follow(Clone)",
                                                    "Fish6FollowBonus(Clone)", "Fish6FreeSign(Clone)"};
constexpr float kDeathDelay = 0.8f;

template <std::size_t N>
bool named(const std::array<std::string_view, N>& names, const std::string& n) {
  for (auto s : names)
    if (s == n) return true;
  return false;
}

// The kind list a fish belongs to by its instance name, or none.
RegistryList FishManage::*kindList(const std::string& name) {
  if (named(kSharks, name)) return &FishManage::_CaMapManage;
  if (named(kSquid, name)) return &FishManage::_MucManager;
  return nullptr;
}
}  // namespace

void FishControl::remap(const eng::CloneMap&) {
  _ani = nullptr;
  _swim = nullptr;
  _callDie = CallDie();
  _checkCollsion.reset();
  m_kindList = nullptr;
  m_registryListings = 0;
}

void FishControl::onEnable() {
  _checkInvisible = false;
  m_dead = false;
  eng::Random& rnd = engine().random();
  _ani = gameObject().getComponent<eng::Animator>();
  if (_ani) _ani->play(AnimationName, 0, rnd.range(0.0f, 1.0f));
  _swim = gameObject().getComponent<Swim>();
  // Two health bands exist, and the draw picks one. With HpMax 10 and RndHpMax 2 the upper band
  // calls range(8, 12); Hp and RndHp form the other band in the same way.
  if (rnd.range(0, 2) == 1) _hp = rnd.range(HpMax - RndHpMax, HpMax + RndHpMax);
  else _hp = rnd.range(Hp - RndHp, Hp + RndHp);
}

void FishControl::hitDame(int dame, eng::ObjectHandle obj) {
  // A dying fish has been paid for already: nothing reaches it any more.
  if (m_dead) return;
  // Only the latest attacker is remembered: hits from A, A, B count twice, but A, B, A counts
  // three times.
  if (_checkCollsion && _checkCollsion == obj) return;
  _checkCollsion = obj;
  _hp -= dame;
  if (_hp <= 0) die();
}

void FishControl::die() {
  m_dead = true;
  _callDie();
  if (_swim) _swim->setEnabled(false);
  if (_ani) _ani->play(AnimationNameDie, 0, 0);
  if (auto* box = gameObject().getComponent<eng::BoxCollider2D>()) box->setEnabled(false);
  const eng::Vec3 at = transform().position() + eng::Vec3::up() * 0.5f;
  if (eng::ObjectHandle coin = engine().loadResource("coinEff")) engine().instantiate(coin, at, 0);
  if (UiTextSpawmControl::Instance) UiTextSpawmControl::Instance->CallTextEff(at, _gold);
  leaveRegistry();
  engine().destroy(&gameObject(), kDeathDelay);
}

void FishControl::CollisionWithWave() {
  if (m_dead) return;
  m_dead = true;
  _callDie();
  leaveRegistry();
  engine().destroy(&gameObject());
}

void FishControl::onBecameVisible() {
  if (gameObject().tag() != "fish" || _checkInvisible) return;
  _checkInvisible = true;
  if (FishManage* m = FishManage::Instance) {
    m->_FishMange.push_back(handle());
    ++m_registryListings;
    m_kindList = kindList(gameObject().name());
    if (m_kindList) (m->*m_kindList).push_back(handle());
  }
}

void FishControl::leaveRegistry() {
  // Not listed by itself any more (a wave's fish was taken out as it hit):
  // nothing to look for. A listing taken out by someone else only costs a look.
  if (m_registryListings == 0) return;
  if (FishManage* m = FishManage::Instance) {
    removeFrom(m->_FishMange, handle());
    --m_registryListings;
  }
}

void FishControl::leaveLists(bool kindListToo) {
  FishManage* m = FishManage::Instance;
  if (!m) return;
  leaveRegistry();
  if (kindListToo && m_kindList) removeFrom(m->*m_kindList, handle());
}

// Leaving the view destroys the object whatever its tag; only a "fish" has list entries to remove
// first.
void FishControl::onBecameInvisible() {
  if (gameObject().tag() == "fish") leaveLists(true);
  engine().destroy(&gameObject());
}

void FishControl::onDestroy() {
  if (gameObject().tag() == "fish") leaveLists(true);
}

}  // namespace reef
