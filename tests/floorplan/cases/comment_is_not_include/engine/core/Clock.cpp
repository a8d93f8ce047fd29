#include "engine/core/Clock.h"
// #include "engine/sdl/SdlHost.h"
/* An include written in a comment, "engine/sdl/SdlHost.h", is no include. */

namespace fixture {
int ticks() { return 1; }
}
