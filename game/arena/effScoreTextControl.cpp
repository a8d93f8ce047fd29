#include "game/arena/effScoreTextControl.h"

#include <charconv>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Ui.h"
#include "game/arena/GunControl.h"
#include "game/arena/UiTextSpawmControl.h"

namespace reef {

void effScoreTextControl::remap(const eng::CloneMap& map) {
  _lb = map.map(_lb);
  uiCam = nullptr;
}

void effScoreTextControl::InitEffScore(eng::Vec3 _trs, int gold) {
  eng::Engine& e = engine();
  // "+gold", or "+goldxN" under a multiplier (a kill-all writes ten thousand).
  char digits[16];
  std::string label(1, '+');
  label.append(digits, std::to_chars(digits, digits + sizeof digits, gold).ptr);
  if (GunControl::BonusCoin == 3 || GunControl::BonusCoin == 2) {
    label.push_back('x');
    label.append(digits, std::to_chars(digits, digits + sizeof digits, GunControl::BonusCoin).ptr);
  }
  if (_lb) _lb->text = std::move(label);

  uiCam = nullptr;
  eng::UiEventCamera* ec = UiTextSpawmControl::Instance ? UiTextSpawmControl::Instance->uiEventCamera()
                                                        : e.findFirst<eng::UiEventCamera>();
  if (ec) uiCam = ec->camera();
  eng::Camera* mainCam = eng::Camera::main(e);
  eng::GameObject& labelObj = _lb ? _lb->gameObject() : gameObject();
  eng::Vec3 at = _trs;
  if (mainCam && uiCam) at = uiCam->screenToWorldPoint(mainCam->worldToScreenPoint(_trs));
  labelObj.transform().setPosition(at);

  // Landing pays nothing: a text that lands, or is destroyed on the way, leaves the wallet alone.
  // The handle alone fits the callback's own storage (no allocation per text).
  e.tweenMove(labelObj, at + eng::Vec3::up() * 0.1f, 0.8f, eng::Ease::Linear, [self = handle()] {
    eng::GameObject* g = self.get();
    if (!g) return;
    g->engine().destroy(g);
    if (UiTextSpawmControl::Instance) UiTextSpawmControl::Instance->showGold();
  });
}

}  // namespace reef
