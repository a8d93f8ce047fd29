#include "engine/prefs/sqlite/SqliteFileStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr const char* kUpsertSql =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";
constexpr const char* kBeginSql = "BEGIN IMMEDIATE";
constexpr const char* kCommitSql = "COMMIT";
constexpr const char* kEntriesSql = "SELECT key, kind, value FROM prefs ORDER BY key";
constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
    "('int','float','string')), value NOT NULL)";
// Failed commits are retried after 1, 2, 4, ... frames, never more than this
// apart, so a freed disk or a released lock is noticed within about a second.
constexpr int kMaxBackoff = 32;
// A commit compares the save's path with the file it holds at most this often
// (a stat of the path costs as much as a tenth of the commit itself); a save
// deleted or replaced underneath is still noticed by the first commit after
// the interval, and always by save().
constexpr std::int64_t kGoneCheckIntervalNs = 100'000'000;

std::int64_t steadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool kindFromText(std::string_view text, PrefKind& kind) {
  for (PrefKind k : {PrefKind::Int, PrefKind::Float, PrefKind::String}) {
    if (text == prefKindName(k)) {
      kind = k;
      return true;
    }
  }
  return false;
}

// Decodes the value column of the current row for its kind. The file is
// untrusted: an integer beyond the int range reads as the nearest int and a
// real beyond the float range as the largest float of its sign (so the
// game's range checks see them), infinities as themselves; a value of the
// wrong type does not decode.
bool decodeValue(const SqliteStatement::Run& row, int column, PrefKind kind,
                 std::variant<int, float, std::string>& out) {
  const int type = row.columnType(column);
  switch (kind) {
    case PrefKind::Int: {
      if (type != SQLITE_INTEGER) return false;
      const std::int64_t v = row.columnInt(column);
      out = static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
      return true;
    }
    case PrefKind::Float: {
      if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
      double v = row.columnDouble(column);
      if (std::isnan(v)) return false;
      if (std::isfinite(v) && std::fabs(v) > static_cast<double>(FLT_MAX)) v = std::copysign(FLT_MAX, v);
      out = static_cast<float>(v);
      return true;
    }
    case PrefKind::String:
      if (type != SQLITE_TEXT) return false;
      out = row.columnText(column);
      return true;
  }
  return false;
}

// Commit log fields: a float as its shortest round-trip text, a string with
// tab, newline and backslash escaped so that every record stays one line.
std::string floatText(float f) {
  char buf[64];
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
  // Older C++ libraries (the browser build's) have no float to_chars: the
  // fewest significant digits that read back as the same float.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
    if (std::strtof(buf, nullptr) == f || std::isnan(f)) break;
  }
  return buf;
#else
  const auto r = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, r.ptr);
#endif
}

std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else if (c == '\\') out += "\\\\";
    else out += c;
  }
  return out;
}

std::string valueText(PrefKind kind, const std::variant<int, float, std::string>& v) {
  switch (kind) {
    case PrefKind::Int: return std::to_string(std::get<int>(v));
    case PrefKind::Float: return floatText(std::get<float>(v));
    case PrefKind::String: return escaped(std::get<std::string>(v));
  }
  return {};
}

int openCommitLog() {
  const char* path = std::getenv("REEF_COMMIT_LOG");
  if (!path || !*path) return -1;
  const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) Log::error(std::string("Commit log ") + path + " could not be opened (" + std::strerror(errno) + ")");
  return fd;
}

}  // namespace

namespace {
// SQLite's wal hook: runs on the committing thread after every commit.
int onLogCommitted(void* checkpointer, sqlite3* db, const char*, int pages) {
  auto* c = static_cast<SqliteCheckpointer*>(checkpointer);
  c->checkpointIfOverLimit(db, pages);
  c->notifyLogPages(pages);
  return SQLITE_OK;
}
}  // namespace

void SqliteFileStore::startCheckpointer() {
  sqlite3* db = m_db.get();
  std::string mode;
  {
    SqliteStatement q(db, "PRAGMA journal_mode");
    if (!q.ok()) return;
    SqliteStatement::Run row = q.run();
    if (row.step() == SQLITE_ROW) mode = row.columnText(0);
  }
  if (mode != "wal") return;
  auto checkpointer = std::make_unique<SqliteCheckpointer>(m_path);
  if (!checkpointer->running()) return;
  // The hook replaces SQLite's automatic checkpoint on this connection.
  m_checkpointer = std::move(checkpointer);
  sqlite3_wal_hook(db, onLogCommitted, m_checkpointer.get());
  // The checkpointer starts the log over, in pauses between commits; the
  // commits themselves only append (so none pays the sync of a new log).
  if (!SqliteCheckpointer::holdRestarts(db, true)) return;
  // An empty log (the game was closed properly) would have the first commit
  // write and sync the log's header: pay that now, while the game starts.
  struct stat wal {};
  if (::stat((m_path + "-wal").c_str(), &wal) != 0 || wal.st_size == 0) SqliteCheckpointer::writeUnchangedCommit(db);
}

