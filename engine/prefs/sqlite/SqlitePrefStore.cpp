#include "engine/prefs/sqlite/SqlitePrefStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/sqlite/SqliteFileStore.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateSql =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
    "('int','float','string')), value NOT NULL)";
// PRAGMA table_info of kCreateSql, as describeColumns() renders it.
constexpr const char* kExpectedColumns = "key TEXT NOT NULL PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL";
// Long enough to ride out another instance's commit, short enough not to stall a frame.
constexpr int kBusyTimeoutMs = 20;
// The files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

enum class Failure { None, Unreadable, Busy };

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;

Failure classify(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? Failure::Busy : Failure::Unreadable;
}

std::string describeError(sqlite3* db, int rc) {
  std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  const int primary = rc & 0xff;
  // For open and I/O failures the system's own reason says what went wrong
  // (permission denied, is a directory, ...).
  if (db && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR)) {
    const int sys = sqlite3_system_errno(db);
    if (sys != 0) {
      reason += ": ";
      reason += std::strerror(sys);
    }
  }
  return reason;
}

// Runs sql and hands every result row to onRow; returns the final result code.
template <typename OnRow>
int query(sqlite3* db, const char* sql, OnRow onRow) {
  SqliteStatement stmt(db, sql);
  if (!stmt.ok()) return sqlite3_errcode(db);
  SqliteStatement::Run run = stmt.run();
  int rc;
  while ((rc = run.step()) == SQLITE_ROW) onRow(run);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string describeColumns(sqlite3* db, int& rc) {
  std::string out;
  rc = query(db, "PRAGMA table_info(prefs)", [&out](const SqliteStatement::Run& row) {
    if (!out.empty()) out += ", ";
    out += row.columnText(1);
    std::string type = row.columnText(2);
    for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!type.empty()) out += " " + type;
    if (row.columnInt(3) != 0) out += " NOT NULL";
    if (row.columnInt(5) != 0) out += " PRIMARY KEY";
  });
  return out;
}

// An integrity report as one short log-friendly line.
std::string oneLine(std::string text) {
  const std::string banner = "*** in database main ***";
  if (text.compare(0, banner.size(), banner) == 0) text.erase(0, banner.size());
  std::string out;
  for (char c : text) {
    if (c == '\n' || c == '\r') {
      if (!out.empty() && out.back() != ' ') out += "; ";
    } else {
      out += c;
    }
  }
  if (out.size() > 160) out = out.substr(0, 157) + "...";
  return out;
}

// Checks that db is a readable store file: sound pages, the prefs table as we
// make it (or no table at all, for a new file), and every row readable.
Failure validate(sqlite3* db, bool& needsTable, std::string& reason) {
  std::string firstProblem;
  int rc = query(db, "PRAGMA quick_check", [&firstProblem](const SqliteStatement::Run& row) {
    if (firstProblem.empty()) firstProblem = row.columnText(0);
  });
  if (rc != SQLITE_OK) {
    reason = describeError(db, rc);
    return classify(rc);
  }
  if (firstProblem != "ok") {
    reason = "damaged: " + oneLine(firstProblem);
    return Failure::Unreadable;
  }

  std::string prefsType;
  std::int64_t tables = 0;
  rc = query(db,
             "SELECT (SELECT type FROM sqlite_schema WHERE name = 'prefs'), "
             "(SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!')",
             [&](const SqliteStatement::Run& row) {
               prefsType = row.columnText(0);
               tables = row.columnInt(1);
             });
  if (rc != SQLITE_OK) {
    reason = describeError(db, rc);
    return classify(rc);
  }
  if (prefsType.empty()) {
    if (tables > 0) {
      reason = "it holds other tables but no prefs table";
      return Failure::Unreadable;
    }
    needsTable = true;
    return Failure::None;
  }
  if (prefsType != "table") {
    reason = "prefs is a " + prefsType + ", not a table";
    return Failure::Unreadable;
  }
  const std::string columns = describeColumns(db, rc);
  if (rc != SQLITE_OK) {
    reason = describeError(db, rc);
    return classify(rc);
  }
  if (columns != kExpectedColumns) {
    reason = "unexpected prefs table (" + columns + ")";
    return Failure::Unreadable;
  }
  rc = query(db, "SELECT key, kind, value FROM prefs", [](const SqliteStatement::Run&) {});
  if (rc != SQLITE_OK) {
    reason = describeError(db, rc);
    return classify(rc);
  }
  needsTable = false;
  return Failure::None;
}

bool exec(sqlite3* db, const char* sql, int& rc) {
  rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK;
}

