#pragma once
// The item count keys that shop buttons and count labels name in their scene
// data: only the catalogue's item keys are accepted.
#include <string_view>

#include "game/persistence/PrefKeys.h"

namespace reef {

/// The catalogue's item key of that name, or nullptr.
const IntKey* itemKeyNamed(std::string_view name);
/// The same, logging "Not an item key: NAME" when there is none.
const IntKey* itemKeyOrLog(std::string_view name);

}  // namespace reef
