#include "engine/prefs/sqlite/SqliteFileStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr const char* kGetSql = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kHasSql = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";
constexpr const char* kEntriesSql = "SELECT key, kind, value FROM prefs ORDER BY key";

bool kindFromText(std::string_view text, PrefKind& kind) {
  for (PrefKind k : {PrefKind::Int, PrefKind::Float, PrefKind::String}) {
    if (text == prefKindName(k)) {
      kind = k;
      return true;
    }
  }
  return false;
}

// Decodes the value column of the current row for its kind. A row whose
// stored value does not fit its kind (only possible after an outside edit)
// reads as absent, so callers fall back to their default.
bool decodeValue(const SqliteStatement::Run& row, int column, PrefKind kind,
                 std::variant<int, float, std::string>& out) {
  const int type = row.columnType(column);
  switch (kind) {
    case PrefKind::Int: {
      if (type != SQLITE_INTEGER) return false;
      const std::int64_t v = row.columnInt(column);
      if (v < INT_MIN || v > INT_MAX) return false;
      out = static_cast<int>(v);
      return true;
    }
    case PrefKind::Float: {
      if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
      const double v = row.columnDouble(column);
      if (std::isfinite(v) && std::fabs(v) > static_cast<double>(FLT_MAX)) return false;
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

}  // namespace

void SqliteFileStore::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

SqliteFileStore::SqliteFileStore(sqlite3* db, std::string path) : m_db(db), m_path(std::move(path)) {}

std::unique_ptr<SqliteFileStore> SqliteFileStore::adopt(sqlite3* db, std::string path, std::string& error) {
  std::unique_ptr<SqliteFileStore> store(new SqliteFileStore(db, std::move(path)));
  store->m_get = SqliteStatement(db, kGetSql);
  store->m_upsert = SqliteStatement(db, kUpsertSql);
  store->m_has = SqliteStatement(db, kHasSql);
  store->m_delete = SqliteStatement(db, kDeleteSql);
  store->m_deleteAll = SqliteStatement(db, kDeleteAllSql);
  store->m_entries = SqliteStatement(db, kEntriesSql);
  for (const SqliteStatement* s : {&store->m_get, &store->m_upsert, &store->m_has, &store->m_delete,
                                   &store->m_deleteAll, &store->m_entries}) {
    if (!s->ok()) {
      error = sqlite3_errmsg(db);
      return nullptr;
    }
  }
  return store;
}

void SqliteFileStore::fail(const char* what, std::string_view key) const {
  std::string line = "Preference file " + m_path + ": could not " + what;
  if (!key.empty()) line += " \"" + std::string(key) + "\"";
  line += " (";
  line += sqlite3_errmsg(m_db.get());
  line += ")";
  Log::error(line);
}

bool SqliteFileStore::lookup(std::string_view key, PrefKind kind, Value& out) const {
  SqliteStatement::Run row = m_get.run();
  if (!row.bindText(1, key)) {
    fail("read", key);
    return false;
  }
  const int rc = row.step();
  if (rc == SQLITE_DONE) return false;
  if (rc != SQLITE_ROW) {
    fail("read", key);
    return false;
  }
  PrefKind stored;
  if (!kindFromText(row.columnText(0), stored) || stored != kind) return false;
  return decodeValue(row, 1, kind, out);
}

int SqliteFileStore::getInt(std::string_view key, int def) const {
  Value v;
  return lookup(key, PrefKind::Int, v) ? std::get<int>(v) : def;
}

float SqliteFileStore::getFloat(std::string_view key, float def) const {
  Value v;
  return lookup(key, PrefKind::Float, v) ? std::get<float>(v) : def;
}

std::string SqliteFileStore::getString(std::string_view key, std::string_view def) const {
  Value v;
  return lookup(key, PrefKind::String, v) ? std::get<std::string>(std::move(v)) : std::string(def);
}

template <typename Bind>
void SqliteFileStore::store(std::string_view key, PrefKind kind, Bind bindValue) {
  SqliteStatement::Run run = m_upsert.run();
  if (!run.bindText(1, key) || !run.bindText(2, prefKindName(kind)) || !bindValue(run) ||
      run.step() != SQLITE_DONE) {
    fail("store", key);
  }
}

void SqliteFileStore::setInt(std::string_view key, int value) {
  store(key, PrefKind::Int, [value](SqliteStatement::Run& r) { return r.bindInt(3, value); });
}

void SqliteFileStore::setFloat(std::string_view key, float value) {
  // SQLite keeps REAL as a double: every float survives the trip exactly.
  // (NaN would become NULL, which the table refuses; that is logged.)
  store(key, PrefKind::Float,
        [value](SqliteStatement::Run& r) { return r.bindDouble(3, static_cast<double>(value)); });
}

void SqliteFileStore::setString(std::string_view key, std::string_view value) {
  store(key, PrefKind::String, [value](SqliteStatement::Run& r) { return r.bindText(3, value); });
}

bool SqliteFileStore::hasKey(std::string_view key) const {
  SqliteStatement::Run row = m_has.run();
  if (!row.bindText(1, key)) {
    fail("read", key);
    return false;
  }
  const int rc = row.step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail("read", key);
  return rc == SQLITE_ROW;
}

void SqliteFileStore::deleteKey(std::string_view key) {
  SqliteStatement::Run run = m_delete.run();
  if (!run.bindText(1, key) || run.step() != SQLITE_DONE) fail("delete", key);
}

void SqliteFileStore::deleteAll() {
  SqliteStatement::Run run = m_deleteAll.run();
  if (run.step() != SQLITE_DONE) fail("delete every key", {});
}

bool SqliteFileStore::exec(const char* sql, const char* what) {
  if (sqlite3_exec(m_db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  fail(what, {});
  return false;
}

void SqliteFileStore::save() {
  // Sets are already committed; this copies the log into the main file and
  // syncs both, with the strongest sync level for the length of the call.
  exec("PRAGMA synchronous = FULL", "raise the sync level");
  {
    SqliteStatement checkpoint(m_db.get(), "PRAGMA wal_checkpoint(FULL)");
    if (!checkpoint.ok()) {
      fail("save", {});
    } else {
      SqliteStatement::Run run = checkpoint.run();
      const int rc = run.step();
      // The row is (busy, log frames, frames checkpointed); busy means another
      // connection kept the checkpoint from finishing.
      if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        fail("save", {});
      } else if (rc == SQLITE_ROW && run.columnInt(0) != 0) {
        Log::error("Preference file " + m_path + ": could not save (the file is busy)");
      }
    }
  }
  exec("PRAGMA synchronous = NORMAL", "restore the sync level");
}

std::vector<PrefEntry> SqliteFileStore::entries() const {
  std::vector<PrefEntry> out;
  SqliteStatement::Run row = m_entries.run();
  int rc;
  while ((rc = row.step()) == SQLITE_ROW) {
    PrefEntry e{row.columnText(0), PrefKind::Int, 0};
    if (kindFromText(row.columnText(1), e.kind) && decodeValue(row, 2, e.kind, e.value)) out.push_back(std::move(e));
  }
  if (rc != SQLITE_DONE) fail("list the keys", {});
  return out;
}

}  // namespace eng
