/*
 * Defines ticks() as 1 in a core source that also includes the SDL host's header.
 */
#include "engine/core/Clock.h"
#include "engine/sdl/SdlHost.h"

namespace fixture {
int ticks() { return 1; }
}
