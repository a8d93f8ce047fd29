#pragma once
// The writes after which the store is saved at once. Every other write relies
// on the store's own persistence. Each function writes, then saves once.
#include "engine/prefs/PrefStore.h"
#include "game/persistence/PrefKeys.h"

namespace reef {

/// Choosing a character: "Character" := character.
void saveCharacterChoice(eng::PrefStore& store, int character);
/// Buying an upgrade: "MONEY" := money, then the upgraded stat ("HP" or "STAMINA") := statValue.
void saveUpgrade(eng::PrefStore& store, int money, const IntKey& stat, int statValue);
/// Unlocking a character: "SOUL" := soul, then "CharacterUnlock" := unlocked.
void saveUnlock(eng::PrefStore& store, int soul, int unlocked);
/// Collecting the prize: "MONEY" and "SOUL" each raised from their current value (0 when missing).
void savePrize(eng::PrefStore& store, int goldprize, int soulprize);
/// Advancing the story: "Story" := story.
void saveStoryStep(eng::PrefStore& store, int story);
/// Leaving the win screen: "LEVEL" := level.
void saveLevelAdvance(eng::PrefStore& store, int level);

}  // namespace reef
