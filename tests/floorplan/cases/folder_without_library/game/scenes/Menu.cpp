/*
 * A game scene source whose menu() passes on ticks() from the engine's clock.
 */
#include "engine/core/Clock.h"

namespace fixture {
int menu() { return ticks(); }
}
