/*
 * Computes frame() as ticks() plus 1, in a render source that includes the SDL host's header.
 */
#include "engine/render/Canvas.h"
#include "engine/sdl/SdlHost.h"

namespace fixture {
int frame() { return ticks() + 1; }
}
