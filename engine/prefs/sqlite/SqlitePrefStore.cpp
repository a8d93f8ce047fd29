#include "engine/prefs/sqlite/SqlitePrefStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/sqlite/SqliteCheckpointer.h"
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

// How an attempt to open the file went. Unreadable: SQLite says it is not a
// database or damaged, or the schema is not ours (the file is bad).
// NotWritable: readable as far as we know, but writing failed. Failed: some
// other trouble reading it (the file is not known to be bad).
enum class Failure { None, Unreadable, Busy, NotWritable, Failed };

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;

Failure classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return Failure::Unreadable;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Failure::Busy;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
    case SQLITE_FULL: return Failure::NotWritable;
    default: return Failure::Failed;
  }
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

// True when path has a write-ahead log beside it that may hold rows.
bool hasLogContent(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path + "-wal", ec);
  return !ec && size > 0;
}

// path as an SQLite URI that opens it read-only as a file nothing changes.
std::string immutableUri(const std::string& path) {
  std::string out = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      static const char* hex = "0123456789ABCDEF";
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out + "?mode=ro&immutable=1";
}

// The save's lock: a descriptor of the file with an exclusive advisory lock
// (flock, which SQLite's own byte-range locks do not touch), held by the one
// writable store for its life. A second copy of the game finds it taken.
class SaveLock final {
public:
  SaveLock() = default;
  ~SaveLock() { release(); }
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  /// Opens path (creating it when create), then tries the lock. False with
  /// errno set when the file cannot be opened.
  bool open(const std::string& path, bool create) {
    release();
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (create ? O_CREAT : 0), 0644);
    if (m_fd < 0) return false;
    m_taken = ::flock(m_fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    return true;
  }
  /// True when another store (in this or another process) holds the lock.
  bool takenByAnother() const { return m_taken; }
  bool isRegularFile() const {
    struct stat st {};
    return m_fd >= 0 && ::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode);
  }
  /// Hands the descriptor (and so the lock) to the store, or -1 when another holds it.
  int handOver() {
    if (m_taken) return -1;
    return std::exchange(m_fd, -1);
  }
  void release() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_taken = false;
  }

private:
  int m_fd = -1;
  bool m_taken = false;
};

// Opens and checks the store file at path. With a lock: a read-write
// connection whose store takes the lock over; without: a read-only one whose
// store keeps changes in memory (whyReadOnly says why). On success store
// holds it.
Failure tryOpen(const std::string& path, SaveLock* lock, const std::string& whyReadOnly,
                std::unique_ptr<PrefStore>& store, std::string& reason) {
  const bool writable = lock != nullptr;
  DbPtr db;
  bool needsTable = false;
  // Opens and checks the file through name with flags.
  auto attempt = [&](const std::string& name, int flags) {
    sqlite3* raw = nullptr;
    // A writable store's connection goes through the VFS that lets the
    // checkpointer start the log over in its place.
    const char* vfs = writable ? SqliteCheckpointer::storeVfs() : nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, vfs);
    db.reset(raw);
    if (rc != SQLITE_OK) {
      reason = describeError(db.get(), rc);
      return classify(rc);
    }
    // Closing the last connection folds the log into the main file; a file we
    // turn down must stay exactly as it was, log included.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    return validate(db.get(), needsTable, reason);
  };
  Failure f = attempt(path, writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY);
  if (!writable && f == Failure::NotWritable && !hasLogContent(path)) {
    // Reading a write-ahead-log file needs its shared-memory index beside it,
    // which a read-only folder or a full disk cannot hold. A file with no log
    // holds everything in itself and can be read as unchanging instead.
    const std::string first = reason;
    f = attempt(immutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (f != Failure::None && f != Failure::Unreadable) reason = first;
  }
  if (!writable && f == Failure::NotWritable) f = Failure::Failed;
  if (f != Failure::None) return f;

  if (!writable) {
    if (needsTable) {
      // An empty file: nothing to read, and nothing may be created in it.
      store = std::make_unique<MemoryPrefStore>();
      return Failure::None;
    }
    std::unique_ptr<SqliteFileStore> file = SqliteFileStore::readOnly(db.release(), path, whyReadOnly, reason);
    if (!file) return Failure::Failed;
    store = std::move(file);
    return Failure::None;
  }
  // SQLite falls back to reading a file the system will not let it write.
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    reason = "the file is read-only";
    return Failure::NotWritable;
  }
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  std::string mode;
  int rc = query(db.get(), "PRAGMA journal_mode = WAL",
             [&mode](const SqliteStatement::Run& row) { mode = row.columnText(0); });
  if (rc != SQLITE_OK) {
    // Still safe: every commit is one transaction in any journal mode.
    Log::info("Preference file " + path + " keeps its journal mode (" + describeError(db.get(), rc) + ")");
  } else if (mode != "wal") {
    Log::info("Preference file " + path + " uses journal mode " + mode + " (write-ahead log unavailable)");
  }
  exec(db.get(), "PRAGMA synchronous = NORMAL", rc);
  // On a full disk the table is made by the first commit that gets through.
  if (needsTable && exec(db.get(), kCreateSql, rc)) needsTable = false;

  std::unique_ptr<SqliteFileStore> file = SqliteFileStore::adopt(db.release(), path, lock->handOver(), needsTable, reason);
  if (!file) return Failure::Failed;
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

