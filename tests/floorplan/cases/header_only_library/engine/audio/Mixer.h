#pragma once

// Header only: its library is an interface library, checked all the same.
#include "engine/core/Clock.h"
#include "engine/render/Canvas.h"

namespace fixture {
inline int volume() { return ticks() * 2; }
}
