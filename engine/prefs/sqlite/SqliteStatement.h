#pragma once
// A prepared SQLite statement kept for the life of its connection. Used
// through a Run, which resets it and clears its bindings when it goes out of
// scope, so no statement ever holds a read transaction open between calls.
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqliteStatement final {
public:
  SqliteStatement() = default;
  /// Prepares sql on db as a long-lived statement; ok() tells whether it worked.
  SqliteStatement(sqlite3* db, const char* sql);
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  /// True when the statement was prepared.
  bool ok() const { return m_stmt != nullptr; }

  /// One execution: bind, step, read columns; resets the statement when destroyed.
  class Run final {
  public:
    explicit Run(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    /// Binds text (1-based index); the bytes must outlive the run.
    bool bindText(int index, std::string_view text);
    /// Binds a 64-bit integer.
    bool bindInt(int index, std::int64_t value);
    /// Binds a double.
    bool bindDouble(int index, double value);
    /// Steps once; returns the SQLite result code (SQLITE_ROW, SQLITE_DONE or an error).
    int step();
    /// Type code of a result column of the current row (SQLITE_INTEGER, ...).
    int columnType(int column) const;
    std::int64_t columnInt(int column) const;
    double columnDouble(int column) const;
    /// Text of a result column, all bytes (embedded NULs included).
    std::string columnText(int column) const;

  private:
    sqlite3_stmt* m_stmt;
  };

  /// Starts an execution; the statement must be ok().
  Run run() const { return Run(m_stmt); }

private:
  sqlite3_stmt* m_stmt = nullptr;
};

}  // namespace eng