PrefStoreOpening failed(std::string error) {
  PrefStoreOpening out;
  out.error = std::move(error);
  return out;
}

PrefStoreOpening opened(std::unique_ptr<PrefStore> store) {
  PrefStoreOpening out;
  out.store = std::move(store);
  return out;
}

std::string notRegular(const std::string& path, const fs::file_status& st) {
  return "Preference file " + path + (fs::is_directory(st) ? " is a folder" : " is not a regular file") +
         ", not a save file";
}

// Why the program may not write path, as far as the system says; empty when it may.
std::string whyNotWritable(const std::string& path) {
  if (::access(path.c_str(), W_OK) != 0) return errno == EROFS ? "read-only file system" : "the file is read-only";
  std::string folder = fs::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  if (::access(folder.c_str(), W_OK) != 0)
    return errno == EROFS ? "read-only file system" : "the folder " + folder + " is read-only";
  return {};
}

PrefStoreOpening openForReading(const std::string& path) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (!fs::exists(st)) return failed("no save file at " + path);
  if (!fs::is_regular_file(st)) return failed(notRegular(path, st));
  std::unique_ptr<PrefStore> store;
  std::string reason;
  switch (tryOpen(path, nullptr, "opened for reading only", store, reason)) {
    case Failure::None: return opened(std::move(store));
    case Failure::Busy: return failed("Preference file " + path + " is in use by another program (" + reason + ")");
    default: return failed("Preference file " + path + " could not be read (" + reason + ")");
  }
}

PrefStoreOpening openForEditing(const std::string& path) {
  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  if (ec) return failed("Preference folder " + parent.string() + " could not be created (" + ec.message() + ")");
  const fs::file_status st = fs::status(path, ec);
  if (fs::exists(st) && !fs::is_regular_file(st)) return failed(notRegular(path, st));
  SaveLock lock;
  if (!lock.open(path, true)) {
    return failed("Preference file " + path + " could not be " + (fs::exists(st) ? "read" : "created") + " (" +
                  std::strerror(errno) + ")");
  }
  if (!lock.isRegularFile()) return failed(notRegular(path, fs::status(path, ec)));
  if (lock.takenByAnother()) return failed("Preference file " + path + " is in use by another copy of the game");
  if (const std::string why = whyNotWritable(path); !why.empty())
    return failed("Preference file " + path + " cannot be written (" + why + ")");
  std::unique_ptr<PrefStore> store;
  std::string reason;
  switch (tryOpen(path, &lock, "", store, reason)) {
    case Failure::None: return opened(std::move(store));
    case Failure::Busy: return failed("Preference file " + path + " is in use by another program (" + reason + ")");
    case Failure::NotWritable: return failed("Preference file " + path + " cannot be written (" + reason + ")");
    default: return failed("Preference file " + path + " could not be read (" + reason + "); it is left as it is");
  }
}

