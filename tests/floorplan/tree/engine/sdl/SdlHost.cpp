/*
 * Sums render, audio and clock results into run(), the value that main turns into an exit status.
 */
#include "engine/sdl/SdlHost.h"

#include <cstdio>

#include "engine/core/Clock.h"

namespace fixture {
int run() { return frame() + volume() + ticks(); }
}
