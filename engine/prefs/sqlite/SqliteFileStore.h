#pragma once
// The preference store over one checked SQLite store file. Every value lives
// in memory (loaded when the file is opened), so reads never touch the file
// and always see the latest set. A change is committed at once (a batch at
// its outermost end, as one transaction); a commit that fails (full disk,
// another program holding the write lock) stays pending and is retried by
// flushPending() with a growing wait, warned once when it starts failing and
// once when writes get through again. A read-only store (a file the program
// may only read, or one another copy of the game has open) keeps its changes
// in memory and never writes the file. Failures are logged with the file's
// name and never thrown.
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/prefs/PrefStore.h"
#include "engine/prefs/sqlite/SqliteCheckpointer.h"
#include "engine/prefs/sqlite/SqliteStatement.h"

struct sqlite3;

namespace eng {

class SqliteFileStore final : public PrefStore {
public:
  /// Takes ownership of db (open read-write on path, schema checked; needsTable
  /// when the file has no prefs table yet) and of lockFd (the descriptor that
  /// holds the save's lock, or -1), and loads every value. Null with a reason
  /// in error when the file cannot be read or its statements prepared.
  static std::unique_ptr<SqliteFileStore> adopt(sqlite3* db, std::string path, int lockFd, bool needsTable,
                                                std::string& error);
  /// Loads every value from db (open on path, schema checked) and closes it: a
  /// store that never writes the file. whyReadOnly is what unsavedReason() gives.
  static std::unique_ptr<SqliteFileStore> readOnly(sqlite3* db, std::string path, std::string whyReadOnly,
                                                   std::string& error);
  ~SqliteFileStore() override;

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
  void beginBatch() override;
  void endBatch() override;
  void flushPending() override;
  std::string unsavedReason() const override;

private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  using Value = std::variant<int, float, std::string>;
  // A row of the file as loaded, or a value set since. A row whose value does
  // not fit its kind (only possible after an outside edit) is kept as
  // unreadable: the key exists, every getter gives its default.
  struct Slot {
    PrefKind kind = PrefKind::Int;
    Value value;
    bool readable = true;
  };
  using Slots = std::map<std::string, Slot, std::less<>>;

  SqliteFileStore(sqlite3* db, std::string path);
  bool load(std::string& error);
  const Slot* find(std::string_view key, PrefKind kind) const;
  void put(std::string_view key, PrefKind kind, Value value);
  /// Marks key as changed and commits unless a batch is open or commits are failing.
  void changed(std::string_view key);
  void commitIfDue();
  /// Writes every pending change in one transaction; true when nothing is left pending.
  bool commit();
  bool writePending(std::string& commitLog);
  void appendCommitLog(const std::string& lines) const;
  /// Warns once when the path no longer names the file this store writes;
  /// looks at most every kGoneCheckInterval unless now is set.
  void warnIfGone(bool now = false);
  /// Moves the log's checkpoints to their own thread when the file is in WAL mode.
  void startCheckpointer();

  // Declared first so the connection closes after every statement is finalized.
  std::unique_ptr<sqlite3, Closer> m_db;
  std::string m_path;
  SqliteStatement m_begin;   // BEGIN IMMEDIATE and COMMIT, prepared once rather than parsed per commit
  SqliteStatement m_end;
  SqliteStatement m_upsert;
  SqliteStatement m_delete;
  SqliteStatement m_deleteAll;

  Slots m_values;
  std::map<std::string, bool, std::less<>> m_dirty;  // keys whose value the file does not hold yet
  bool m_wipePending = false;     // a deleteAll the file has not seen yet
  bool m_batchPending = false;    // the pending changes came from a batch
  bool m_needsTable = false;      // the file has no prefs table yet
  int m_batchDepth = 0;
  std::string m_readOnlyReason;   // non-empty: the file is never written
  std::string m_failure;          // why the last commit failed; empty while commits work
  int m_retryWait = 0;            // flushPending calls to skip before the next attempt
  int m_backoff = 1;              // the next wait after a failed attempt
  int m_lockFd = -1;              // holds the save's lock; closed after the connection
  bool m_warnedGone = false;
  // The file the lock holds (device and inode), and when the path was last
  // compared with it (steady-clock nanoseconds; the check is rate-limited).
  dev_t m_heldDev = 0;
  ino_t m_heldIno = 0;
  bool m_heldKnown = false;
  std::int64_t m_lastGoneCheck = 0;
  int m_commitLogFd = -1;         // REEF_COMMIT_LOG, when set
  // Checkpoints off the frame thread (null when the file is not in WAL mode,
  // and SQLite then checkpoints inside commits as it always does).
  std::unique_ptr<SqliteCheckpointer> m_checkpointer;
};

}  // namespace eng
