#include "engine/prefs/sqlite/SqliteCheckpointer.h"

#include <pthread.h>
#include <sched.h>
#include <sqlite3.h>

#include <chrono>
#include <cstddef>
#include <new>
#include <string>
#include <system_error>

namespace eng {
namespace {
// The checkpointer waits this long for a lock before giving up until the
// next notice; it runs off the frame thread, so waiting costs no frame.
constexpr int kBusyTimeoutMs = 200;
// A pause in the commits: this long since the last one. The game commits in
// bursts within a frame (a kill's gold, a shot), so a pause this long is
// usually the rest of a frame.
constexpr std::int64_t kPauseNs = 300'000;
// How long the checkpointer looks for a pause before leaving the restart to
// the next checkpoint.
constexpr auto kPauseSearch = std::chrono::milliseconds(50);
// Pauses tried before the restart is left to the next checkpoint.
constexpr int kRestartAttempts = 4;

std::int64_t steadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

#if defined(__EMSCRIPTEN__)
constexpr bool kHasStoreVfs = false;
#else
constexpr bool kHasStoreVfs = true;

// --- The store's VFS: SQLite's default one, able to hold back log restarts ---
//
// A connection starts the log over (when a checkpoint has copied all of it)
// by taking the write-ahead log's read-slot locks 1 to 4 at once, exclusively,
// without waiting; when that fails it appends to the log as it stands. So
// refusing that one lock request holds the restart back and changes nothing
// else. The lock offsets are those of SQLite's WAL format: the write lock is
// 0, the checkpoint lock 1, recovery 2, the read slots 3 to 7.
constexpr int kRestartLockOffset = 4;
constexpr int kRestartLockCount = 4;
// A file-control code of this VFS's own (SQLite leaves such codes to VFSes):
// the argument is an int, non-zero to hold restarts back.
constexpr int kHoldRestartsOp = 0x52454601;

sqlite3_vfs* g_inner = nullptr;
sqlite3_vfs g_vfs;

struct ShimFile {
  sqlite3_file base;
  sqlite3_file* inner;
  bool holdRestarts;
};

sqlite3_file* innerOf(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->inner; }

int shimClose(sqlite3_file* f) {
  sqlite3_file* in = innerOf(f);
  const int rc = in->pMethods ? in->pMethods->xClose(in) : SQLITE_OK;
  f->pMethods = nullptr;
  return rc;
}
int shimRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return innerOf(f)->pMethods->xRead(innerOf(f), b, n, o); }
int shimWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  return innerOf(f)->pMethods->xWrite(innerOf(f), b, n, o);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 s) { return innerOf(f)->pMethods->xTruncate(innerOf(f), s); }
int shimSync(sqlite3_file* f, int flags) { return innerOf(f)->pMethods->xSync(innerOf(f), flags); }
int shimFileSize(sqlite3_file* f, sqlite3_int64* s) { return innerOf(f)->pMethods->xFileSize(innerOf(f), s); }
int shimLock(sqlite3_file* f, int l) { return innerOf(f)->pMethods->xLock(innerOf(f), l); }
int shimUnlock(sqlite3_file* f, int l) { return innerOf(f)->pMethods->xUnlock(innerOf(f), l); }
int shimCheckReservedLock(sqlite3_file* f, int* r) { return innerOf(f)->pMethods->xCheckReservedLock(innerOf(f), r); }
int shimFileControl(sqlite3_file* f, int op, void* arg) {
  if (op == kHoldRestartsOp) {
    reinterpret_cast<ShimFile*>(f)->holdRestarts = *static_cast<int*>(arg) != 0;
    return SQLITE_OK;
  }
  return innerOf(f)->pMethods->xFileControl(innerOf(f), op, arg);
}
int shimSectorSize(sqlite3_file* f) { return innerOf(f)->pMethods->xSectorSize(innerOf(f)); }
int shimDeviceCharacteristics(sqlite3_file* f) { return innerOf(f)->pMethods->xDeviceCharacteristics(innerOf(f)); }
int shimShmMap(sqlite3_file* f, int i, int sz, int extend, void volatile** p) {
  return innerOf(f)->pMethods->xShmMap(innerOf(f), i, sz, extend, p);
}
int shimShmLock(sqlite3_file* f, int offset, int n, int flags) {
  if (reinterpret_cast<ShimFile*>(f)->holdRestarts && offset == kRestartLockOffset && n == kRestartLockCount &&
      flags == (SQLITE_SHM_LOCK | SQLITE_SHM_EXCLUSIVE))
    return SQLITE_BUSY;
  return innerOf(f)->pMethods->xShmLock(innerOf(f), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* f) { innerOf(f)->pMethods->xShmBarrier(innerOf(f)); }
int shimShmUnmap(sqlite3_file* f, int del) { return innerOf(f)->pMethods->xShmUnmap(innerOf(f), del); }
int shimFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return innerOf(f)->pMethods->xFetch(innerOf(f), o, n, p); }
int shimUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return innerOf(f)->pMethods->xUnfetch(innerOf(f), o, p); }

