#pragma once
// The preference store on an open SQLite connection to a checked store file.
// Reads query the file (no cache to go stale); every set is one autocommit
// upsert; failures are logged with the file's name and never thrown.
#include <memory>
#include <string>

#include "engine/prefs/PrefStore.h"
#include "engine/prefs/sqlite/SqliteStatement.h"

struct sqlite3;

namespace eng {

class SqliteFileStore final : public PrefStore {
public:
  /// Takes ownership of db (open on path, schema in place); null with a reason in error when its statements cannot be prepared.
  static std::unique_ptr<SqliteFileStore> adopt(sqlite3* db, std::string path, std::string& error);

  int getInt(std::string_view key, int def = 0) const override;
  float getFloat(std::string_view key, float def = 0.0f) const override;
  std::string getString(std::string_view key, std::string_view def = "") const override;
  void setInt(std::string_view key, int value) override;
  void setFloat(std::string_view key, float value) override;
  void setString(std::string_view key, std::string_view value) override;
  bool hasKey(std::string_view key) const override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  void save() override;
  std::vector<PrefEntry> entries() const override;

private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  using Value = std::variant<int, float, std::string>;

  SqliteFileStore(sqlite3* db, std::string path);
  /// The value of key when it holds one of the wanted kind.
  bool lookup(std::string_view key, PrefKind kind, Value& out) const;
  /// Runs the upsert with the value already bound by bindValue.
  template <typename Bind>
  void store(std::string_view key, PrefKind kind, Bind bindValue);
  bool exec(const char* sql, const char* what);
  void fail(const char* what, std::string_view key) const;

  // Declared first so the connection closes after every statement is finalized.
  std::unique_ptr<sqlite3, Closer> m_db;
  std::string m_path;
  SqliteStatement m_get;
  SqliteStatement m_upsert;
  SqliteStatement m_has;
  SqliteStatement m_delete;
  SqliteStatement m_deleteAll;
  SqliteStatement m_entries;
};

}  // namespace eng
