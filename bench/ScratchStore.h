/*
 * Gives a benchmark a preference store on disk that lasts as long as the object does.
 */
#pragma once
// A store file in its own temp folder, removed afterwards (the store benches).
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/sqlite/SqlitePrefStore.h"

namespace bench {

class ScratchStore final {
public:
  explicit ScratchStore(const std::string& tag) {
    std::string tmpl = (std::filesystem::temp_directory_path() / ("reef-" + tag + "-XXXXXX")).string();
    // mkdtemp fills in the XXXXXX in place, so tmpl then holds the real path.
    if (mkdtemp(tmpl.data())) m_dir = tmpl;
    store = eng::openPrefStore(m_dir + "/prefs.sqlite");
  }
  ~ScratchStore() {
    // The store goes before its folder is deleted; errors land in ec, as a destructor must not
    // throw.
    store.reset();
    std::error_code ec;
    if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ec);
  }
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;
  std::unique_ptr<eng::PrefStore> store;

private:
  std::string m_dir;
};

}  // namespace bench
