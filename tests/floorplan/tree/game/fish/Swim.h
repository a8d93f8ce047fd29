/*
 * Passes the clock's tick on as swim(), inline so that several sources can include the definition.
 */
#pragma once

#include "engine/core/Clock.h"

namespace fixture {
inline int swim() { return ticks(); }
}