void SqliteFileStore::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

SqliteFileStore::SqliteFileStore(sqlite3* db, std::string path) : m_db(db), m_path(std::move(path)) {}

std::unique_ptr<SqliteFileStore> SqliteFileStore::adopt(sqlite3* db, std::string path, int lockFd, bool needsTable,
                                                        std::string& error) {
  std::unique_ptr<SqliteFileStore> store(new SqliteFileStore(db, std::move(path)));
  store->m_lockFd = lockFd;
  store->m_needsTable = needsTable;
  if (!needsTable && !store->load(error)) return nullptr;
  store->m_begin = SqliteStatement(db, kBeginSql);
  store->m_end = SqliteStatement(db, kCommitSql);
  if (!store->m_begin.ok() || !store->m_end.ok()) {
    error = sqlite3_errmsg(db);
    return nullptr;
  }
  store->m_upsert = SqliteStatement(db, kUpsertSql);
  store->m_delete = SqliteStatement(db, kDeleteSql);
  store->m_deleteAll = SqliteStatement(db, kDeleteAllSql);
  struct stat held {};
  if (lockFd >= 0 && ::fstat(lockFd, &held) == 0) {
    store->m_heldDev = held.st_dev;
    store->m_heldIno = held.st_ino;
    store->m_heldKnown = true;
  }
  // Without the table the writing statements are prepared at the first commit.
  if (!needsTable) {
    for (const SqliteStatement* s : {&store->m_upsert, &store->m_delete, &store->m_deleteAll}) {
      if (!s->ok()) {
        error = sqlite3_errmsg(db);
        return nullptr;
      }
    }
  }
  store->m_commitLogFd = openCommitLog();
  store->startCheckpointer();
  return store;
}

std::unique_ptr<SqliteFileStore> SqliteFileStore::readOnly(sqlite3* db, std::string path, std::string whyReadOnly,
                                                           std::string& error) {
  std::unique_ptr<SqliteFileStore> store(new SqliteFileStore(db, std::move(path)));
  store->m_readOnlyReason = std::move(whyReadOnly);
  if (!store->load(error)) return nullptr;
  store->m_db.reset();  // everything is in memory now; the file is not touched again
  return store;
}

SqliteFileStore::~SqliteFileStore() {
  if (m_readOnlyReason.empty() && !commit()) {
    Log::error("Preference file " + m_path + ": " + std::to_string(m_dirty.size() + (m_wipePending ? 1 : 0)) +
               " changes could not be saved (" + m_failure + ") and are lost");
  }
  // The checkpointer's connection goes first, so that the store's own,
  // closed last, folds the log into the file as it always has.
  if (m_checkpointer) {
    sqlite3_wal_hook(m_db.get(), nullptr, nullptr);
    m_checkpointer.reset();
  }
  // The connection must be closed before the lock is let go: closing any
  // descriptor of the file also drops the locks SQLite holds on it.
  m_begin = SqliteStatement();
  m_end = SqliteStatement();
  m_upsert = SqliteStatement();
  m_delete = SqliteStatement();
  m_deleteAll = SqliteStatement();
  m_db.reset();
  if (m_lockFd >= 0) ::close(m_lockFd);
  if (m_commitLogFd >= 0) ::close(m_commitLogFd);
}

bool SqliteFileStore::load(std::string& error) {
  SqliteStatement entries(m_db.get(), kEntriesSql);
  if (!entries.ok()) {
    error = sqlite3_errmsg(m_db.get());
    return false;
  }
  SqliteStatement::Run row = entries.run();
  int rc;
  while ((rc = row.step()) == SQLITE_ROW) {
    Slot slot;
    slot.readable = kindFromText(row.columnText(1), slot.kind) && decodeValue(row, 2, slot.kind, slot.value);
    m_values.emplace(row.columnText(0), std::move(slot));
  }
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(m_db.get());
    return false;
  }
  return true;
}

const SqliteFileStore::Slot* SqliteFileStore::find(std::string_view key, PrefKind kind) const {
  const auto it = m_values.find(key);
  if (it == m_values.end() || !it->second.readable || it->second.kind != kind) return nullptr;
  return &it->second;
}

int SqliteFileStore::getInt(std::string_view key, int def) const {
  const Slot* s = find(key, PrefKind::Int);
  return s ? std::get<int>(s->value) : def;
}

float SqliteFileStore::getFloat(std::string_view key, float def) const {
  const Slot* s = find(key, PrefKind::Float);
  return s ? std::get<float>(s->value) : def;
}

