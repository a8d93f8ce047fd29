// Checkpoints off the frame thread: the log is folded into the store file by
// the checkpointer's own connection, only when the log has grown past the
// threshold, and the store written across many checkpoints keeps every value.
// The log is started over by the checkpointer too: the store's connection
// (through the store's VFS) is held back from doing it in its commits.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/sqlite/SqliteCheckpointer.h"
#include "engine/prefs/sqlite/SqlitePrefStore.h"
#include "tests/engine/prefs/PrefTestFiles.h"

using namespace eng;
using preftest::RawDb;
using preftest::TempDir;

namespace {

namespace fs = std::filesystem;

// A file in WAL mode whose log holds more than the threshold of pages that
// the file itself does not have yet (automatic checkpoints are off).
struct LoggedFile : ::testing::Test {
  TempDir dir;
  std::string path = dir.file("prefs.sqlite");
  RawDb raw{path};
  void SetUp() override {
    ASSERT_EQ(raw.exec("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; PRAGMA synchronous = OFF;"
                       "CREATE TABLE t (v BLOB)"),
              SQLITE_OK);
    // One page of data per commit.
    for (int i = 0; i < SqliteCheckpointer::kThresholdPages + 50; ++i)
      ASSERT_EQ(raw.exec("INSERT INTO t VALUES (zeroblob(3000))"), SQLITE_OK);
  }
  std::uintmax_t fileSize() const { return fs::file_size(path); }
};

TEST_F(LoggedFile, ALongLogIsFoldedIntoTheFileByTheCheckpointer) {
  const std::uintmax_t before = fileSize();
  {
    SqliteCheckpointer c(path);
    ASSERT_TRUE(c.running());
    c.notifyLogPages(SqliteCheckpointer::kThresholdPages + 50);
  }  // a checkpoint asked for before the end still runs
  EXPECT_GT(fileSize(), before + 3000u * SqliteCheckpointer::kThresholdPages) << "the rows reached the file itself";
  EXPECT_EQ(raw.rows("PRAGMA integrity_check"), (std::vector<std::vector<std::string>>{{"ok"}}));
  EXPECT_EQ(raw.rows("SELECT count(*) FROM t"),
            (std::vector<std::vector<std::string>>{{std::to_string(SqliteCheckpointer::kThresholdPages + 50)}}));
}

TEST_F(LoggedFile, AShortLogIsLeftInTheLog) {
  const std::uintmax_t before = fileSize();
  {
    SqliteCheckpointer c(path);
    ASSERT_TRUE(c.running());
    for (int pages : {1, 10, SqliteCheckpointer::kThresholdPages - 1}) c.notifyLogPages(pages);
  }
  EXPECT_EQ(fileSize(), before) << "no checkpoint below the threshold";
}

TEST(SqliteCheckpointer, DoesNotRunOnAFileItCannotOpen) {
  TempDir dir;
  SqliteCheckpointer c(dir.file("missing/prefs.sqlite"));
  EXPECT_FALSE(c.running());
  c.notifyLogPages(SqliteCheckpointer::kThresholdPages * 3);  // harmless
}

// The checkpoint sequence number in a write-ahead log's header: SQLite
// raises it each time the log starts over from its beginning.
std::uint32_t logSequence(const std::string& walPath) {
  const std::string head = preftest::readBytes(walPath).substr(0, 16);
  if (head.size() < 16) return 0;
  std::uint32_t v = 0;
  for (int i = 12; i < 16; ++i) v = (v << 8) | static_cast<unsigned char>(head[static_cast<std::size_t>(i)]);
  return v;
}

// A connection through the store's VFS, in WAL mode, automatic checkpoints off.
class StoreVfsDb final {
public:
  explicit StoreVfsDb(const std::string& path) {
    sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, SqliteCheckpointer::storeVfs());
  }
  ~StoreVfsDb() { sqlite3_close_v2(m_db); }
  StoreVfsDb(const StoreVfsDb&) = delete;
  StoreVfsDb& operator=(const StoreVfsDb&) = delete;
  sqlite3* get() const { return m_db; }
  int exec(const std::string& sql) { return sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr); }

private:
  sqlite3* m_db = nullptr;
};

