// Writes that cannot reach the file (another program holding the write lock,
// a full disk, the file deleted underneath): the game reads its latest values
// from memory, the failure is warned once, the changes are retried and land
// once the file can be written again.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/sqlite/SqlitePrefStore.h"
#include "tests/engine/prefs/PrefTestFiles.h"

using namespace eng;
using preftest::RawDb;
using preftest::TempDir;
using Rows = std::vector<std::vector<std::string>>;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> infos(const LogCapture& log) {
  std::vector<std::string> out;
  for (const LogLine& l : log.lines())
    if (l.level == LogLevel::Info) out.push_back(l.text);
  return out;
}

// Flushes as the host does once a frame until nothing is pending; the number
// of frames it took, or -1 when it never got there.
int framesUntilSaved(PrefStore& store, int limit) {
  for (int frame = 1; frame <= limit; ++frame) {
    store.flushPending();
    if (store.unsavedReason().empty()) return frame;
  }
  return -1;
}

struct WriteFailureTest : ::testing::Test {
  TempDir dir;
  std::string path = dir.file("prefs.sqlite");
  LogCapture log;
};

// The wallet re-reads gold after every shot and kill: the value it reads must
// be the one just set, even when the file cannot take it.
TEST_F(WriteFailureTest, WhileAnotherProgramHoldsTheWriteLockReadsSeeEverySetAndTheyLandLater) {
  auto store = openPrefStore(path);
  store->setInt("gold", 200);
  RawDb other(path);
  ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
  int gold = 200;
  for (int shot = 0; shot < 20; ++shot) {
    store->setInt("gold", gold - 1);  // a shot costs one
    gold = store->getInt("gold", 0);
    store->flushPending();
  }
  EXPECT_EQ(gold, 180);
  store->setString("name", "Nemo");
  store->deleteKey("never-there");
  EXPECT_EQ(store->getString("name", ""), "Nemo");
  EXPECT_EQ(store->unsavedReason(), "database is locked");
  EXPECT_EQ(log.errors(), (std::vector<std::string>{"Preference file " + path +
                                                    ": could not save changes (database is locked); keeping them in "
                                                    "memory and retrying"}))
      << "warned once, not at every set";
  // Many frames of failing retries: the wait between them stays bounded.
  for (int frame = 0; frame < 200; ++frame) store->flushPending();
  EXPECT_EQ(other.rows("SELECT value FROM prefs WHERE key = 'gold'"), (Rows{{"200"}}));
  ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);

  const int frames = framesUntilSaved(*store, 100);
  EXPECT_GE(frames, 1);
  EXPECT_LE(frames, 33) << "retried at least every 32 frames";
  EXPECT_EQ(infos(log).back(), "Preference file " + path + ": changes are being saved again");
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(other.rows("SELECT key, value FROM prefs ORDER BY key"), (Rows{{"gold", "180"}, {"name", "Nemo"}}));
  // And writes go straight through again.
  store->setInt("gold", 179);
  EXPECT_EQ(other.rows("SELECT value FROM prefs WHERE key = 'gold'"), (Rows{{"179"}}));
}

TEST_F(WriteFailureTest, ChangesStillPendingWhenTheStoreClosesAreTriedOnceMoreThenReported) {
  auto store = openPrefStore(path);
  store->setInt("gold", 1);
  {
    RawDb other(path);
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    store->setInt("gold", 2);
    store->setInt("level", 3);
    store.reset();
  }
  EXPECT_EQ(log.errors().back(), "Preference file " + path + ": 2 changes could not be saved (database is locked) and are lost");
  log.clear();
  // Released before closing: the last attempt saves them.
  store = openPrefStore(path);
  {
    RawDb other(path);
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    store->setInt("gold", 4);
    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
  }
  store.reset();
  EXPECT_EQ(log.errors().size(), 1u) << "only the warning when it failed";
  EXPECT_EQ(openPrefStore(path)->getInt("gold", 0), 4);
}

TEST_F(WriteFailureTest, ASaveDeletedWhileTheGameRunsIsWarnedOnceAndPlayGoesOn) {
  auto store = openPrefStore(path);
  store->setInt("gold", 200);
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
  for (int shot = 1; shot <= 10; ++shot) {
    store->setInt("gold", 200 - shot);
    store->flushPending();
  }
  store->save();
  EXPECT_EQ(store->getInt("gold", 0), 190);
  EXPECT_EQ(log.errors(), (std::vector<std::string>{"Preference file " + path +
                                                    " was deleted or replaced while the game ran; changes made from "
                                                    "now on are lost when the game closes"}));
  store.reset();
  log.clear();
  // The next start begins a fresh save there, without complaint.
  auto next = openPrefStore(path);
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  EXPECT_FALSE(next->hasKey("gold"));
}