const sqlite3_io_methods kShimMethods = {
    3,           shimClose,    shimRead,       shimWrite,          shimTruncate,          shimSync,
    shimFileSize, shimLock,    shimUnlock,     shimCheckReservedLock, shimFileControl,    shimSectorSize,
    shimDeviceCharacteristics, shimShmMap,     shimShmLock,        shimShmBarrier,        shimShmUnmap,
    shimFetch,   shimUnfetch,
};

int shimOpen(sqlite3_vfs*, const char* zName, sqlite3_file* f, int flags, int* outFlags) {
  auto* shim = reinterpret_cast<ShimFile*>(f);
  shim->inner = reinterpret_cast<sqlite3_file*>(shim + 1);
  shim->inner->pMethods = nullptr;
  shim->holdRestarts = false;
  const int rc = g_inner->xOpen(g_inner, zName, shim->inner, flags, outFlags);
  // SQLite closes a file whose methods are set even when opening failed.
  f->pMethods = shim->inner->pMethods ? &kShimMethods : nullptr;
  return rc;
}

// Registered once, when the default VFS has the methods this one forwards to.
const char* registerStoreVfs() {
  sqlite3_vfs* inner = sqlite3_vfs_find(nullptr);
  if (!inner || inner->iVersion < 2 || std::string(inner->zName) != "unix") return nullptr;
  g_inner = inner;
  g_vfs = *inner;
  g_vfs.pNext = nullptr;
  g_vfs.zName = "reef-store";
  g_vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + inner->szOsFile;
  g_vfs.xOpen = shimOpen;
  if (sqlite3_vfs_register(&g_vfs, 0) != SQLITE_OK) return nullptr;
  return g_vfs.zName;
}
#endif

int readUserVersion(sqlite3* db, sqlite3_int64& version) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      version = sqlite3_column_int64(stmt, 0);
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(stmt);
  return rc;
}

}  // namespace

const char* SqliteCheckpointer::storeVfs() {
  if (!kHasStoreVfs) return nullptr;
#if !defined(__EMSCRIPTEN__)
  static const char* const name = registerStoreVfs();
  return name;
#else
  return nullptr;
#endif
}

bool SqliteCheckpointer::holdRestarts(sqlite3* db, bool hold) {
  sqlite3_file* file = nullptr;
  if (!storeVfs() || sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file) return false;
#if !defined(__EMSCRIPTEN__)
  if (file->pMethods != &kShimMethods) return false;
  int on = hold ? 1 : 0;
  return file->pMethods->xFileControl(file, kHoldRestartsOp, &on) == SQLITE_OK;
#else
  (void)hold;  // the browser's build has no such file layer
  return false;
#endif
}

bool SqliteCheckpointer::writeUnchangedCommit(sqlite3* db) {
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  sqlite3_int64 version = 0;
  // Writing the user version rewrites the file's first page as it is: one
  // page of log, and nothing a reader could tell apart.
  const bool done = readUserVersion(db, version) == SQLITE_OK &&
                    sqlite3_exec(db, ("PRAGMA user_version = " + std::to_string(version)).c_str(), nullptr, nullptr,
                                 nullptr) == SQLITE_OK &&
                    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return done;
}

