#pragma once
// Reads a store file after a kill, independently of the game's own store
// code: opened read-only (no recovery is written back and no checkpoint runs
// at close, so the game's next start sees the file exactly as the kill left
// it), checked with PRAGMA integrity_check, and its prefs table read.
#include <string>

#include "CommitLog.h"

namespace harness {

struct StoreFileCheck {
  bool exists = false;
  /// The file opened and every row of prefs could be read.
  bool opened = false;
  /// PRAGMA integrity_check answered "ok".
  bool intact = false;
  /// What went wrong, when opened or intact is false.
  std::string problem;
  StoreContents contents;
  bool ok() const { return !exists || (opened && intact); }
};

/// Checks the store file at path; a missing file is an empty store.
StoreFileCheck checkStoreFile(const std::string& path);

/// Stores an int in the store file (the game is not running), as a player's
/// purchase would; false with a reason in error when it cannot.
bool setStoreInt(const std::string& path, const std::string& key, int value, std::string& error);

/// Writes contents as a fresh store file with the game's table (for the harness's own tests).
bool writeStoreFile(const std::string& path, const StoreContents& contents, std::string& error);

}  // namespace harness
