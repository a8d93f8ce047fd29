// Batches on the file store (one transaction for everything in the outermost
// batch) and the commit log the kill harness reads (one record per commit,
// written only once the commit is done).
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/sqlite/SqlitePrefStore.h"
#include "tests/engine/prefs/PrefTestFiles.h"

using namespace eng;
using preftest::RawDb;
using preftest::TempDir;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// With the "note" string and the begin and commit lines, a batch of 40 keys makes a log record of
// 43 lines.
constexpr int kBatchKeys = 40;

std::string batchKey(int i) { return "k" + std::to_string(i); }

// Sets REEF_COMMIT_LOG for its life.
class CommitLogVariable final {
public:
  // The final 1 replaces a value that is already set. The destructor removes the variable and does
  // not restore an earlier value.
  explicit CommitLogVariable(const std::string& path) { setenv("REEF_COMMIT_LOG", path.c_str(), 1); }
  ~CommitLogVariable() { unsetenv("REEF_COMMIT_LOG"); }
  // A copy's destructor would unset the variable while the original still needs it.
  CommitLogVariable(const CommitLogVariable&) = delete;
  CommitLogVariable& operator=(const CommitLogVariable&) = delete;
};

// A closing newline adds no empty entry: "a\nb\n" gives a and b. Without one, end is npos and
// substr cuts the oversized length at the end of the text, so a record cut short still appears as
// a line.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    out.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

struct BatchTest : ::testing::Test {
  TempDir dir;
  std::string path = dir.file("prefs.sqlite");
  LogCapture log;
};

// A child plays batch after batch (each sets every key to the batch's number)
// and is killed at a random moment; the file must hold one whole batch.
TEST_F(BatchTest, ABatchKilledAtAnyMomentIsInTheFileWholeOrNotAtAll) {
  const std::string commitLog = dir.file("commits.log");
  std::srand(static_cast<unsigned>(::getpid()));
  int roundsWithProgress = 0;
  for (int round = 0; round < 24; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    preftest::fs::remove(path);
    preftest::fs::remove(path + "-wal");
    preftest::fs::remove(path + "-shm");
    preftest::fs::remove(commitLog);
    // The child says when its first batch is in, so that a loaded machine
    // (a slow start) cannot turn every kill into one before any commit.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(ready[0]);
      Log::setQuiet(true);
      setenv("REEF_COMMIT_LOG", commitLog.c_str(), 1);
      auto store = openPrefStore(path);
      for (int n = 1;; ++n) {
        {
          PrefBatch batch(*store);
          for (int i = 0; i < kBatchKeys; ++i) store->setInt(batchKey(i), n);
          store->setString("note", std::string(static_cast<std::size_t>(100 + n % 400), 'n'));
        }
        if (n == 1) {
          const char one = 1;
          (void)!write(ready[1], &one, 1);
          close(ready[1]);
        }
      }
    }
    close(ready[1]);
    char got = 0;
    (void)!read(ready[0], &got, 1);
    close(ready[0]);
    const long delayUs = std::rand() % 40000;
    timespec ts{0, delayUs * 1000};
    nanosleep(&ts, nullptr);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    std::set<std::string> values;
    {
      RawDb raw(path);
      const Rows exists = raw.rows("SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'");
      if (exists.at(0).at(0) == "0") continue;  // killed before the first commit
      for (const auto& row : raw.rows("SELECT value FROM prefs WHERE key LIKE 'k%'")) values.insert(row.at(0));
      const std::size_t rows = raw.rows("SELECT key FROM prefs WHERE key LIKE 'k%'").size();
      EXPECT_TRUE(rows == 0 || rows == static_cast<std::size_t>(kBatchKeys)) << rows << " keys";
    }
    ASSERT_LE(values.size(), 1u) << "keys from different batches: " << *values.begin() << " .. " << *values.rbegin();
    if (values.empty()) continue;
    ++roundsWithProgress;

    // Every record in the log is whole but the last, which the kill may have
    // cut short (a record written across a page boundary can be stopped part
    // way by SIGKILL) and then counts as not logged; the last whole one names
    // the file's batch or the one before it (a kill can land between a commit
    // and its record).
    const std::vector<std::string> lines = splitLines(preftest::readBytes(commitLog));
    int lastLogged = 0;
    std::size_t i = 0;
    while (i < lines.size()) {
      ASSERT_EQ(lines[i], std::string("begin").substr(0, lines[i].size())) << "line " << i;
      if (i + kBatchKeys + 3 > lines.size()) break;  // the record the kill cut short
      ASSERT_EQ(lines[i], "begin") << "line " << i;
      const std::string first = lines[i + 1];
      ASSERT_EQ(first.substr(0, 11), "set\tk0\tint\t") << first;
      lastLogged = std::stoi(first.substr(11));
      const std::string& closing = lines[i + kBatchKeys + 2];
      if (i + kBatchKeys + 3 == lines.size() && closing != "commit") {
        // Cut in its last line: only a prefix of "commit" may be there.
        ASSERT_EQ(closing, std::string("commit").substr(0, closing.size())) << "line " << i + kBatchKeys + 2;
        break;
      }
      ASSERT_EQ(closing, "commit") << "line " << i + kBatchKeys + 2;
      i += kBatchKeys + 3;
    }
    const int inFile = std::stoi(*values.begin());
    EXPECT_TRUE(inFile == lastLogged || inFile == lastLogged + 1) << "file " << inFile << ", log " << lastLogged;
  }
  EXPECT_GT(roundsWithProgress, 10) << "the child should have committed batches in most rounds";
}

