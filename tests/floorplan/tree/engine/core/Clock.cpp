/*
 * Supplies the constant tick, 1, on which the tree's other functions build their results.
 */
#include "engine/core/Clock.h"

namespace fixture {
int ticks() { return 1; }
}
