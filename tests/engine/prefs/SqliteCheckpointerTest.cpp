// Checkpoints off the frame thread: the log is folded into the store file by
// the checkpointer's own connection, only when the log has grown past the
// threshold, and the store written across many checkpoints keeps every value.
#include <gtest/gtest.h>

#include <chrono>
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

}  // namespace
