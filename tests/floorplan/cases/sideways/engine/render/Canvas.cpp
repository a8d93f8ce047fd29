/*
 * Adds the clock's ticks() to the mixer's volume(), so render depends on audio here.
 */
#include "engine/render/Canvas.h"
#include "engine/audio/Mixer.h"

namespace fixture {
int frame() { return ticks() + volume(); }
}
