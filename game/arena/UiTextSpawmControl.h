#pragma once
// The arena's wallet, experience bar with player level, and rocket gauge.
// Gold, experience and level live in the store and are never cached.
#include "engine/core/GameObject.h"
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

  /// Adds gold to the stored wallet and shows the result.
  void PushGold(int gold);
  /// Takes gold from the stored wallet (no floor) and shows the result.
  void MinusGold(int gold);
  /// A fish worth gold died at _pos: score text, experience, rocket charge, rocket and level-up.
  void CallTextEff(eng::Vec3 _pos, int gold);

  /// Experience needed to leave level L: L x 500 + 450.
  static float threshold(int level) { return static_cast<float>(level * 500 + 450); }
  /// Credits gold to the stored wallet through the wallet when there is one, else directly.
  static void credit(eng::Engine& engine, int gold);

private:
  void showGold();
};

}  // namespace reef
