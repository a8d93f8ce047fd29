/*
 * Defines ticks() as 1 and reaches the SDL host's header by a path relative to its own folder.
 */
#include "engine/core/Clock.h"
#include "../sdl/SdlHost.h"

namespace fixture {
int ticks() { return 1; }
}
