#pragma once
#include "engine/core/Engine.h"

namespace reef {

/// Registers one developer scene per sprite group, "Sheet:<group>" (group = the
/// folder under assets/sprites), laying out every sprite with its name.
void registerContactSheets(eng::Engine& e);

}  // namespace reef
