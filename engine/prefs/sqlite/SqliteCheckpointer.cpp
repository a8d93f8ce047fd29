#include "engine/prefs/sqlite/SqliteCheckpointer.h"

#include <pthread.h>
#include <sqlite3.h>

#include <system_error>

namespace eng {
namespace {
// The checkpointer waits this long for a lock before giving up until the
// next notice; it runs off the frame thread, so waiting costs no frame.
constexpr int kBusyTimeoutMs = 200;
}  // namespace

SqliteCheckpointer::SqliteCheckpointer(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return;
  }
  // Only the store's connection may fold the log on close; this one never
  // touches the file beyond checkpoints.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // A connection learns that the file is in WAL mode only when it first reads
  // it; until then a checkpoint on it does nothing.
  if (sqlite3_exec(db, "PRAGMA journal_mode", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return;
  }
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A browser build without threads checkpoints inside commits, as SQLite does.
  sqlite3_close_v2(db);
#else
  m_db = db;
  try {
    m_thread = std::thread([this] { run(); });
  } catch (const std::system_error&) {
    // No thread to be had: SQLite's own checkpoints stay.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
  }
#endif
}

SqliteCheckpointer::~SqliteCheckpointer() {
  if (m_thread.joinable()) {
    {
      std::lock_guard<std::mutex> g(m_mutex);
      m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
  }
  if (m_db) sqlite3_close_v2(m_db);
}

void SqliteCheckpointer::notifyLogPages(int pages) {
  if (!m_db || pages < kThresholdPages) return;
  // The log starts over at the first commit after a checkpoint has copied
  // all of it. So from the threshold on, a checkpoint is asked for whenever
  // the log holds frames the last one did not copy: during a run of commits
  // the thread checkpoints back to back, and in the first pause it catches
  // up, and the next commit starts the log over. (An ask while one is
  // running or due is the same ask.)
  if (m_copied.load(std::memory_order_relaxed) == pages) return;
  {
    std::lock_guard<std::mutex> g(m_mutex);
    if (m_due) return;
    m_due = true;
  }
  m_wake.notify_one();
}

bool SqliteCheckpointer::checkpointIfOverLimit(sqlite3* db, int pages) {
  if (pages < kHardLimitPages) return false;
  std::lock_guard<std::mutex> g(m_checkpointing);
  sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return true;
}

int SqliteCheckpointer::checkpoints() const {
  std::lock_guard<std::mutex> g(m_mutex);
  return m_done;
}

void SqliteCheckpointer::run() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  pthread_setname_np(pthread_self(), "reef-checkpoint");  // so that profilers tell it apart
#endif
  for (;;) {
    {
      std::unique_lock<std::mutex> g(m_mutex);
      m_wake.wait(g, [this] { return m_due || m_stop; });
      // A checkpoint asked for before the stop still runs: closing must not
      // drop one the log has earned.
      if (!m_due) return;
      m_due = false;
    }
    int rc, logged = 0, copied = 0;
    {
      std::lock_guard<std::mutex> g(m_checkpointing);
      // Passive: copies what no reader still needs and syncs the file; the
      // store's next commit then starts the log from its beginning.
      rc = sqlite3_wal_checkpoint_v2(m_db, "main", SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
    }
    m_copied.store(rc == SQLITE_OK && copied == logged ? logged : -1, std::memory_order_relaxed);
    std::lock_guard<std::mutex> g(m_mutex);
    if (rc == SQLITE_OK) ++m_done;
  }
}

}  // namespace eng
