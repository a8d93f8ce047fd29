/*
 * Turns the host's nonzero run() into exit status 0, and a zero into 1.
 */
#include "engine/sdl/SdlHost.h"

int main() { return fixture::run() == 0 ? 1 : 0; }
