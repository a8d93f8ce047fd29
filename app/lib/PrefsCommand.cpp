#include "app/lib/PrefsCommand.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/prefs/sqlite/SqlitePrefStore.h"
#include "app/lib/PrefsViewer.h"

int runPrefsCommand(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << reef::PrefsViewer::usage();
    return 0;
  }
  std::string path;
  if (!args.empty() && args[0] == "--prefs") {
    if (args.size() < 2) {
      std::cerr << "--prefs needs a PATH\n" << reef::PrefsViewer::usage();
      return 2;
    }
    path = args[1];
    args.erase(args.begin(), args.begin() + 2);
  } else {
    path = eng::defaultPrefsPath();
  }
  const std::string command = args.empty() ? "" : args[0];
  if (command != "dump" && command != "set-array" && command != "get-array") {
    std::cerr << reef::PrefsViewer::usage();
    return 2;
  }
  // Reading commands must not create an empty save where there was none.
  if (command != "set-array") {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
      std::cerr << "no save file at " << path << "\n";
      return 1;
    }
  }
  auto store = eng::openPrefStore(path);
  return reef::PrefsViewer(*store).run(args, std::cout, std::cerr);
}