// Held, a connection appends to a log that a checkpoint copied whole instead
// of starting it over; let go, its next commit starts it over again. Either
// way the file keeps every row.
TEST(StoreVfs, HeldRestartsAppendToTheLogAndLettingGoStartsItOver) {
  ASSERT_NE(SqliteCheckpointer::storeVfs(), nullptr);
  for (const bool hold : {false, true}) {
    SCOPED_TRACE(hold ? "held" : "not held");
    TempDir dir;
    const std::string path = dir.file("prefs.sqlite");
    StoreVfsDb db(path);
    ASSERT_EQ(db.exec("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; CREATE TABLE t (v);"
                      "INSERT INTO t VALUES (1); INSERT INTO t VALUES (2)"),
              SQLITE_OK);
    ASSERT_TRUE(SqliteCheckpointer::holdRestarts(db.get(), hold));
    const std::uint32_t sequence = logSequence(path + "-wal");
    ASSERT_EQ(db.exec("PRAGMA wal_checkpoint(PASSIVE)"), SQLITE_OK);
    const std::uintmax_t copiedLog = fs::file_size(path + "-wal");
    ASSERT_EQ(db.exec("INSERT INTO t VALUES (3)"), SQLITE_OK);
    if (hold) {
      EXPECT_EQ(logSequence(path + "-wal"), sequence) << "the log started over";
      EXPECT_GT(fs::file_size(path + "-wal"), copiedLog) << "the commit was not appended";
      ASSERT_TRUE(SqliteCheckpointer::holdRestarts(db.get(), false));
      ASSERT_EQ(db.exec("PRAGMA wal_checkpoint(PASSIVE)"), SQLITE_OK);
      ASSERT_EQ(db.exec("INSERT INTO t VALUES (4)"), SQLITE_OK);
    }
    EXPECT_NE(logSequence(path + "-wal"), sequence) << "the log never started over";
    RawDb raw(path);
    EXPECT_EQ(raw.rows("SELECT group_concat(v) FROM t"),
              (std::vector<std::vector<std::string>>{{hold ? "1,2,3,4" : "1,2,3"}}));
    EXPECT_EQ(raw.rows("PRAGMA integrity_check"), (std::vector<std::vector<std::string>>{{"ok"}}));
  }
}

TEST(StoreVfs, OnlyItsOwnConnectionsCanBeHeld) {
  TempDir dir;
  sqlite3* plain = nullptr;
  ASSERT_EQ(sqlite3_open(dir.file("prefs.sqlite").c_str(), &plain), SQLITE_OK);
  EXPECT_FALSE(SqliteCheckpointer::holdRestarts(plain, true));
  sqlite3_close(plain);
  StoreVfsDb own(dir.file("other.sqlite"));
  EXPECT_TRUE(SqliteCheckpointer::holdRestarts(own.get(), true));
}

