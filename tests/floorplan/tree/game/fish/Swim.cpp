/*
 * Doubles swim(), which itself passes on ticks(): a tick of 1 gives 2.
 */
#include "game/fish/Swim.h"

namespace fixture {
int swimTwice() { return swim() * 2; }
}