// Without a save, a later commit notices too: the check is spaced out, not dropped.
TEST_F(WriteFailureTest, ASaveDeletedWhileTheGameRunsIsNoticedByALaterCommit) {
  auto store = openPrefStore(path);
  store->setInt("gold", 200);
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  store->setInt("gold", 199);
  EXPECT_EQ(log.errors(), (std::vector<std::string>{"Preference file " + path +
                                                    " was deleted or replaced while the game ran; changes made from "
                                                    "now on are lost when the game closes"}));
}

// A small file system of its own that can be filled up: a tmpfs, which only
// root may mount.
class TinyDisk final {
public:
  explicit TinyDisk(const std::string& where) : m_dir(where) {
    if (geteuid() != 0) {
      m_why = "mounting a small file system needs root";
      return;
    }
    if (::mount("tmpfs", m_dir.c_str(), "tmpfs", 0, "size=1m") != 0) {
      m_why = std::string("cannot mount a tmpfs here (") + std::strerror(errno) + ")";
      return;
    }
    m_mounted = true;
  }
  ~TinyDisk() {
    if (m_mounted) ::umount2(m_dir.c_str(), MNT_DETACH);
  }
  TinyDisk(const TinyDisk&) = delete;
  TinyDisk& operator=(const TinyDisk&) = delete;

  bool mounted() const { return m_mounted; }
  const std::string& why() const { return m_why; }
  std::string file(const std::string& name) const { return m_dir + "/" + name; }
  /// Fills every free block with one file.
  void fill() {
    FILE* f = std::fopen(file("filler").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::string block(4096, 'f');
    std::setvbuf(f, nullptr, _IONBF, 0);
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
    }
    std::fclose(f);
    // Whatever part of a block is left.
    f = std::fopen(file("filler2").c_str(), "wb");
    std::setvbuf(f, nullptr, _IONBF, 0);
    while (std::fwrite("f", 1, 1, f) == 1) {
    }
    std::fclose(f);
  }
  void free() {
    std::remove(file("filler").c_str());
    std::remove(file("filler2").c_str());
  }

private:
  std::string m_dir;
  std::string m_why;
  bool m_mounted = false;
};

TEST_F(WriteFailureTest, AFullDiskKeepsTheChangesInMemoryUntilThereIsRoomAgain) {
  TinyDisk disk(dir.path());
  if (!disk.mounted()) GTEST_SKIP() << disk.why();
  const std::string p = disk.file("prefs.sqlite");
  auto store = openPrefStore(p);
  store->setInt("gold", 200);
  disk.fill();
  for (int i = 0; i < 30; ++i) store->setString("k" + std::to_string(i), std::string(3000, 'a' + i % 26));
  store->setInt("gold", 150);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(store->getString("k" + std::to_string(i), ""), std::string(3000, 'a' + i % 26));
  EXPECT_EQ(store->getInt("gold", 0), 150);
  EXPECT_EQ(store->unsavedReason(), "database or disk is full");
  EXPECT_EQ(log.errors(), (std::vector<std::string>{"Preference file " + p +
                                                    ": could not save changes (database or disk is full); keeping "
                                                    "them in memory and retrying"}));
  disk.free();
  EXPECT_GT(framesUntilSaved(*store, 40), 0);
  store.reset();
  log.clear();
  auto again = openPrefStore(p);
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  EXPECT_EQ(again->getInt("gold", 0), 150);
  EXPECT_EQ(again->entries().size(), 31u);
}

TEST_F(WriteFailureTest, AGoodSaveOnADiskThatIsFullAtStartIsPlayedFromAndKeptAsItWas) {
  TinyDisk disk(dir.path());
  if (!disk.mounted()) GTEST_SKIP() << disk.why();
  const std::string p = disk.file("prefs.sqlite");
  {
    auto store = openPrefStore(p);
    store->setInt("gold", 345);
  }
  disk.fill();
  const std::string before = preftest::readBytes(p);
  auto store = openPrefStore(p);
  // Reading the file needs room for its shared index, so it is read as it
  // stands and played from read-only.
  const std::string why = "disk I/O error: No space left on device";
  EXPECT_EQ(log.errors(), (std::vector<std::string>{"Preference file " + p + " cannot be written (" + why +
                                                    "); playing on from it read-only, changes are kept in memory "
                                                    "only"}));
  EXPECT_EQ(store->getInt("gold", 0), 345);
  store->setInt("gold", 344);
  EXPECT_EQ(store->getInt("gold", 0), 344);
  disk.free();
  EXPECT_EQ(framesUntilSaved(*store, 40), -1) << "a read-only store never writes";
  EXPECT_EQ(store->unsavedReason(), why);
  store.reset();
  EXPECT_EQ(preftest::readBytes(p), before);
  EXPECT_FALSE(fs::exists(p + ".corrupt-1"));
  EXPECT_EQ(openPrefStore(p)->getInt("gold", 0), 345);
}

}  // namespace
