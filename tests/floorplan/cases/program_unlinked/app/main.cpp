/*
 * Exits with 0 when the host's run() gives a nonzero sum, and with 1 otherwise.
 */
#include "engine/sdl/SdlHost.h"
#include "game/fish/Swim.h"

int main() { return fixture::run() == 0 ? 1 : 0; }
