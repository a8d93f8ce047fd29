/*
 * Puts a constant-returning inline function, extra(), in the engine tree, with no includes.
 */
#pragma once

namespace fixture {
inline int extra() { return 3; }
}
