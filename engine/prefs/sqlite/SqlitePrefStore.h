#pragma once
// The preference store kept in one SQLite file (WAL). Values live in memory;
// every set is committed before it returns when the file can be written, and
// kept pending (retried each frame by flushPending) when it cannot; save()
// forces a full sync. Keys and values are always bound as parameters.
// Readable with the sqlite3 shell:
//   CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,
//     kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), value NOT NULL)
#include <memory>
#include <string>

#include "engine/prefs/PrefStore.h"

namespace eng {

/// What opening is for.
enum class PrefOpenMode {
  /// The game: creates a missing file, moves a damaged or foreign one aside and
  /// starts afresh, plays on read-only from a file it may only read (or that
  /// another copy of the game has open).
  Play,
  /// An inspector reading: the file must exist and is opened read-only; it is
  /// never created, changed or moved, and any problem is an error.
  Read,
  /// An inspector writing: creates a missing file; a file that is damaged,
  /// read-only or in use by the game is an error and left as it is.
  Edit,
};

struct PrefStoreOpening {
  /// The store; null when the file cannot be used, and then error says why.
  std::unique_ptr<PrefStore> store;
  /// One line naming the file and what is wrong with it.
  std::string error;
};

/// Opens the store file at path for mode. In Play mode only a path that is
/// not a regular file (a folder, a device, ...) or a file that cannot be read
/// at all is an error; everything else gives a store, and each problem is
/// logged as one line naming the file:
/// - a file SQLite finds is not a database or damaged, or whose schema is not
///   the store's, is moved aside (or left untouched when it cannot be moved)
///   and an empty store starts, in a fresh file where possible;
/// - a good file that cannot be written, or that another copy of the game
///   holds, is played from read-only: changes stay in memory, the file is
///   never renamed, truncated or rewritten;
/// - a file another program keeps locked, or a folder that cannot be made,
///   gives an empty store in memory and leaves the file alone.
/// A writable store holds an exclusive lock on the file for its life.
PrefStoreOpening openPrefStoreChecked(const std::string& path, PrefOpenMode mode = PrefOpenMode::Play);

/// openPrefStoreChecked in Play mode; an error is logged and gives an empty
/// store in memory. Never returns null.
std::unique_ptr<PrefStore> openPrefStore(const std::string& path);

/// The store file in the user's data folder ($XDG_DATA_HOME or ~/.local/share)/reefshot/prefs.sqlite;
/// the folder is created when missing.
std::string defaultPrefsPath();

}  // namespace eng
