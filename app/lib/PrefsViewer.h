#pragma once
// The save inspector's commands on an open store: dump every key as JSON, and
// store or print typed arrays through SaveLevel. The program's "prefs"
// subcommand opens the store and hands the rest of its arguments here.
#include <ostream>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"

namespace reef {

class PrefsViewer final {
public:
  explicit PrefsViewer(eng::PrefStore& store) : m_store(store) {}

  /// Runs "dump", "set-array KEY TYPE V..." or "get-array KEY TYPE". Results go
  /// to out; usage problems and the log's error lines go to err. Returns the
  /// exit status: 0 done, 1 refused or undecodable, 2 bad usage.
  int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
  /// Every key with its kind and value, as a JSON object (storeJson: the same
  /// rendering as the program's --dump).
  std::string dump() const;
  /// The command summary printed on bad usage.
  static const char* usage();

  /// Shortest decimal text that reads back as the same float ("nan", "inf", "-inf" when not
  /// finite); the same text as the dumps (reef::formatFloat).
  static std::string formatFloat(float f);

private:
  int setArray(const std::string& key, const std::string& type, const std::vector<std::string>& values,
               std::ostream& err);
  int getArray(const std::string& key, const std::string& type, std::ostream& out, std::ostream& err);

  eng::PrefStore& m_store;
};

}  // namespace reef
