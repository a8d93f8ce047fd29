/*
 * Resolves names by a linear search that must match exactly, including case.
 */
#include "game/progression/ItemKeys.h"

#include <string>

#include "engine/core/Log.h"

namespace reef {

const IntKey* itemKeyNamed(std::string_view name) {
  // Taken by reference, so the returned pointer is to the catalogue's entry, not to a loop copy.
  for (const IntKey& k : keys::kItemKeys)
    if (name == k.name) return &k;
  return nullptr;
}

const IntKey* itemKeyOrLog(std::string_view name) {
  const IntKey* k = itemKeyNamed(name);
  if (!k) eng::Log::error("Not an item key: \"" + std::string(name) + "\"");
  return k;
}

}  // namespace reef
