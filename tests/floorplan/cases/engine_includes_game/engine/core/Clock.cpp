/*
 * Defines ticks() as 1 in an engine source that also includes a game header.
 */
#include "engine/core/Clock.h"

#include "game/fish/Swim.h"

namespace fixture {
int ticks() { return 1; }
}