std::string SqliteFileStore::getString(std::string_view key, std::string_view def) const {
  const Slot* s = find(key, PrefKind::String);
  return s ? std::get<std::string>(s->value) : std::string(def);
}

bool SqliteFileStore::hasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

std::vector<PrefEntry> SqliteFileStore::entries() const {
  std::vector<PrefEntry> out;
  for (const auto& [key, slot] : m_values)
    if (slot.readable) out.push_back(PrefEntry{key, slot.kind, slot.value});
  return out;
}

void SqliteFileStore::put(std::string_view key, PrefKind kind, Value value) {
  auto it = m_values.find(key);
  if (it == m_values.end()) it = m_values.emplace(std::string(key), Slot{}).first;
  it->second = Slot{kind, std::move(value), true};
  changed(key);
}

void SqliteFileStore::changed(std::string_view key) {
  if (m_batchDepth > 0) m_batchPending = true;
  m_dirty.insert_or_assign(std::string(key), true);
  commitIfDue();
}

void SqliteFileStore::commitIfDue() {
  // While commits fail, the frame's flushPending() paces the retries.
  if (m_batchDepth == 0 && m_failure.empty()) commit();
}

void SqliteFileStore::setInt(std::string_view key, int value) { put(key, PrefKind::Int, value); }

void SqliteFileStore::setFloat(std::string_view key, float value) {
  // SQLite keeps REAL as a double, so every float survives the trip exactly;
  // NaN has no REAL form (it would become NULL), so it is refused.
  if (std::isnan(value)) {
    Log::error("Preference file " + m_path + ": could not store \"" + std::string(key) + "\" (not a number)");
    return;
  }
  put(key, PrefKind::Float, value);
}

void SqliteFileStore::setString(std::string_view key, std::string_view value) {
  put(key, PrefKind::String, std::string(value));
}

void SqliteFileStore::deleteKey(std::string_view key) {
  const auto it = m_values.find(key);
  if (it == m_values.end()) return;
  m_values.erase(it);
  changed(key);
}

void SqliteFileStore::deleteAll() {
  m_values.clear();
  m_dirty.clear();
  m_wipePending = true;
  if (m_batchDepth > 0) m_batchPending = true;
  commitIfDue();
}

void SqliteFileStore::beginBatch() { ++m_batchDepth; }

void SqliteFileStore::endBatch() {
  if (m_batchDepth == 0) return;
  if (--m_batchDepth == 0) commitIfDue();
}

void SqliteFileStore::flushPending() {
  if (m_batchDepth > 0 || !m_readOnlyReason.empty() || (m_dirty.empty() && !m_wipePending)) return;
  if (m_retryWait > 0) {
    --m_retryWait;
    return;
  }
  commit();
}

std::string SqliteFileStore::unsavedReason() const {
  if (m_dirty.empty() && !m_wipePending) return {};
  return m_readOnlyReason.empty() ? m_failure : m_readOnlyReason;
}

