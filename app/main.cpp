// reefshot: the windowed game, the headless runner and the save inspector.
#include <cstring>

#include "app/lib/PrefsCommand.h"
#include "app/lib/Program.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "prefs") == 0) return runPrefsCommand(argc - 1, argv + 1);
  return reef::runProgram(argc, argv);
}
