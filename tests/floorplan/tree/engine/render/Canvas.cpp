/*
 * Builds a frame number from the clock: with ticks() at 1, frame() gives 2.
 */
#include "engine/render/Canvas.h"

namespace fixture {
int frame() { return ticks() + 1; }
}
