/*
 * Declares the clock function that render, SDL host and game code call; it includes nothing
 * itself.
 */
#pragma once

namespace fixture {
int ticks();
}