// With the store's connection held, the checkpointer copies the log and then,
// in the pause that follows, starts it over itself, with a commit that
// changes nothing in the file (its user version stays, every row stays).
TEST(SqliteCheckpointer, StartsAHeldLogOverItselfAndChangesNothing) {
  TempDir dir;
  const std::string path = dir.file("prefs.sqlite");
  StoreVfsDb db(path);
  ASSERT_EQ(db.exec("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; PRAGMA user_version = 7;"
                    "CREATE TABLE t (v BLOB)"),
            SQLITE_OK);
  ASSERT_TRUE(SqliteCheckpointer::holdRestarts(db.get(), true));
  constexpr int kRows = SqliteCheckpointer::kThresholdPages + 20;
  for (int i = 0; i < kRows; ++i) ASSERT_EQ(db.exec("INSERT INTO t VALUES (zeroblob(3000))"), SQLITE_OK);
  const std::uint32_t sequence = logSequence(path + "-wal");
  SqliteCheckpointer c(path);
  ASSERT_TRUE(c.running());
  c.notifyLogPages(kRows + 2);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (c.restarts() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_EQ(c.restarts(), 1);
  EXPECT_GE(c.checkpoints(), 1);
  EXPECT_NE(logSequence(path + "-wal"), sequence);
  // The held connection's next commit goes into the new log.
  const std::uintmax_t before = fs::file_size(path + "-wal");
  ASSERT_EQ(db.exec("INSERT INTO t VALUES (zeroblob(3000))"), SQLITE_OK);
  EXPECT_EQ(fs::file_size(path + "-wal"), before) << "appended past the old log's end";
  RawDb raw(path);
  EXPECT_EQ(raw.rows("PRAGMA user_version"), (std::vector<std::vector<std::string>>{{"7"}}));
  EXPECT_EQ(raw.rows("SELECT count(*) FROM t"), (std::vector<std::vector<std::string>>{{std::to_string(kRows + 1)}}));
  EXPECT_EQ(raw.rows("PRAGMA integrity_check"), (std::vector<std::vector<std::string>>{{"ok"}}));
}

// The store's own traffic, well past the threshold of log: the file is
// checkpointed while the store runs (no save, no close), the log starts over
// at the first pause in the commits, and every value survives a reopen.
TEST(SqliteStoreCheckpoints, ManyCommitsReachTheFileAndSurviveAReopen) {
  TempDir dir;
  const std::string path = dir.file("prefs.sqlite");
  LogCapture log;
  constexpr int kCommits = 2 * SqliteCheckpointer::kThresholdPages;
  {
    auto store = openPrefStore(path);
    const std::uint32_t firstSequence = logSequence(path + "-wal");
    for (int i = 0; i < kCommits / 2; ++i) {
      store->setInt("gold", i);
      store->setString("key" + std::to_string(i % 50), std::string(200, static_cast<char>('a' + i % 26)));
    }
    // The checkpointer runs on its own time: pause between commits (for at
    // most a generous while) until one of them starts the log over.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int ticks = 0;
    while (logSequence(path + "-wal") == firstSequence && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      store->setInt("tick", ++ticks);
    }
    EXPECT_NE(logSequence(path + "-wal"), firstSequence) << "the log never started over";
    EXPECT_GT(fs::file_size(path), 4096u) << "no checkpoint while the store ran";
    EXPECT_EQ(store->getInt("tick", 0), ticks);
  }
  auto store = openPrefStore(path);
  EXPECT_EQ(store->getInt("gold", -1), kCommits / 2 - 1);
  for (int k = 0; k < 50; ++k) {
    const int last = kCommits / 2 - 50 + k;  // the last commit of this key
    EXPECT_EQ(store->getString("key" + std::to_string(last % 50), ""),
              std::string(200, static_cast<char>('a' + last % 26)));
  }
  RawDb raw(path);
  EXPECT_EQ(raw.rows("PRAGMA integrity_check"), (std::vector<std::vector<std::string>>{{"ok"}}));
  EXPECT_TRUE(log.errors().empty());
}

// Commits that never pause leave the checkpointer no moment to start the log
// over; past the hard limit the store's own commits do it, so the log stays
// bounded however long the stream.
TEST(SqliteStoreCheckpoints, CommitsThatNeverPauseStillKeepTheLogBounded) {
  TempDir dir;
  const std::string path = dir.file("prefs.sqlite");
  LogCapture log;
  constexpr int kCommits = 3 * SqliteCheckpointer::kHardLimitPages;
  // A frame of the log: its header and one page.
  constexpr std::uintmax_t kFrame = 24 + 4096;
  std::uintmax_t longest = 0;
  {
    auto store = openPrefStore(path);
    for (int i = 0; i < kCommits; ++i) {
      store->setInt("gold", i);
      if (i % 500 == 0) longest = std::max(longest, fs::file_size(path + "-wal"));
    }
    longest = std::max(longest, fs::file_size(path + "-wal"));
  }
  EXPECT_LT(longest, (SqliteCheckpointer::kHardLimitPages + SqliteCheckpointer::kThresholdPages) * kFrame);
  EXPECT_EQ(openPrefStore(path)->getInt("gold", -1), kCommits - 1);
  EXPECT_TRUE(log.errors().empty());
}

// The file's bytes without the two counters SQLite raises in its header at
// every commit that writes the first page (offsets 24 and 92, four bytes each).
std::string withoutChangeCounters(std::string bytes) {
  for (std::size_t at : {24u, 92u})
    if (bytes.size() >= at + 4) bytes.replace(at, 4, 4, '\0');
  return bytes;
}

// Opening a save readies its empty log (the first change would otherwise
// write and sync the log's header) with a commit that changes nothing but
// SQLite's change counters: a save opened and closed without a change keeps
// every other byte.
TEST(SqliteStoreCheckpoints, OpeningReadiesTheLogAndLeavesTheSaveAsItWas) {
  TempDir dir;
  const std::string path = dir.file("prefs.sqlite");
  LogCapture log;
  {
    auto store = openPrefStore(path);
    store->setInt("gold", 12);
    store->setString("name", "reef");
  }
  ASSERT_FALSE(fs::exists(path + "-wal")) << "closing folds and removes the log";
  const std::string bytes = preftest::readBytes(path);
  {
    auto store = openPrefStore(path);
    EXPECT_GT(fs::file_size(path + "-wal"), 32u) << "no commit before the first change";
    EXPECT_EQ(store->getInt("gold", 0), 12);
  }
  const std::string after = preftest::readBytes(path);
  EXPECT_EQ(after.size(), bytes.size());
  EXPECT_TRUE(withoutChangeCounters(after) == withoutChangeCounters(bytes)) << "the save's content changed";
  EXPECT_TRUE(log.errors().empty());
}

}  // namespace
