#pragma once
// Folds the write-ahead log back into the store file on a thread of its own,
// so that no commit on the frame thread ever pays for a checkpoint (copying
// the log's pages and syncing the file take milliseconds). The store turns
// SQLite's own automatic checkpoints off on its connection and hands each
// commit's log length to notifyLogPages(); past the threshold the thread runs
// passive checkpoints on a second connection to the same file, which never
// wait for or block a writer, until one has copied the whole log and the
// checkpointer starts it over. Commits stay exactly as durable as before:
// each is in the log (which survives a kill) when it returns, and the log is
// synced into the file at every checkpoint.
//
// Starting the log over costs a sync: SQLite writes the log's new header and
// syncs it before the first commit that follows, so that a power cut can
// never mix the old log's frames with the new one's. The store's connection
// opens its file through storeVfs(), which can hold back those restarts
// (holdRestarts); its commits then go on appending to the log, and the
// checkpointer starts the log over on its own connection instead, in a
// pause between commits, with the store's commits held off (writeLock())
// for that one write and its sync.
#include <atomic>
#include <condition_variable>
#include <cstdint>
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
  /// committing thread) when it is past the hard limit, and lets that
  /// connection's next commit start the log over; true when it did.
  bool checkpointIfOverLimit(sqlite3* db, int pages);
  /// Lets the store's connection db start the log over at its next commit
  /// (after an explicit save, whose full checkpoint leaves nothing in the log:
  /// the log then holds only what came after the save); held back again
  /// after that commit. Called on the committing thread.
  void letNextCommitRestart(sqlite3* db);
  /// Held by the store around its own full checkpoint (an explicit save), so
  /// that the two never run at once.
  std::mutex& checkpointLock() { return m_checkpointing; }
  /// Held by the store around each commit, and by the checkpointer while it
  /// starts the log over, so that no commit waits for SQLite's write lock.
  std::mutex& writeLock() { return m_writing; }
  /// Checkpoints done so far (tests).
  int checkpoints() const;
  /// Times the checkpointer started the log over (tests).
  int restarts() const;

  /// The name of the VFS a store connection opens its file with (null where
  /// there is none: the default VFS is used then). It is SQLite's default
  /// one, except that holdRestarts can keep the connection from starting
  /// the log over.
  static const char* storeVfs();
  /// Keeps the connection db (opened through storeVfs()) from starting the
  /// log over at its commits, or lets it again; false when db's file is not
  /// one of storeVfs()'s.
  static bool holdRestarts(sqlite3* db, bool hold);
  /// Starts the log over on db with a commit that changes nothing (the file's
  /// user version written back as it is): the log's new header and its sync
  /// are paid here. With a log not yet copied whole, the commit is appended
  /// to it instead. True when the commit went through.
  static bool writeUnchangedCommit(sqlite3* db);

private:
  void run();
  /// Waits for a pause in the commits, copies what the log gained since the
  /// last checkpoint, then starts the log over with the store's commits held
  /// off; logged is the log length the last checkpoint saw.
  void restartInAPause(int logged);
  /// Waits (a while at most) until no commit came for a moment; false when
  /// no such pause came, or the thread is stopping.
  bool waitForPause() const;
  bool stopping() const;

  sqlite3* m_db = nullptr;
  std::atomic<int> m_copied{-1};  // the log length the last checkpoint copied whole (-1: it did not)
  std::atomic<int> m_lastPages{0};  // the log length after the store's last commit
  std::atomic<std::int64_t> m_lastCommitNs{0};  // when it came (steady clock)
  std::mutex m_checkpointing;  // held while a checkpoint runs
  std::mutex m_writing;        // held by a commit, and while the log is started over
  bool m_restartsLetGo = false;  // the store's connection may restart at its next commit (committing thread only)
  mutable std::mutex m_mutex;  // guards the fields below
  std::condition_variable m_wake;
  bool m_due = false;
  bool m_stop = false;
  int m_done = 0;
  int m_restarts = 0;
  std::thread m_thread;
};

}  // namespace eng
