/*
 * Checks, edits and creates SQLite store files for the harness. Each public function opens its own
 * connection, does its work through prepared statements and closes everything when it returns.
 * checkStoreFile goes in stages, from existence to opening, integrity, schema and rows, and a
 * stage that cannot finish ends the check with a reason in problem. The two writers return false
 * with SQLite's message in error instead.
 */
#include "StoreFile.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace harness {
namespace {

// Db objects are declared before the Stmt objects that use them, so on return the statements are
// finalized first and the connection closes last.
struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
struct StmtFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Gives a null Stmt on failure. The reason stays on the connection, so callers read sqlite3_errmsg
// before making another call on it.
Stmt prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return nullptr;
  return Stmt(s);
}

std::string columnText(sqlite3_stmt* s, int col) {
  // The text must be fetched before its size: this call may convert the value, and
  // sqlite3_column_bytes then counts the converted bytes.
  const unsigned char* t = sqlite3_column_text(s, col);
  return t ? std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(s, col)))
           : std::string();
}

// The value column as the log would write it; values of the wrong type for
// their kind (an outside edit) keep a marker so that they never compare equal.
std::string valueText(sqlite3_stmt* s, int col, const std::string& kind) {
  switch (sqlite3_column_type(s, col)) {
    case SQLITE_INTEGER:
      // The value column has no declared type, so a whole number stays an integer even in a float
      // row; it is put in the float form here so that it compares with the log.
      if (kind == "float") return canonicalFloat(std::to_string(sqlite3_column_int64(s, col))).value_or("?");
      return std::to_string(sqlite3_column_int64(s, col));
    case SQLITE_FLOAT: {
      // Narrowed to float first, then printed with nine significant digits, enough to tell any two
      // floats apart: a stored 0.1 prints as 0.100000001.
      const float v = static_cast<float>(sqlite3_column_double(s, col));
      char buf[64];
      const int n = std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
      return canonicalFloat(std::string(buf, static_cast<std::size_t>(n))).value_or("?");
    }
    case SQLITE_TEXT: return columnText(s, col);
    case SQLITE_NULL: return "<null>";
    default: return "<blob>";
  }
}

}  // namespace

// A missing file returns with exists false, which ok() accepts. When problem is set twice, the
// later stage's reason replaces the integrity report.
StoreFileCheck checkStoreFile(const std::string& path) {
  StoreFileCheck c;
  std::error_code ec;
  c.exists = std::filesystem::exists(path, ec);
  if (!c.exists) return c;
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  // SQLite usually hands back a connection even when opening fails, so it is owned before rc is
  // looked at; raw is null only when no memory could be had for it.
  Db db(raw);
  if (rc != SQLITE_OK) {
    c.problem = std::string("cannot open: ") + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    return c;
  }
  // Waits up to two seconds for another connection's lock instead of failing at once.
  sqlite3_busy_timeout(db.get(), 2000);

  Stmt check = prepare(db.get(), "PRAGMA integrity_check");
  if (!check) {
    c.problem = std::string("integrity_check: ") + sqlite3_errmsg(db.get());
    return c;
  }
  std::string report;
  int step;
  // A sound file gives the single row "ok", a damaged one a row for each finding, joined here as
  // "a; b".
  while ((step = sqlite3_step(check.get())) == SQLITE_ROW) {
    if (!report.empty()) report += "; ";
    report += columnText(check.get(), 0);
  }
  if (step != SQLITE_DONE) {
    c.problem = std::string("integrity_check: ") + sqlite3_errmsg(db.get());
    return c;
  }
  c.intact = report == "ok";
  // No return here: the rows are still read, so a file can end up opened but not intact, with its
  // contents there to compare.
  if (!c.intact) c.problem = "integrity_check: " + report;

  // A file the kill caught before the game made its table holds nothing yet.
  Stmt hasTable = prepare(db.get(), "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
  if (!hasTable) {
    c.problem = std::string("cannot read the schema: ") + sqlite3_errmsg(db.get());
    return c;
  }
  step = sqlite3_step(hasTable.get());
  // No row means no prefs table, which counts as opened with empty contents.
  if (step == SQLITE_DONE) {
    c.opened = true;
    return c;
  }
  if (step != SQLITE_ROW) {
    c.problem = std::string("cannot read the schema: ") + sqlite3_errmsg(db.get());
    return c;
  }
  Stmt rows = prepare(db.get(), "SELECT key, kind, value FROM prefs ORDER BY key");
  if (!rows) {
    c.problem = std::string("cannot read prefs: ") + sqlite3_errmsg(db.get());
    return c;
  }
  while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
    StoredValue v;
    v.kind = columnText(rows.get(), 1);
    v.text = valueText(rows.get(), 2, v.kind);
    c.contents[columnText(rows.get(), 0)] = v;
  }
  if (step != SQLITE_DONE) {
    c.problem = std::string("cannot read prefs: ") + sqlite3_errmsg(db.get());
    // A read that broke off halfway must not pass for a smaller store.
    c.contents.clear();
    return c;
  }
  c.opened = true;
  return c;
}

// Opens without SQLITE_OPEN_CREATE, so a missing file is an error and not a new empty database.
// The upsert also replaces kind, so a key that held a float becomes an int.
bool setStoreInt(const std::string& path, const std::string& key, int value, std::string& error) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) {
    error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return false;
  }
  Stmt up = prepare(db.get(),
                    "INSERT INTO prefs (key, kind, value) VALUES (?1, 'int', ?2) "
                    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  if (!up) {
    error = sqlite3_errmsg(db.get());
    return false;
  }
  sqlite3_bind_text(up.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(up.get(), 2, value);
  if (sqlite3_step(up.get()) != SQLITE_DONE) {
    error = sqlite3_errmsg(db.get());
    return false;
  }
  return true;
}

// The table is created without IF NOT EXISTS, so a file that already has prefs is refused. The
// text of an int or float entry must be a number, since std::stoll and std::stod throw otherwise.
bool writeStoreFile(const std::string& path, const StoreContents& contents, std::string& error) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Db db(raw);
  auto failed = [&]() {
    error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return false;
  };
  if (rc != SQLITE_OK) return failed();
  if (sqlite3_exec(db.get(),
                   "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
                   "('int','float','string')), value NOT NULL)",
                   nullptr, nullptr, nullptr) != SQLITE_OK)
    return failed();
  Stmt ins = prepare(db.get(), "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
  if (!ins) return failed();
  for (const auto& [key, v] : contents) {
    // A statement that has been stepped must be reset before new values can be bound; on the first
    // pass this does nothing.
    sqlite3_reset(ins.get());
    sqlite3_bind_text(ins.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(ins.get(), 2, v.kind.data(), static_cast<int>(v.kind.size()), SQLITE_TRANSIENT);
    if (v.kind == "int") sqlite3_bind_int64(ins.get(), 3, std::stoll(v.text));
    else if (v.kind == "float") sqlite3_bind_double(ins.get(), 3, std::stod(v.text));
    else sqlite3_bind_text(ins.get(), 3, v.text.data(), static_cast<int>(v.text.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(ins.get()) != SQLITE_DONE) return failed();
  }
  return true;
}

}  // namespace harness