SqliteCheckpointer::SqliteCheckpointer(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return;
  }
  // Only the store's connection may fold the log on close; this one never
  // touches the file beyond checkpoints and restarting the log.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // A connection learns that the file is in WAL mode only when it first reads
  // it; until then a checkpoint on it does nothing. The restart's commit
  // syncs the log's new header as the store's connection would (NORMAL).
  if (sqlite3_exec(db, "PRAGMA journal_mode; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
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
  m_lastPages.store(pages, std::memory_order_relaxed);
  m_lastCommitNs.store(steadyNanoseconds(), std::memory_order_relaxed);
  if (!m_db || pages < kThresholdPages) return;
  // The log starts over once a checkpoint has copied all of it. So from the
  // threshold on, a checkpoint is asked for whenever the log holds frames
  // the last one did not copy: during a run of commits the thread
  // checkpoints back to back, and in the first pause it catches up and
  // starts the log over. (An ask while one is running or due is the same ask.)
  if (m_copied.load(std::memory_order_relaxed) == pages) return;
  {
    std::lock_guard<std::mutex> g(m_mutex);
    if (m_due) return;
    m_due = true;
  }
  m_wake.notify_one();
}

void SqliteCheckpointer::letNextCommitRestart(sqlite3* db) {
  if (holdRestarts(db, false)) m_restartsLetGo = true;
}

bool SqliteCheckpointer::checkpointIfOverLimit(sqlite3* db, int pages) {
  // The commit after a let-go has started the log over (or could not): the
  // checkpointer does the restarts again.
  if (m_restartsLetGo && holdRestarts(db, true)) m_restartsLetGo = false;
  if (pages < kHardLimitPages) return false;
  std::lock_guard<std::mutex> g(m_checkpointing);
  sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  // Commits that never pause leave the checkpointer no moment to start the
  // log over: the next commit here does it, as SQLite would.
  letNextCommitRestart(db);
  return true;
}

int SqliteCheckpointer::checkpoints() const {
  std::lock_guard<std::mutex> g(m_mutex);
  return m_done;
}

int SqliteCheckpointer::restarts() const {
  std::lock_guard<std::mutex> g(m_mutex);
  return m_restarts;
}

bool SqliteCheckpointer::stopping() const {
  std::lock_guard<std::mutex> g(m_mutex);
  return m_stop;
}

bool SqliteCheckpointer::waitForPause() const {
  const auto giveUp = std::chrono::steady_clock::now() + kPauseSearch;
  while (steadyNanoseconds() - m_lastCommitNs.load(std::memory_order_relaxed) < kPauseNs) {
    if (std::chrono::steady_clock::now() > giveUp || stopping()) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return true;
}

void SqliteCheckpointer::restartInAPause(int logged) {
  // Commits come in bursts; start right after one, so that the restart's
  // sync is over before the next. The pages of the commits since the last
  // checkpoint are copied first, outside the write lock (that takes two
  // syncs); only the restart itself (one) holds commits off.
  const bool overdue = logged >= 2 * kThresholdPages;
  for (int attempt = 0; attempt < kRestartAttempts; ++attempt) {
    if (!waitForPause()) return;
    int now = 0, copied = 0;
    {
      std::lock_guard<std::mutex> g(m_checkpointing);
      if (sqlite3_wal_checkpoint_v2(m_db, "main", SQLITE_CHECKPOINT_PASSIVE, &now, &copied) != SQLITE_OK ||
          copied != now)
        return;
    }
    std::lock_guard<std::mutex> writing(m_writing);  // no commit starts until the log is over
    std::lock_guard<std::mutex> g(m_checkpointing);
    if (m_lastPages.load(std::memory_order_relaxed) != now) {
      // Commits came during that checkpoint: try again in the next pause,
      // unless the log is overdue, when their few pages are copied now.
      if (!overdue && attempt + 1 < kRestartAttempts) continue;
      if (!overdue) return;
      if (sqlite3_wal_checkpoint_v2(m_db, "main", SQLITE_CHECKPOINT_PASSIVE, &now, &copied) != SQLITE_OK ||
          copied != now)
        return;
    }
    if (!writeUnchangedCommit(m_db)) return;
    m_copied.store(-1, std::memory_order_relaxed);
    std::lock_guard<std::mutex> counted(m_mutex);
    ++m_restarts;
    return;
  }
}

void SqliteCheckpointer::run() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  pthread_setname_np(pthread_self(), "reef-checkpoint");  // so that profilers tell it apart
  // Background work: woken by a commit, it must not preempt the committing
  // thread in the middle of its frame (a batch thread never preempts on
  // waking; it still gets its fair share of the processor).
  sched_param batch{};
  pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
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
      // Passive: copies what no reader still needs and syncs the file.
      rc = sqlite3_wal_checkpoint_v2(m_db, "main", SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
    }
    m_copied.store(rc == SQLITE_OK && copied == logged ? logged : -1, std::memory_order_relaxed);
    {
      std::lock_guard<std::mutex> g(m_mutex);
      if (rc == SQLITE_OK) ++m_done;
    }
    // All of it copied: start the log over here, in the next pause, rather
    // than in the store's next commit. A log well past the threshold is
    // started over even when commits came since (their pages are copied
    // first), so that a steady stream of commits cannot keep it growing.
    if (rc == SQLITE_OK && logged > 0 && (copied == logged || logged >= 2 * kThresholdPages)) restartInAPause(logged);
  }
}

}  // namespace eng
