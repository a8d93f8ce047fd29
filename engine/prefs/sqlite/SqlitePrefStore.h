#pragma once
// The preference store kept in one SQLite file (WAL). Every set is committed
// before it returns; save() forces a full sync. Keys and values are always
// bound as parameters. Readable with the sqlite3 shell:
//   CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,
//     kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), value NOT NULL)
#include <memory>
#include <string>

#include "engine/prefs/PrefStore.h"

namespace eng {

/// Opens (or creates) the store file at path. A file that cannot be opened or
/// read (garbage bytes, wrong schema, permission denied) is moved aside (or
/// left untouched when it cannot be moved), reported as an error naming the
/// file, and an empty store is returned: a fresh file where possible, else
/// memory. Never returns null.
std::unique_ptr<PrefStore> openPrefStore(const std::string& path);

/// The store file in the user's data folder ($XDG_DATA_HOME or ~/.local/share)/reefshot/prefs.sqlite;
/// the folder is created when missing.
std::string defaultPrefsPath();

}  // namespace eng