// Opens and checks the store file at path; on success store holds it.
Failure tryOpen(const std::string& path, std::unique_ptr<PrefStore>& store, std::string& reason) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (fs::exists(st) && !fs::is_regular_file(st)) {
    reason = "not a regular file";
    return Failure::Unreadable;
  }

  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  DbPtr db(raw);
  if (rc != SQLITE_OK) {
    reason = describeError(db.get(), rc);
    return classify(rc);
  }
  // Closing the last connection folds the log into the main file; a file we
  // turn down must stay exactly as it was, log included.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  // A file the system only lets us read would lose every later set.
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    reason = "the file is read-only";
    return Failure::Unreadable;
  }

  bool needsTable = false;
  const Failure f = validate(db.get(), needsTable, reason);
  if (f != Failure::None) return f;
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  std::string mode;
  rc = query(db.get(), "PRAGMA journal_mode = WAL",
             [&mode](const SqliteStatement::Run& row) { mode = row.columnText(0); });
  if (rc != SQLITE_OK) {
    reason = describeError(db.get(), rc);
    return classify(rc);
  }
  if (mode != "wal") {
    // Still safe: every set is its own committed transaction either way.
    Log::info("Preference file " + path + " uses journal mode " + mode + " (write-ahead log unavailable)");
  }
  if (!exec(db.get(), "PRAGMA synchronous = NORMAL", rc) || (needsTable && !exec(db.get(), kCreateSql, rc))) {
    reason = describeError(db.get(), rc);
    return classify(rc);
  }

  std::unique_ptr<SqliteFileStore> file = SqliteFileStore::adopt(db.release(), path, reason);
  if (!file) return Failure::Unreadable;
  store = std::move(file);
  return Failure::None;
}

bool pathTaken(const std::string& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// Renames path (and its companion files) to the first free "<path>.corrupt-<n>".
bool moveAside(const std::string& path, std::string& newPath, std::string& error) {
  for (int n = 1; n < 100000; ++n) {
    const std::string candidate = path + ".corrupt-" + std::to_string(n);
    bool taken = pathTaken(candidate);
    for (const char* suffix : kCompanionSuffixes) taken = taken || pathTaken(candidate + suffix);
    if (taken) continue;
    if (std::rename(path.c_str(), candidate.c_str()) != 0) {
      error = std::strerror(errno);
      return false;
    }
    newPath = candidate;
    // A log or journal left beside the new file would be replayed into it.
    for (const char* suffix : kCompanionSuffixes) {
      const std::string from = path + suffix;
      if (!pathTaken(from)) continue;
      if (std::rename(from.c_str(), (candidate + suffix).c_str()) != 0 && std::remove(from.c_str()) != 0) {
        Log::error("Preference file " + from + " could not be moved or removed (" + std::strerror(errno) + ")");
      }
    }
    return true;
  }
  error = "no free name";
  return false;
}

std::unique_ptr<PrefStore> inMemory() { return std::make_unique<MemoryPrefStore>(); }

}  // namespace

std::unique_ptr<PrefStore> openPrefStore(const std::string& path) {
  if (path.empty()) {
    Log::error("Preference file has no path; starting with an empty store in memory");
    return inMemory();
  }
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) {
      Log::error("Preference folder " + parent.string() + " could not be created (" + ec.message() +
                 "); starting with an empty store in memory");
      return inMemory();
    }
  }

  std::unique_ptr<PrefStore> store;
  std::string reason;
  const Failure f = tryOpen(path, store, reason);
  if (f == Failure::None) return store;
  if (f == Failure::Busy) {
    Log::error("Preference file " + path + " is in use by another program (" + reason +
               "); starting with an empty store in memory");
    return inMemory();
  }
  if (!pathTaken(path)) {
    Log::error("Preference file " + path + " could not be created (" + reason +
               "); starting with an empty store in memory");
    return inMemory();
  }

  std::string newPath, moveError;
  if (!moveAside(path, newPath, moveError)) {
    Log::error("Preference file " + path + " could not be read (" + reason + "); it could not be moved aside (" +
               moveError + ") and is left untouched; starting with an empty store in memory");
    return inMemory();
  }
  Log::error("Preference file " + path + " could not be read (" + reason + "); moved aside to " + newPath +
             "; starting with an empty store");

  if (tryOpen(path, store, reason) == Failure::None) return store;
  Log::error("Preference file " + path + " could not be created (" + reason +
             "); starting with an empty store in memory");
  return inMemory();
}

std::string defaultPrefsPath() {
  // Relative XDG paths are invalid and ignored, as the base-directory rules say.
  fs::path base;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    std::string homeDir = home && home[0] ? home : "";
    if (homeDir.empty()) {
      if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) homeDir = pw->pw_dir;
    }
    base = homeDir.empty() ? fs::path(".") : fs::path(homeDir) / ".local" / "share";
  }
  const fs::path folder = base / "reefshot";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) Log::error("Preference folder " + folder.string() + " could not be created (" + ec.message() + ")");
  return (folder / "prefs.sqlite").string();
}

}  // namespace eng
