/*
 * Moves the arena between its Normal and Bonus roots in timed steps. ChangeToBonus closes both and
 * launches the wave, BonusTime opens the bonus root, and encheck later arms the test with which
 * update returns to normal once the registry is empty. Fish reach the lists through the static
 * Instance.
 */
#include "game/arena/FishManage.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/arena/WaveControl.h"

namespace reef {

FishManage* FishManage::Instance = nullptr;

void FishManage::onStart() {
  Instance = this;
  // Entries made before this first frame are dropped, so a fish must come into view afterwards to
  // be counted.
  _FishMange.clear();
  _CaMapManage.clear();
  _MucManager.clear();
  _checkTimeBonus = false;
}

void FishManage::update() {
  engine().counters()["registry"] = static_cast<double>(_FishMange.size());
  eng::GameObject* bonus = Bonus.get();
  if (_checkTimeBonus && bonus && bonus->activeInHierarchy() && _FishMange.empty()) {
    if (eng::GameObject* n = Normal.get()) n->setActive(true);
    bonus->setActive(false);
    _checkTimeBonus = false;
  }
}

void FishManage::ChangeToBonus() {
  if (eng::GameObject* n = Normal.get()) n->setActive(false);
  if (eng::GameObject* b = Bonus.get()) b->setActive(false);
  // A new sweep disarms a running end test, so that the next bonus stage
  // lasts its full 2 s and the test is never armed during normal play.
  _checkTimeBonus = false;
  cancelInvoke("encheck");
  if (eng::GameObject* w = engine().instantiate(wave, {8, 0, 0}, 0))
    if (auto* wc = w->getComponent<WaveControl>())
      if (eng::Camera* cam = eng::Camera::main(engine())) wc->fitTo(cam->viewRect());
  _stt = stastus::bonus;
  invoke("activeeffwave", 0.2, [this] { activeeffwave(); });
}

void FishManage::activeeffwave() {
  if (eng::GameObject* g = effwave.get()) g->setActive(true);
}

void FishManage::BonusTime() {
  if (eng::GameObject* n = Normal.get()) n->setActive(false);
  if (eng::GameObject* b = Bonus.get()) b->setActive(true);
  // The registry can still be empty when the stage opens; without this delay update could close it
  // before its first fish came into view.
  invoke("encheck", 2.0, [this] { encheck(); });
}

void FishManage::encheck() { _checkTimeBonus = true; }

void FishManage::onDestroy() {
  // The comparison keeps a manager that is destroyed late from clearing the Instance a newer one
  // has set.
  if (Instance == this) Instance = nullptr;
}

}  // namespace reef
