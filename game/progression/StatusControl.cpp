/*
 * Keeps the fields as a per-frame copy of the store: update() re-reads them and then writes the
 * labels. Purchases check and change that copy first, then write the new values to the store
 * inside a batch. Lock labels are the exception to the per-frame refresh, as they are written only
 * at the start and after an unlock.
 */
#include "game/progression/StatusControl.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "game/persistence/ExplicitSaves.h"
#include "game/persistence/PrefKeys.h"
#include "game/persistence/Saturating.h"

namespace reef {
namespace {
void show(const eng::Ref<eng::UiText>& label, int value) {
  if (label) label->text = std::to_string(value);
}
}  // namespace

// Reads just what the lock labels need; the four shown numbers are filled by the first update().
void StatusControl::onStart() {
  const eng::PrefStore& s = engine().prefs();
  character = keys::Character.get(s);
  unlock = keys::CharacterUnlock.get(s);
  showUnlocked();
}

void StatusControl::update() {
  readStore();
  show(Health, hp);
  show(Power, pw);
  show(money, Money);
  show(soul, Soul);
  for (int i = 0; i < kCharacterCount; ++i)
    if (const auto& label = equip[static_cast<unsigned>(i)]) label->text = character == i ? kEquippedText : kEquipText;
}

void StatusControl::readStore() {
  const eng::PrefStore& s = engine().prefs();
  hp = keys::HP.get(s);
  pw = keys::STAMINA.get(s);
  Money = keys::MONEY.get(s);
  Soul = keys::SOUL.get(s);
  character = keys::Character.get(s);
  unlock = keys::CharacterUnlock.get(s);
}

// Lock labels from 1 up to the highest unlocked number say so; the first
// locked character ends the pass, so the rest keep their own text (the price).
void StatusControl::showUnlocked() {
  for (int i = 1; i < kCharacterCount && unlock >= i; ++i)
    if (const auto& label = axe[static_cast<unsigned>(i)]) label->text = kUnlockedText;
}

void StatusControl::HPUP() { upgrade(true); }
void StatusControl::PowerUP() { upgrade(false); }

void StatusControl::upgrade(bool health) {
  if (Money < kUpgradePrice) return;
  // The copy drops at once, so a second purchase before the next update() sees the reduced
  // balance: 1500 becomes 500 and the next call returns.
  Money -= kUpgradePrice;
  int& stat = health ? hp : pw;
  stat = sat::add(stat, kUpgradeStep);
  // Money and the stat in one commit: a kill in between never keeps one without the other.
  eng::PrefStore& s = engine().prefs();
  eng::PrefBatch batch(s);
  saveUpgrade(s, Money, health ? keys::HP : keys::STAMINA, stat);
}

void StatusControl::Choose(int characterint) {
  // Set even for a refused choice, but the next update() reads the stored character back before it
  // writes the equip labels.
  character = characterint;
  if (!isCharacterNumber(characterint) || !isUnlocked(characterint, unlock)) return;
  saveCharacterChoice(engine().prefs(), characterint);
}

void StatusControl::Unlock(int unlockint) {
  unlockreq = unlockint;
  const int price = unlockPrice(unlockint);
  // With unlock at 5, a request for 3 ends here and costs nothing. A negative price also refuses
  // the request.
  if (price < 0 || unlockint <= unlock || Soul < price) return;
  Soul = sat::sub(Soul, price);
  unlock = unlockint;
  {
    eng::PrefStore& s = engine().prefs();
    eng::PrefBatch batch(s);
    saveUnlock(s, Soul, unlock);
  }
  // update() does not touch the lock labels, so they are refreshed here.
  showUnlocked();
}

void StatusControl::remap(const eng::CloneMap& m) {
  Health = m.map(Health);
  Power = m.map(Power);
  money = m.map(money);
  soul = m.map(soul);
  for (auto& r : axe) r = m.map(r);
  for (auto& r : equip) r = m.map(r);
}

}  // namespace reef
