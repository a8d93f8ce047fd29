/*
 * Carries out the key operations that need clamped arithmetic or SaveLevel, which is built as a
 * temporary over the caller's store for each boolean or vector access.
 */
#include "game/persistence/PrefKeys.h"

#include "game/persistence/Saturating.h"
#include "game/persistence/SaveLevel.h"

namespace reef {

int IntKey::add(eng::PrefStore& s, int delta) const {
  const int sum = sat::add(get(s), delta);
  set(s, sum);
  return sum;
}

bool BoolKeyFamily::get(eng::PrefStore& s, int n) const { return SaveLevel(s).GetBool(nameFor(n)); }

bool BoolKeyFamily::set(eng::PrefStore& s, int n, bool v) const { return SaveLevel(s).SetBool(nameFor(n), v); }

eng::Vec3 Vector3Key::get(eng::PrefStore& s) const { return SaveLevel(s).GetVector3(name, def); }

bool Vector3Key::set(eng::PrefStore& s, eng::Vec3 v) const { return SaveLevel(s).SetVector3(name, v); }

namespace keys {
const IntKey* findItemKey(std::string_view name) {
  // The loop takes a reference so that the returned address points into kItemKeys and not at a
  // local copy.
  for (const IntKey& k : kItemKeys)
    if (name == k.name) return &k;
  return nullptr;
}
}  // namespace keys

}  // namespace reef
