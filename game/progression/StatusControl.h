#pragma once
// The status screen: shows health, power, money and soul, sells health and
// power upgrades for money and character unlocks for soul, and equips an
// unlocked character. It re-reads the store every frame; the operations work
// from the values read in the last frame.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/render/Ui.h"
#include "game/progression/CharacterRoster.h"

namespace reef {

class StatusControl final : public eng::Behaviour<StatusControl> {
public:
  /// Money an upgrade costs, and what it adds to health or power.
  static constexpr int kUpgradePrice = 1000;
  static constexpr int kUpgradeStep = 10;

  // Labels of "HP", "STAMINA", "MONEY" and "SOUL".
  eng::Ref<eng::UiText> Health, Power, money, soul;
  /// Lock labels of characters 1 to 21 (axe[0] is unused): "UNLOCKED" once unlocked, else their own text.
  std::array<eng::Ref<eng::UiText>, kCharacterCount> axe;
  /// Equip labels of characters 0 to 21: "EQUIPPED" or "EQUIP".
  std::array<eng::Ref<eng::UiText>, kCharacterCount> equip;

  // The stored values as read in the last frame.
  int hp = 0, pw = 0, Money = 0, Soul = 0;
  int unlock = 0;     // "CharacterUnlock"
  int unlockreq = 0;  // the number of the last unlock request
  int character = 0;  // "Character"

  void onStart() override;
  void update() override;
  void remap(const eng::CloneMap& m) override;

  /// Buys 10 health for 1000 money, when the money covers it.
  void HPUP();
  /// Buys 10 power for 1000 money, when the money covers it.
  void PowerUP();
  /// Equips character characterint when it is unlocked; anything else stores nothing.
  void Choose(int characterint);
  /// Buys the unlocking of character unlockint (1 to 21) for its soul price;
  /// every character up to it unlocks with it. A character already unlocked
  /// costs nothing and changes nothing.
  void Unlock(int unlockint);

private:
  void readStore();
  void showUnlocked();
  void upgrade(bool health);
};

}  // namespace reef
