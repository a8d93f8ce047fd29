#include "app/lib/PrefsCommand.h"

#include <iostream>
#include <string>
#include <vector>

#include "app/lib/PrefsViewer.h"
#include "engine/core/Log.h"
#include "engine/prefs/sqlite/SqlitePrefStore.h"

int runPrefsCommand(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << reef::PrefsViewer::usage();
    return 0;
  }
  std::string path;
  if (!args.empty() && args[0] == "--prefs") {
    // An empty path must not fall back to the player's own save.
    if (args.size() < 2 || args[1].empty()) {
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
  // Reading commands open the file read-only: it is never created, changed or
  // moved aside. Any trouble with the file is the one line the command prints.
  eng::PrefStoreOpening opened = eng::openPrefStoreChecked(
      path, command == "set-array" ? eng::PrefOpenMode::Edit : eng::PrefOpenMode::Read);
  if (!opened.store) {
    std::cerr << opened.error << "\n";
    return 1;
  }
  const int code = reef::PrefsViewer(*opened.store).run(args, std::cout, std::cerr);
  // A failed write was already reported by the command; closing the store
  // must not add lines about it.
  eng::Log::Sink previous = eng::Log::setSink([](const eng::LogLine&) {});
  opened.store.reset();
  eng::Log::setSink(std::move(previous));
  return code;
}
