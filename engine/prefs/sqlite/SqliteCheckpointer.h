#pragma once
// Folds the write-ahead log back into the store file on a thread of its own,
// so that no commit on the frame thread ever pays for a checkpoint (copying
// the log's pages and syncing the file take milliseconds). The store turns
// SQLite's own automatic checkpoints off on its connection and hands each
// commit's log length to notifyLogPages(); past the threshold the thread runs
// passive checkpoints on a second connection to the same file, which never
// wait for or block a writer, until one has copied the whole log and the
// store's next commit starts it over. Commits stay exactly as durable as before:
// each is in the log (which survives a kill) when it returns, and the log is
// synced into the file at every checkpoint.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace eng {

class SqliteCheckpointer final {
public:
  /// The log length (in pages) that starts a checkpoint: SQLite's own default.
  static constexpr int kThresholdPages = 1000;
  /// Past this length the committing thread checkpoints itself, as SQLite
  /// would: commits that never pause would otherwise grow the log for ever.
  static constexpr int kHardLimitPages = 10 * kThresholdPages;

  /// Opens the second connection on path (already checked and in WAL mode)
  /// and starts the thread; running() is false when that failed, and the
  /// store then keeps SQLite's automatic checkpoints.
  explicit SqliteCheckpointer(const std::string& path);
  /// Stops the thread (letting a checkpoint in progress finish) and closes
  /// the connection, which never folds the log on close: the store's own
  /// connection, closed last, does that.
  ~SqliteCheckpointer();
  SqliteCheckpointer(const SqliteCheckpointer&) = delete;
  SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

  bool running() const { return m_db != nullptr; }
  /// After a commit: the log now holds pages pages. Never blocks.
  void notifyLogPages(int pages);
  /// Checkpoints the log on the caller's connection (the store's own, on the
  /// committing thread) when it is past the hard limit; true when it did.
  bool checkpointIfOverLimit(sqlite3* db, int pages);
  /// Held by the store around its own full checkpoint (an explicit save), so
  /// that the two never run at once.
  std::mutex& checkpointLock() { return m_checkpointing; }
  /// Checkpoints done so far (tests).
  int checkpoints() const;

private:
  void run();

  sqlite3* m_db = nullptr;
  std::atomic<int> m_copied{-1};  // the log length the last checkpoint copied whole (-1: it did not)
  std::mutex m_checkpointing;  // held while a checkpoint runs
  mutable std::mutex m_mutex;  // guards the fields below
  std::condition_variable m_wake;
  bool m_due = false;
  bool m_stop = false;
  int m_done = 0;
  std::thread m_thread;
};

}  // namespace eng
