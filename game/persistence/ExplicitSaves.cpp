/*
 * Puts a choice, purchase, prize or progress step into the store through typed keys, then calls
 * save() last, so that both values of a two-key change go out together.
 */
#include "game/persistence/ExplicitSaves.h"

namespace reef {

void saveCharacterChoice(eng::PrefStore& store, int character) {
  keys::Character.set(store, character);
  store.save();
}

void saveUpgrade(eng::PrefStore& store, int money, const IntKey& stat, int statValue) {
  keys::MONEY.set(store, money);
  stat.set(store, statValue);
  store.save();
}

void saveUnlock(eng::PrefStore& store, int soul, int unlocked) {
  keys::SOUL.set(store, soul);
  keys::CharacterUnlock.set(store, unlocked);
  store.save();
}

void savePrize(eng::PrefStore& store, int goldprize, int soulprize) {
  // add() raises the stored amount, so a repeated call pays again; the set() calls elsewhere write
  // totals.
  keys::MONEY.add(store, goldprize);
  keys::SOUL.add(store, soulprize);
  store.save();
}

void saveStoryStep(eng::PrefStore& store, int story) {
  keys::Story.set(store, story);
  store.save();
}

void saveLevelAdvance(eng::PrefStore& store, int level) {
  keys::LEVEL.set(store, level);
  store.save();
}

}  // namespace reef
