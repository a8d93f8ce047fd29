#pragma once
// The arena's wallet, experience bar with player level, and rocket gauge.
// Gold, experience and level live in the store and are never cached. A kill
// pays its gold, experience and any level-up in one commit in the frame of the
// kill, so a process killed at any moment keeps all of it or none of it.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Ui.h"

namespace reef {

class UiTextSpawmControl final : public eng::Behaviour<UiTextSpawmControl> {
public:
  eng::ObjectHandle _UiRoot;
  eng::ObjectHandle _TextChil;
  eng::Ref<eng::UiText> TextGold;
  eng::Ref<eng::UiFillSprite> EXPbar;
  eng::Ref<eng::UiText> TextLevel;
  eng::Ref<eng::UiImage> RocketImg;
  static UiTextSpawmControl* Instance;

  void onStart() override;
  void onDestroy() override;
  void remap(const eng::CloneMap&) override { m_eventCamera.reset(); }
  /// Going to the background: everything written so far is forced onto storage.
  void onApplicationPause(bool paused) override;

  /// Adds gold to the stored wallet (held at the int limits) and shows the result.
  void PushGold(int gold);
  /// Takes gold from the stored wallet (no floor above the int limit) and shows the result.
  void MinusGold(int gold);
  /// A fish worth gold died at _pos: payment (gold times the multiplier), score
  /// text, experience, rocket charge, rocket and level-up.
  void CallTextEff(eng::Vec3 _pos, int gold);
  /// Redraws the wallet label from the store (the score text calls it on landing).
  void showGold();
  /// The UI's event camera: the first one on an active object, looked up once
  /// and again only when that one is gone or inactive (every score text asks).
  eng::UiEventCamera* uiEventCamera();

  /// Experience needed to leave level L: L x 500 + 450 (held at the int limits).
  static float threshold(int level);

private:
  eng::Ref<eng::UiEventCamera> m_eventCamera;
};

}  // namespace reef