// The fresh store after a bad file was moved aside (or a new one).
std::unique_ptr<PrefStore> startFresh(const std::string& path) {
  SaveLock lock;
  std::string reason;
  std::unique_ptr<PrefStore> store;
  if (!lock.open(path, true)) {
    reason = std::strerror(errno);
  } else if (tryOpen(path, &lock, "", store, reason) == Failure::None) {
    return store;
  }
  Log::error("Preference file " + path + " could not be created (" + reason +
             "); starting with an empty store in memory");
  return inMemory();
}

PrefStoreOpening openForPlay(const std::string& path) {
  if (path.empty()) {
    Log::error("Preference file has no path; starting with an empty store in memory");
    return opened(inMemory());
  }
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) {
      Log::error("Preference folder " + parent.string() + " could not be created (" + ec.message() +
                 "); starting with an empty store in memory");
      return opened(inMemory());
    }
  }
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (fs::exists(st) && !fs::is_regular_file(st)) return failed(notRegular(path, st));
  const bool existed = fs::exists(st);

  SaveLock lock;
  if (!lock.open(path, true)) {
    const std::string why = std::strerror(errno);
    if (existed) return failed("Preference file " + path + " cannot be read (" + why + ")");
    Log::error("Preference file " + path + " could not be created (" + why +
               "); starting with an empty store in memory");
    return opened(inMemory());
  }
  if (!lock.isRegularFile()) return failed(notRegular(path, fs::status(path, ec)));

  std::string whyReadOnly;
  if (lock.takenByAnother()) whyReadOnly = "another copy of the game has it open";
  else whyReadOnly = whyNotWritable(path);

  std::unique_ptr<PrefStore> store;
  std::string reason;
  Failure f = Failure::NotWritable;
  if (whyReadOnly.empty()) {
    f = tryOpen(path, &lock, "", store, reason);
    if (f == Failure::NotWritable) whyReadOnly = reason;
  }
  if (f == Failure::NotWritable) f = tryOpen(path, nullptr, whyReadOnly, store, reason);

  if (f == Failure::None) {
    if (!whyReadOnly.empty()) {
      Log::error("Preference file " + path + " cannot be written (" + whyReadOnly +
                 "); playing on from it read-only, changes are kept in memory only");
    }
    return opened(std::move(store));
  }
  if (f == Failure::Busy) {
    Log::error("Preference file " + path + " is in use by another program (" + reason +
               "); starting with an empty store in memory");
    return opened(inMemory());
  }
  if (f == Failure::Failed || lock.takenByAnother()) {
    // Not known to be bad, or not ours to move: left exactly as it is.
    Log::error("Preference file " + path + " could not be read (" + reason +
               "); it is left untouched; starting with an empty store in memory");
    return opened(inMemory());
  }

  lock.release();
  std::string newPath, moveError;
  if (!moveAside(path, newPath, moveError)) {
    Log::error("Preference file " + path + " could not be read (" + reason + "); it could not be moved aside (" +
               moveError + ") and is left untouched; starting with an empty store in memory");
    return opened(inMemory());
  }
  Log::error("Preference file " + path + " could not be read (" + reason + "); moved aside to " + newPath +
             "; starting with an empty store");
  return opened(startFresh(path));
}

}  // namespace

PrefStoreOpening openPrefStoreChecked(const std::string& path, PrefOpenMode mode) {
  switch (mode) {
    case PrefOpenMode::Read: return openForReading(path);
    case PrefOpenMode::Edit: return openForEditing(path);
    case PrefOpenMode::Play: break;
  }
  return openForPlay(path);
}

std::unique_ptr<PrefStore> openPrefStore(const std::string& path) {
  PrefStoreOpening o = openPrefStoreChecked(path, PrefOpenMode::Play);
  if (o.store) return std::move(o.store);
  Log::error(o.error + "; starting with an empty store in memory");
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
