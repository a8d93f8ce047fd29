/*
 * Declares frame() and brings in the clock's header, which gives Canvas.cpp its ticks().
 */
#pragma once

#include "engine/core/Clock.h"

namespace fixture {
int frame();
}