bool SqliteFileStore::writePending(std::string& commitLog) {
  sqlite3* db = m_db.get();
  // The commit log's lines are built only when there is a log to write them to.
  const bool logging = m_commitLogFd >= 0;
  auto exec = [db](const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
  if (m_needsTable) {
    if (!exec(kCreateSql)) return false;
    m_upsert = SqliteStatement(db, kUpsertSql);
    m_delete = SqliteStatement(db, kDeleteSql);
    m_deleteAll = SqliteStatement(db, kDeleteAllSql);
    if (!m_upsert.ok() || !m_delete.ok() || !m_deleteAll.ok()) return false;
  }
  if (m_wipePending) {
    SqliteStatement::Run run = m_deleteAll.run();
    if (run.step() != SQLITE_DONE) return false;
    if (logging) commitLog += "delall\n";
  }
  for (const auto& entry : m_dirty) {
    const std::string& key = entry.first;
    const auto it = m_values.find(key);
    if (it == m_values.end()) {
      SqliteStatement::Run run = m_delete.run();
      if (!run.bindText(1, key) || run.step() != SQLITE_DONE) return false;
      if (logging) commitLog += "del\t" + escaped(key) + "\n";
      continue;
    }
    const Slot& slot = it->second;
    SqliteStatement::Run run = m_upsert.run();
    bool bound = run.bindText(1, key) && run.bindText(2, prefKindName(slot.kind));
    switch (slot.kind) {
      case PrefKind::Int: bound = bound && run.bindInt(3, std::get<int>(slot.value)); break;
      case PrefKind::Float: bound = bound && run.bindDouble(3, static_cast<double>(std::get<float>(slot.value))); break;
      case PrefKind::String: bound = bound && run.bindText(3, std::get<std::string>(slot.value)); break;
    }
    if (!bound || run.step() != SQLITE_DONE) return false;
    if (logging)
      commitLog += std::string("set\t") + escaped(key) + "\t" + prefKindName(slot.kind) + "\t" +
                 valueText(slot.kind, slot.value) + "\n";
  }
  return true;
}

bool SqliteFileStore::commit() {
  if (m_dirty.empty() && !m_wipePending) return true;
  if (!m_readOnlyReason.empty() || !m_db) return false;
  sqlite3* db = m_db.get();
  std::string lines;
  std::string reason;
  // Never while the checkpointer starts the log over on its connection.
  std::unique_lock<std::mutex> writing;
  if (m_checkpointer) writing = std::unique_lock<std::mutex>(m_checkpointer->writeLock());
  auto step = [](const SqliteStatement& s) {
    SqliteStatement::Run run = s.run();
    return run.step() == SQLITE_DONE;
  };
  if (!step(m_begin)) {
    reason = sqlite3_errmsg(db);
  } else if (!writePending(lines) || !step(m_end)) {
    reason = sqlite3_errmsg(db);
    // A failed COMMIT can leave the transaction open; nothing of it may stay.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  if (!reason.empty()) {
    if (m_failure.empty()) {
      Log::error("Preference file " + m_path + ": could not save changes (" + reason +
                 "); keeping them in memory and retrying");
    }
    m_failure = reason;
    m_retryWait = m_backoff;
    m_backoff = m_backoff * 2 > kMaxBackoff ? kMaxBackoff : m_backoff * 2;
    return false;
  }
  if (writing) writing.unlock();
  const bool batch = m_batchPending || (m_wipePending ? 1u : 0u) + m_dirty.size() > 1;
  if (m_commitLogFd >= 0) appendCommitLog(batch ? "begin\n" + lines + "commit\n" : lines);
  m_dirty.clear();
  m_wipePending = false;
  m_batchPending = false;
  m_needsTable = false;
  m_retryWait = 0;
  m_backoff = 1;
  if (!m_failure.empty()) {
    m_failure.clear();
    Log::info("Preference file " + m_path + ": changes are being saved again");
  }
  warnIfGone();
  return true;
}

void SqliteFileStore::warnIfGone(bool now) {
  if (m_warnedGone || !m_heldKnown) return;
  const std::int64_t t = steadyNanoseconds();
  if (!now && m_lastGoneCheck != 0 && t - m_lastGoneCheck < kGoneCheckIntervalNs) return;
  m_lastGoneCheck = t;
  // Commits still reach the open file, but nothing reaches it at the path
  // any more: say so once, while the player can still do something.
  struct stat named {};
  if (::stat(m_path.c_str(), &named) == 0 && named.st_dev == m_heldDev && named.st_ino == m_heldIno) return;
  m_warnedGone = true;
  Log::error("Preference file " + m_path +
             " was deleted or replaced while the game ran; changes made from now on are lost when the game closes");
}

void SqliteFileStore::appendCommitLog(const std::string& lines) const {
  if (m_commitLogFd < 0 || lines.empty()) return;
  // One write of the whole record, straight to the file: nothing is buffered
  // in the process, so a kill right after cannot lose it.
  std::size_t done = 0;
  while (done < lines.size()) {
    const ssize_t n = ::write(m_commitLogFd, lines.data() + done, lines.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

void SqliteFileStore::save() {
  if (!m_readOnlyReason.empty() || !m_db) return;
  // An explicit save retries pending changes at once, whatever the wait;
  // while they cannot be written there is nothing to sync.
  if (!commit()) return;
  warnIfGone(true);
  // Sets are already committed; this copies the log into the main file and
  // syncs both, with the strongest sync level for the length of the call.
  sqlite3* db = m_db.get();
  auto fail = [this, db](const char* what) {
    Log::error("Preference file " + m_path + ": could not " + what + " (" + sqlite3_errmsg(db) + ")");
  };
  if (sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK) fail("raise the sync level");
  {
    // Never at the same time as a background checkpoint.
    std::unique_lock<std::mutex> held;
    if (m_checkpointer) held = std::unique_lock<std::mutex>(m_checkpointer->checkpointLock());
    SqliteStatement checkpoint(db, "PRAGMA wal_checkpoint(FULL)");
    if (!checkpoint.ok()) {
      fail("save");
    } else {
      SqliteStatement::Run run = checkpoint.run();
      const int rc = run.step();
      // The row is (busy, log frames, frames checkpointed); busy means another
      // connection kept the checkpoint from finishing.
      if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        fail("save");
      } else if (rc == SQLITE_ROW && run.columnInt(0) != 0) {
        Log::error("Preference file " + m_path + ": could not save (the file is busy)");
      } else if (m_checkpointer) {
        // Everything is in the file now: the next commit starts the log
        // over, so the log holds only what came after the save.
        m_checkpointer->letNextCommitRestart(db);
      }
    }
  }
  if (sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
    fail("restore the sync level");
}

}  // namespace eng
