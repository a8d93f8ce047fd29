/*
 * Owns one compiled statement as a move-only handle and lends it out one execution at a time
 * through Run, which only borrows it. Since every run of a statement works on the same handle, two
 * must not overlap, and a run must end before its statement is destroyed or assigned to.
 */
#include "engine/prefs/sqlite/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

namespace eng {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) {
  // Empty or comment-only SQL prepares with SQLITE_OK but yields a null handle, so ok() tests the
  // pointer, not the result code.
  if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(m_stmt); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept : m_stmt(std::exchange(other.m_stmt, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  // Without this test a self-move would finalize the handle and then keep the dangling pointer.
  if (this != &other) {
    sqlite3_finalize(m_stmt);
    m_stmt = std::exchange(other.m_stmt, nullptr);
  }
  return *this;
}

SqliteStatement::Run::~Run() {
  // A reset alone keeps the bound values, so they are cleared separately.
  sqlite3_reset(m_stmt);
  sqlite3_clear_bindings(m_stmt);
}

bool SqliteStatement::Run::bindText(int index, std::string_view text) {
  // A null pointer would bind SQL NULL; an empty view must stay an empty text.
  const char* bytes = text.data() ? text.data() : "";
  // SQLITE_STATIC is safe: the run clears the bindings before the caller's bytes go away.
  return sqlite3_bind_text64(m_stmt, index, bytes, text.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

bool SqliteStatement::Run::bindInt(int index, std::int64_t value) {
  return sqlite3_bind_int64(m_stmt, index, value) == SQLITE_OK;
}

bool SqliteStatement::Run::bindDouble(int index, double value) {
  return sqlite3_bind_double(m_stmt, index, value) == SQLITE_OK;
}

int SqliteStatement::Run::step() { return sqlite3_step(m_stmt); }

int SqliteStatement::Run::columnType(int column) const { return sqlite3_column_type(m_stmt, column); }

std::int64_t SqliteStatement::Run::columnInt(int column) const { return sqlite3_column_int64(m_stmt, column); }

double SqliteStatement::Run::columnDouble(int column) const { return sqlite3_column_double(m_stmt, column); }

std::string SqliteStatement::Run::columnText(int column) const {
  // The text is fetched before its size because this call may convert the value to UTF-8, which
  // changes the byte count. SQL NULL gives an empty string.
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
  const int size = sqlite3_column_bytes(m_stmt, column);
  return bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

}  // namespace eng
