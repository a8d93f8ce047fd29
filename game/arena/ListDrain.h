#pragma once
// Emptying a fish list with one heavy hit per entry: what the kill items do.
#include "engine/core/Handle.h"
#include "game/fish/RegistryList.h"

namespace reef {

/// The damage each fish in a drained list takes.
inline constexpr int kDrainDamage = 10000;

/// Empties `list` from the front: each entry leaves the list first and then, if
/// its fish still exists, takes `damage` from `attacker` through its
/// FishControl. A fish that survives stays alive but is no longer listed; one
/// that dies leaves the other lists through its own death sequence. Returns the
/// number of fish hit.
int drainList(RegistryList& list, eng::ObjectHandle attacker, int damage = kDrainDamage);

}  // namespace reef