TEST_F(BatchTest, NestedBatchesCommitOnceAtTheOutermostEnd) {
  auto store = openPrefStore(path);
  store->setInt("gold", 200);
  // A second connection sees only what has been committed, which tells the file's state apart from
  // the store's own view.
  RawDb other(path);
  auto fileGold = [&other] { return other.rows("SELECT value FROM prefs WHERE key = 'gold'"); };
  {
    PrefBatch outer(*store);
    store->setInt("gold", 150);
    {
      PrefBatch inner(*store);
      store->setInt("level", 2);
      // Deleting and then setting the same key in one batch checks that the changes apply in
      // order: the later 120 has to win.
      store->deleteKey("gold");
      store->setInt("gold", 120);
    }
    EXPECT_EQ(fileGold(), (Rows{{"200"}})) << "the inner end joins the outer batch";
    EXPECT_EQ(store->getInt("gold", 0), 120) << "reads inside a batch see its own values";
    EXPECT_EQ(store->getInt("level", 0), 2);
    store->setString("name", "Dory");
  }
  EXPECT_EQ(other.rows("SELECT key, value FROM prefs ORDER BY key"),
            (Rows{{"gold", "120"}, {"level", "2"}, {"name", "Dory"}}));
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(BatchTest, ABatchThatCannotBeCommittedLandsWholeOnTheRetry) {
  const std::string commitLog = dir.file("commits.log");
  CommitLogVariable variable(commitLog);
  auto store = openPrefStore(path);
  store->setInt("gold", 200);
  RawDb other(path);
  // The exclusive lock held by this connection keeps the store from committing when the batch
  // below ends.
  ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
  {
    PrefBatch batch(*store);
    store->setInt("gold", 190);
    store->setInt("level", 3);
  }
  // The store answers with the new value although the file does not have it yet.
  EXPECT_EQ(store->getInt("level", 0), 3);
  EXPECT_EQ(preftest::readBytes(commitLog), "set\tgold\tint\t200\n") << "nothing is logged before it commits";
  ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
  // Stops as soon as nothing is unsaved. The limit of 40 turns a store that never recovers into a
  // failed check instead of an endless loop.
  for (int frame = 0; frame < 40 && !store->unsavedReason().empty(); ++frame) store->flushPending();
  EXPECT_TRUE(store->unsavedReason().empty());
  EXPECT_EQ(other.rows("SELECT key, value FROM prefs ORDER BY key"), (Rows{{"gold", "190"}, {"level", "3"}}));
  EXPECT_EQ(preftest::readBytes(commitLog),
            "set\tgold\tint\t200\nbegin\nset\tgold\tint\t190\nset\tlevel\tint\t3\ncommit\n");
}

TEST_F(BatchTest, TheCommitLogHasOneRecordPerCommit) {
  // An empty record means that the change must log nothing, as for deleting a missing key or
  // ending an empty batch. A batch with a single change still gets its begin and commit lines.
  struct Case {
    const char* name;
    std::function<void(PrefStore&)> change;
    std::string record;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"int", [](PrefStore& s) { s.setInt("gold", -200); }, "set\tgold\tint\t-200\n"},
      {"float, shortest text", [](PrefStore& s) { s.setFloat("volume", 0.1f); }, "set\tvolume\tfloat\t0.1\n"},
      {"float, large", [](PrefStore& s) { s.setFloat("big", 3.4028235e38f); }, "set\tbig\tfloat\t3.4028235e+38\n"},
      {"float, infinite", [inf](PrefStore& s) { s.setFloat("far", -inf); }, "set\tfar\tfloat\t-inf\n"},
      {"string, escaped", [](PrefStore& s) { s.setString("name", "a\tb\nc\\d"); },
       "set\tname\tstring\ta\\tb\\nc\\\\d\n"},
      {"string, empty", [](PrefStore& s) { s.setString("empty", ""); }, "set\tempty\tstring\t\n"},
      {"delete", [](PrefStore& s) { s.deleteKey("old"); }, "del\told\n"},
      {"delete a missing key", [](PrefStore& s) { s.deleteKey("never-there"); }, ""},
      {"delete all", [](PrefStore& s) { s.deleteAll(); }, "delall\n"},
      {"batch",
       [](PrefStore& s) {
         // The batch ends when the lambda returns, so it is committed before the log is read.
         PrefBatch b(s);
         s.setInt("gold", 1);
         s.deleteKey("old");
       },
       "begin\nset\tgold\tint\t1\ndel\told\ncommit\n"},
      {"batch of one", [](PrefStore& s) {
         PrefBatch b(s);
         s.setInt("gold", 2);
       },
       "begin\nset\tgold\tint\t2\ncommit\n"},
      {"empty batch", [](PrefStore& s) { PrefBatch b(s); }, ""},
      {"delete all in a batch",
       [](PrefStore& s) {
         PrefBatch b(s);
         s.deleteAll();
         s.setInt("gold", 3);
       },
       "begin\ndelall\nset\tgold\tint\t3\ncommit\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir caseDir;
    const std::string commitLog = caseDir.file("commits.log");
    auto store = openPrefStore(caseDir.file("prefs.sqlite"));
    // Written before the variable is set, so the key exists for the delete cases without a record
    // of its own in the log.
    store->setInt("old", 1);
    CommitLogVariable variable(commitLog);
    // The first store must be closed before the file is opened again: a second store on a held
    // file is read-only and would log nothing.
    store.reset();
    store = openPrefStore(caseDir.file("prefs.sqlite"));
    c.change(*store);
    EXPECT_EQ(preftest::readBytes(commitLog), c.record);
  }
}

TEST_F(BatchTest, AReadOnlyStoreLogsNoCommits) {
  const std::string commitLog = dir.file("commits.log");
  CommitLogVariable variable(commitLog);
  auto first = openPrefStore(path);
  auto second = openPrefStore(path);  // the file is held: read-only
  // Setting, flushing, saving and closing are each tried, since any of them might otherwise write
  // a record.
  second->setInt("gold", 5);
  second->flushPending();
  second->save();
  second.reset();
  EXPECT_EQ(preftest::readBytes(commitLog), "");
  // The first store still holds the file, so its change is logged, which shows that the log was
  // active all along.
  first->setInt("gold", 6);
  EXPECT_EQ(preftest::readBytes(commitLog), "set\tgold\tint\t6\n");
}

}  // namespace
