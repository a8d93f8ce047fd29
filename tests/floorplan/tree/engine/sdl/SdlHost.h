/*
 * Declares run() and passes the audio and render headers on to whoever includes it.
 */
#pragma once

#include "engine/audio/Mixer.h"
#include "engine/render/Canvas.h"

namespace fixture {
int run();
}
