// Opening a store file that cannot be used as it is: a bad file is moved
// aside, reported by name, and the game goes on with an empty store; a good
// file that cannot be written is played from read-only and never touched; a
// path that is no file at all is refused.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/sqlite/SqlitePrefStore.h"
#include "tests/engine/prefs/PrefTestFiles.h"

using namespace eng;
using preftest::RawDb;
using preftest::TempDir;
namespace fs = std::filesystem;

namespace {

// Opens preference files that are damaged, foreign, locked, unreadable, unwritable or not files at
// all, then checks three things: the reported line, the bytes left on disk and the store that
// comes back. A table of bad-file makers drives the main test, and later tests set up their own
// situation on the shared fixture. Cases that depend on file permissions run their body in a child
// process and compare the text lines it sends back. Where a test compares bytes, it reads them
// before the store is opened, and a LogCapture must exist before the opening whose messages it
// checks.
constexpr const char* kSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
    "('int','float','string')), value NOT NULL)";

// When s is shorter than prefix, compare works on what there is and reports a difference, so no
// size check is needed here.
bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }
bool endsWith(const std::string& s, const std::string& suffix) {
  // The size test must come first: with a suffix longer than s the unsigned subtraction would wrap
  // round and compare would throw.
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// An xorshift generator with a fixed start value, so every run gives the same bytes and a failure
// can be repeated. The start value must not be zero, because shifting and xoring zero gives zero
// for ever.
std::string pseudoRandomBytes(std::size_t n) {
  std::string out(n, '\0');
  std::uint32_t x = 2463534242u;
  for (char& c : out) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // Each round of the generator gives one byte, the low eight bits of its 32-bit state.
    c = static_cast<char>(x & 0xff);
  }
  return out;
}

// A good store file with enough rows to span many pages.
void writeBigStore(const std::string& path) {
  RawDb raw(path);
  // All rows go into one transaction, so there is one commit instead of 2000.
  std::string sql = std::string(kSchema) + ";BEGIN;";
  // Keys run from key0 to key1999. The values alone take 2000 × 40 = 80,000 bytes, close to twenty
  // pages of 4096, which leaves room for the damage done further down. Other tests count on key1,
  // key1999 and the total of 2000.
  for (int i = 0; i < 2000; ++i)
    sql += "INSERT INTO prefs VALUES ('key" + std::to_string(i) + "', 'string', '" + std::string(40, 'v') + "');";
  sql += "COMMIT;";
  // A failed ASSERT returns from this helper only, and the calling test goes on. It also needs a
  // function that returns void.
  ASSERT_EQ(raw.exec(sql), SQLITE_OK);
}

void overwrite(const std::string& path, std::size_t offset, const std::string& bytes) {
  std::string content = preftest::readBytes(path);
  // Keeps the patch inside the file. Past the end, replace would cut fewer bytes than it puts in
  // and the file would grow, so the damage would no longer be a pure overwrite.
  ASSERT_LE(offset + bytes.size(), content.size());
  content.replace(offset, bytes.size(), bytes);
  preftest::writeBytes(path, content);
}

// One way to spoil a file. The make function gets a path in an empty folder and must have closed
// its own database connection by the time it returns, since the test then reads the raw bytes.
struct BadFile {
  const char* name;
  std::function<void(const std::string&)> make;
  const char* reason;  // what the error line gives as the cause
};

// The cases go from files that are no database, through databases whose prefs object has the wrong
// shape, to the right table with damaged pages. A new case needs just a maker and a piece of the
// expected message.
const BadFile kBadFiles[] = {
    {"text", [](const std::string& p) { preftest::writeBytes(p, std::string(300, 'x') + "\nnot a database\n"); },
     "file is not a database"},
    {"random bytes", [](const std::string& p) { preftest::writeBytes(p, pseudoRandomBytes(8192)); },
     "file is not a database"},
    {"header then garbage",
     [](const std::string& p) { preftest::writeBytes(p, std::string("SQLite format 3\0", 16) + pseudoRandomBytes(8176)); },
     "file is not a database"},
    {"key-value table",
     [](const std::string& p) {
       // Here key lacks NOT NULL and there is no kind column. A column declared without a type
       // shows up in the message by its bare name, as value does.
       RawDb raw(p);
       ASSERT_EQ(raw.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES ('gold', 9);"),
                 SQLITE_OK);
     },
     "unexpected prefs table (key TEXT PRIMARY KEY, value)"},
    {"extra column",
     [](const std::string& p) {
       // The message lists each column as name, type, NOT NULL, PRIMARY KEY, in that order. That
       // is why "PRIMARY KEY NOT NULL" in this statement is expected back as "NOT NULL PRIMARY
       // KEY".
       RawDb raw(p);
       ASSERT_EQ(raw.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL, "
                          "note TEXT)"),
                 SQLITE_OK);
     },
     "unexpected prefs table (key TEXT NOT NULL PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL, note TEXT)"},
    {"value typed as text",
     [](const std::string& p) {
       // A value column declared TEXT makes SQLite turn stored numbers into text, so an int 42
       // would come back as '42'. The declared type of value therefore has to be checked along
       // with the column names.
       RawDb raw(p);
       ASSERT_EQ(raw.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value TEXT NOT NULL)"),
                 SQLITE_OK);
     },
     "unexpected prefs table (key TEXT NOT NULL PRIMARY KEY, kind TEXT NOT NULL, value TEXT NOT NULL)"},
    {"view named prefs",
     [](const std::string& p) {
       // The view offers the three right column names, so a check of names alone would accept it,
       // yet SQLite cannot insert into a plain view.
       RawDb raw(p);
       ASSERT_EQ(raw.exec("CREATE TABLE t (k, v); CREATE VIEW prefs AS SELECT k AS key, 'int' AS kind, v AS value FROM t"),
                 SQLITE_OK);
     },
     "prefs is a view, not a table"},
    {"someone else's database",
     [](const std::string& p) {
       // This is a sound database that belongs to something else. It must not be taken for a new,
       // empty file just because prefs is absent.
       RawDb raw(p);
       ASSERT_EQ(raw.exec("CREATE TABLE scores (name TEXT, points INTEGER)"), SQLITE_OK);
     },
     "it holds other tables but no prefs table"},
    {"damaged pages",
     [](const std::string& p) {
       writeBigStore(p);
       // Overwrites 16,384 bytes from offset 12,288, which is the fourth to seventh block of 4096.
       // The file header in the first block stays whole, so the file still passes as a database
       // and the damage shows only when those pages are read.
       overwrite(p, 4096 * 3, std::string(4096 * 4, '\xAB'));
     },
     "malformed"},
    {"damaged key index",
     [](const std::string& p) {
       // The rows themselves read fine; only lookups by key would fail later.
       writeBigStore(p);
       std::size_t root = 0, pageSize = 0;
       {
         // The inner block closes this connection before the file is changed behind SQLite's back.
         RawDb raw(p);
         // The TEXT primary key makes SQLite build an index of its own, the one index in this
         // file, so the first row is the right one.
         root = std::stoul(raw.rows("SELECT rootpage FROM sqlite_schema WHERE type = 'index'").at(0).at(0));
         pageSize = std::stoul(raw.rows("PRAGMA page_size").at(0).at(0));
       }
       // SQLite counts pages from 1, so a root page of 3 with 4096-byte pages starts at 2 × 4096 =
       // 8192. The first 100 bytes stay, which keeps the page's own header intact, and the rest of
       // that one page is filled.
       overwrite(p, (root - 1) * pageSize + 100, std::string(pageSize - 100, '\x5A'));
     },
     "damaged"},
    {"cut short",
     [](const std::string& p) {
       writeBigStore(p);
       // The header at the front survives and still gives the full page count, while half of the
       // pages are gone.
       fs::resize_file(p, fs::file_size(p) / 2);
     },
     "malformed"},
};

class PrefFileRecoveryTest : public ::testing::Test {
protected:
  TempDir dir;
  // Built from dir, so it has to be declared after it. Each test gets a new fixture object and
  // with it a new folder.
  std::string path = dir.file("prefs.sqlite");
};

TEST_F(PrefFileRecoveryTest, AnUnusableFileIsMovedAsideAndAFreshStoreStarts) {
  for (const BadFile& bad : kBadFiles) {
    SCOPED_TRACE(bad.name);
    // A folder of its own for each case keeps the name ending in .corrupt-1 free, so the expected
    // text is the same for every entry.
    TempDir caseDir;
    const std::string p = caseDir.file("prefs.sqlite");
    bad.make(p);
    const std::string original = preftest::readBytes(p);

    LogCapture log;
    std::unique_ptr<PrefStore> store = openPrefStore(p);
    // Found while opening, before the store is used at all.
    ASSERT_EQ(log.errors().size(), 1u);
    const std::string line = log.errors().front();
    // The line is checked from both ends, and the cause in the brackets is looked for separately.
    // Entries such as "malformed" hold just a part of the full message.
    EXPECT_TRUE(startsWith(line, "Preference file " + p + " could not be read (")) << line;
    EXPECT_TRUE(endsWith(line, "); moved aside to " + p + ".corrupt-1; starting with an empty store")) << line;
    EXPECT_NE(line.find(bad.reason), std::string::npos) << line;

    EXPECT_EQ(preftest::readBytes(p + ".corrupt-1"), original) << "the old file is kept as it was";

    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->entries().empty());
    // The key-value case stored gold and the big stores hold key1, so a row carried over from the
    // old file would be noticed here.
    EXPECT_FALSE(store->hasKey("gold"));
    EXPECT_FALSE(store->hasKey("key1"));
    store->setInt("gold", 200);
    // Closes the store, so that the next opening has to get the value from the file.
    store.reset();

    // The fresh file is a proper store: it reopens cleanly with the value.
    log.clear();
    store = openPrefStore(p);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    EXPECT_EQ(store->getInt("gold", 0), 200);
    store.reset();
    RawDb raw(p);
    // SQLite keeps the column list as it was written, so this compares the store's own statement
    // with kSchema letter by letter. A change to the store's schema, even in its spacing, has to
    // be made in kSchema too.
    EXPECT_EQ(raw.rows("SELECT sql FROM sqlite_schema WHERE type = 'table'"), (std::vector<std::vector<std::string>>{{kSchema}}));
  }
}

TEST_F(PrefFileRecoveryTest, AHealthyFileIsNeitherReportedNorMoved) {
  // The file comes from a plain SQLite connection and not from the store, so it is judged purely
  // by its contents.
  writeBigStore(path);
  LogCapture log;
  auto store = openPrefStore(path);
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  EXPECT_EQ(store->entries().size(), 2000u);
  EXPECT_EQ(store->getString("key1999", ""), std::string(40, 'v'));
  EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
}

// A path that names no file at all is the player's mistake, not a damaged
// save: it is refused with a line naming it, and nothing is moved or made.
TEST_F(PrefFileRecoveryTest, APathThatIsNotARegularFileIsRefusedAndLeftAlone) {
  // The says text is what must follow the path in the message, up to its very end.
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* says;
  };
  const Case cases[] = {
      {"folder",
       [](const std::string& p) {
         fs::create_directory(p);
         preftest::writeBytes(p + "/inside", "kept");
       },
       " is a folder, not a save file"},
      {"named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
       " is not a regular file, not a save file"},
      {"link to a folder",
       [this](const std::string& p) {
         // Runs once for each mode, though the target sits in the fixture's folder. From the
         // second time on create_directory finds the folder there and returns false without
         // throwing.
         fs::create_directory(dir.file("elsewhere"));
         fs::create_directory_symlink(dir.file("elsewhere"), p);
       },
       " is a folder, not a save file"},
  };
  for (const Case& c : cases) {
    // The refusal must not depend on the mode: each kind of path is tried with all three, in a new
    // folder each time.
    for (PrefOpenMode mode : {PrefOpenMode::Play, PrefOpenMode::Read, PrefOpenMode::Edit}) {
      SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(static_cast<int>(mode)));
      TempDir caseDir;
      const std::string p = caseDir.file("prefs.sqlite");
      c.make(p);
      // symlink_status looks at the link itself and does not follow it, so a link replaced by a
      // real folder would count as a change.
      const auto before = fs::symlink_status(p).type();
      LogCapture log;
      // The checked opener hands its message back in error and logs nothing, while openPrefStore,
      // used further down, writes the message to the log itself.
      PrefStoreOpening opened = openPrefStoreChecked(p, mode);
      EXPECT_EQ(opened.store, nullptr);
      EXPECT_EQ(opened.error, "Preference file " + p + c.says);
      EXPECT_TRUE(log.lines().empty()) << "the caller reports it";
      EXPECT_EQ(fs::symlink_status(p).type(), before);
      EXPECT_FALSE(fs::exists(p + ".corrupt-1"));
    }
  }
  // The plain opener reports the same line and goes on in memory.
  const std::string p = dir.file("folder.sqlite");
  fs::create_directory(p);
  LogCapture log;
  auto store = openPrefStore(p);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(log.errors(), (std::vector<std::string>{"Preference file " + p +
                                                    " is a folder, not a save file; starting with an empty store "
                                                    "in memory"}));
  // The store in memory has to take and return values like any other, although nothing backs it on
  // disk.
  store->setInt("gold", 7);
  EXPECT_EQ(store->getInt("gold", 0), 7);
  EXPECT_TRUE(fs::is_directory(p));
}

TEST_F(PrefFileRecoveryTest, NamesAlreadyTakenAreSkipped) {
  preftest::writeBytes(path + ".corrupt-1", "an older bad file");
  // Number 2 is taken only by a log file. It must still be skipped, or the moved file would end up
  // beside a log that belongs to another database. With 1 and 2 both out, the next free number is
  // 3.
  preftest::writeBytes(path + ".corrupt-2-wal", "the log of another one");
  preftest::writeBytes(path, "garbage");
  LogCapture log;
  auto store = openPrefStore(path);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_TRUE(endsWith(log.errors().front(), "moved aside to " + path + ".corrupt-3; starting with an empty store"))
      << log.errors().front();
  EXPECT_EQ(preftest::readBytes(path + ".corrupt-1"), "an older bad file");
  EXPECT_EQ(preftest::readBytes(path + ".corrupt-3"), "garbage");
}

TEST_F(PrefFileRecoveryTest, TheLogBesideADamagedFileMovesWithIt) {
  // A store killed before it closed leaves its last rows in the log beside the file.
  const preftest::ChildOutcome child = preftest::runChild([this](int) {
    Log::setQuiet(true);
    auto store = openPrefStore(path);
    store->setInt("gold", 1);
    store->save();  // the table now lives in the main file, later rows only in the log
    store->setInt("gold", 99);
    // SIGKILL cannot be caught, so no destructor runs. An orderly close of the last connection
    // would copy the log into the main file and delete it, leaving nothing to test.
    kill(getpid(), SIGKILL);
  });
  ASSERT_TRUE(child.killed);
  ASSERT_GT(fs::file_size(path + "-wal"), 0u);
  // The header of an SQLite file is exactly its first 100 bytes. The log beside it is not touched.
  overwrite(path, 0, pseudoRandomBytes(100));  // the header is gone
  const std::string logBefore = preftest::readBytes(path + "-wal");

  LogCapture log;
  auto store = openPrefStore(path);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors().front().find("file is not a database"), std::string::npos) << log.errors().front();
  // Kept together, so the pair can still be looked at (or repaired) as one database.
  const std::string logAfter = preftest::readBytes(path + ".corrupt-1-wal");
  // Compared as a plain bool, so that a failure prints two sizes and not pages of binary data.
  EXPECT_TRUE(logAfter == logBefore) << "log of " << logBefore.size() << " bytes became " << logAfter.size();
  EXPECT_TRUE(fs::exists(path + ".corrupt-1-shm"));
  EXPECT_FALSE(store->hasKey("gold")) << "the old log must not leak into the fresh file";
  store->setString("name", "fresh");
  store.reset();
  store = openPrefStore(path);
  // Exactly one entry: a row replayed from the old log would make it two.
  EXPECT_EQ(store->entries().size(), 1u);
  EXPECT_EQ(store->getString("name", ""), "fresh");
}

TEST_F(PrefFileRecoveryTest, AFileLockedByAnotherProgramIsLeftAlone) {
  {
    RawDb raw(path);
    ASSERT_EQ(raw.exec(std::string(kSchema) + "; INSERT INTO prefs VALUES ('gold', 'int', 42);"), SQLITE_OK);
  }
  const std::string before = preftest::readBytes(path);
  {
    RawDb other(path);
    // EXCLUSIVE takes the lock at once and not at the first write, so the file is already locked
    // when the store tries to open it.
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    LogCapture log;
    auto store = openPrefStore(path);
    // A lock says nothing about the contents, so the file must be neither moved nor called
    // damaged.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors().front(), "Preference file " + path +
                                        " is in use by another program (database is locked); starting with an "
                                        "empty store in memory");
    store->setInt("gold", 1);  // goes to memory only
    EXPECT_EQ(store->getInt("gold", 0), 1);
    // Nothing was written in this transaction, so ending it just frees the lock and the bytes can
    // still be compared with the earlier copy.
    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
  }
  EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
  EXPECT_EQ(preftest::readBytes(path), before);
  LogCapture log;
  auto store = openPrefStore(path);
  EXPECT_TRUE(log.errors().empty());
  // The value is 42 and not 1: what was set while the file was locked did not reach it.
  EXPECT_EQ(store->getInt("gold", 0), 42);
}

TEST_F(PrefFileRecoveryTest, AFolderThatCannotBeMadeGivesAMemoryStore) {
  // A regular file stands where the folder has to go, so making the folder fails for every user,
  // root included. This case therefore needs no child process.
  preftest::writeBytes(dir.file("blocker"), "a file where the folder should be");
  const std::string p = dir.file("blocker/prefs.sqlite");
  LogCapture log;
  auto store = openPrefStore(p);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_TRUE(startsWith(log.errors().front(), "Preference folder " + dir.file("blocker") + " could not be created ("))
      << log.errors().front();
  EXPECT_TRUE(endsWith(log.errors().front(), "); starting with an empty store in memory")) << log.errors().front();
  store->setInt("gold", 3);
  EXPECT_EQ(store->getInt("gold", 0), 3);
  EXPECT_EQ(preftest::readBytes(dir.file("blocker")), "a file where the folder should be");
}

// The permission cases run in a child process without root rights (root may
// read and move anything); the child reports what it saw, line by line.
struct PermissionReport {
  // Set when the child could not give up root. The caller must then skip, since lines holds the
  // SKIP mark and no results.
  bool skipped = false;
  std::vector<std::string> lines;
};

// A failed expectation inside the child would not count in the parent. The body therefore returns
// plain text lines, the child writes them to fd, and the parent splits the output again and does
// the checking. A returned line must not contain a line break of its own.
PermissionReport runUnprivileged(const std::function<std::vector<std::string>()>& body) {
  const preftest::ChildOutcome child = preftest::runChild([&body](int fd) {
    Log::setQuiet(true);
    if (!preftest::dropRoot()) {
      preftest::writeAll(fd, "SKIP\n");
      return;
    }
    for (const std::string& line : body()) preftest::writeAll(fd, line + "\n");
  });
  PermissionReport report;
  // EXPECT and not ASSERT, because this function returns a value.
  EXPECT_TRUE(child.exited && child.exitCode == 0) << "child ended badly";
  std::size_t start = 0;
  while (start < child.output.size()) {
    // Each line was written with a closing line break. For "a\nb\n" the first break is at 1,
    // giving "a" and a new start of 2; the next is at 3, giving "b" and a start of 4, which is the
    // size, so the loop ends.
    const std::size_t end = child.output.find('\n', start);
    report.lines.push_back(child.output.substr(start, end - start));
    start = end + 1;
  }
  report.skipped = !report.lines.empty() && report.lines.front() == "SKIP";
  return report;
}

class PermissionTest : public PrefFileRecoveryTest {
protected:
  void SetUp() override { fs::permissions(dir.path(), fs::perms::all); }  // the child must get in
  void makeStore(const std::string& p) {
    RawDb raw(p);
    ASSERT_EQ(raw.exec(std::string(kSchema) + "; INSERT INTO prefs VALUES ('gold', 'int', 42);"), SQLITE_OK);
  }
};

TEST_F(PermissionTest, AFileThatCannotBeReadIsRefusedAndLeftAlone) {
  makeStore(path);
  const std::string before = preftest::readBytes(path);
  // Takes the rights from the owner as well, so the child is refused even when it runs as the user
  // who made the file.
  fs::permissions(path, fs::perms::none);
  const PermissionReport r = runUnprivileged([this] {
    LogCapture log;
    PrefStoreOpening opened = openPrefStoreChecked(path);
    // The first line tells how the opening went and logged errors follow it. As exactly one line
    // is expected below, this also proves that nothing was logged.
    std::vector<std::string> out = {opened.store ? "opened" : "refused: " + opened.error};
    for (const std::string& e : log.errors()) out.push_back("error: " + e);
    return out;
  });
  if (r.skipped) GTEST_SKIP() << "cannot give up root here";
  EXPECT_EQ(r.lines,
            (std::vector<std::string>{"refused: Preference file " + path + " cannot be read (Permission denied)"}));
  EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
  // Gives the owner the right to read back, since the parent may itself be running without root.
  fs::permissions(path, fs::perms::owner_read);
  EXPECT_EQ(preftest::readBytes(path), before);
}

// A good save the program may only read is played from: its values are there,
// changes live in memory, and the file keeps every byte.
TEST_F(PermissionTest, AFileThatCannotBeWrittenIsPlayedFromReadOnly) {
  // The why text is expected twice: in the warning at opening and later from unsavedReason.
  struct Case {
    const char* name;
    std::string file;
    std::function<void(const std::string&)> lockDown;
    std::string why;
  };
  const std::string folder = dir.file("shut");
  fs::create_directory(folder);
  const Case cases[] = {
      {"read-only file", path,
       [](const std::string& p) {
         fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       "the file is read-only"},
      {"read-only folder", folder + "/prefs.sqlite",
       [folder](const std::string&) {
         // Only the folder loses its write permission. The file stays writable, but SQLite also
         // has to create files beside it, and that is what fails.
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
       },
       "the folder " + folder + " is read-only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // A save the game wrote itself, closed cleanly.
      auto store = openPrefStore(c.file);
      store->setInt("gold", 42);
      store->setString("name", "Dory");
    }
    // Opens the file to everyone first, so lockDown is the one thing in the way and the child may
    // read a file the parent made.
    fs::permissions(c.file, fs::perms::all);
    const std::string before = preftest::readBytes(c.file);
    c.lockDown(c.file);
    const PermissionReport r = runUnprivileged([&c] {
      std::vector<std::string> out;
      LogCapture log;
      auto store = openPrefStore(c.file);
      // Collected before the store is opened a second time, so just the first opening's warning
      // lands in the report.
      for (const std::string& e : log.errors()) out.push_back("error: " + e);
      out.push_back("gold: " + std::to_string(store->getInt("gold", 0)) + ", name: " + store->getString("name"));
      store->setInt("gold", 321);
      // Both calls are made on purpose with a file that cannot be written. Neither may lose the
      // new value or touch the file.
      store->flushPending();
      store->save();
      out.push_back("reads back: " + std::to_string(store->getInt("gold", 0)));
      out.push_back("unsaved: " + store->unsavedReason());
      store.reset();
      // The first store is gone by now, so 42 comes from the file and shows that 321 lived in
      // memory alone.
      out.push_back("after reopen: " + std::to_string(openPrefStore(c.file)->getInt("gold", 0)));
      return out;
    });
    if (r.skipped) GTEST_SKIP() << "cannot give up root here";
    const std::string warning = "error: Preference file " + c.file + " cannot be written (" + c.why +
                                "); playing on from it read-only, changes are kept in memory only";
    EXPECT_EQ(r.lines, (std::vector<std::string>{warning, "gold: 42, name: Dory", "reads back: 321",
                                                 "unsaved: " + c.why, "after reopen: 42"}));
    EXPECT_EQ(preftest::readBytes(c.file), before) << "not one byte of the save changes";
    // Looks for any name containing .corrupt, whatever number it carries.
    for (const auto& entry : fs::directory_iterator(fs::path(c.file).parent_path()))
      EXPECT_EQ(entry.path().string().find(".corrupt"), std::string::npos) << entry.path();
  }
}

TEST_F(PermissionTest, AFileThatCannotBeMovedIsLeftUntouched) {
  const std::string locked = dir.file("locked");
  fs::create_directory(locked);
  const std::string p = locked + "/prefs.sqlite";
  preftest::writeBytes(p, "garbage that must stay");
  // The file itself is open to everyone. Moving it needs write permission on its folder, which is
  // taken away next, so reading works and only the move can fail.
  fs::permissions(p, fs::perms::all);
  // Readable and enterable by everyone, writable by no one.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const PermissionReport r = runUnprivileged([&p] {
    std::vector<std::string> out;
    LogCapture log;
    auto store = openPrefStore(p);
    for (const std::string& e : log.errors()) out.push_back("error: " + e);
    store->setInt("gold", 5);
    out.push_back("reads back: " + std::to_string(store->getInt("gold", 0)));
    return out;
  });
  if (r.skipped) GTEST_SKIP() << "cannot give up root here";
  // One line has to carry both causes, why the file is unusable and why it stayed where it was.
  EXPECT_EQ(r.lines, (std::vector<std::string>{
                         "error: Preference file " + p +
                             " could not be read (file is not a database); it could not be moved aside (Permission "
                             "denied) and is left untouched; starting with an empty store in memory",
                         "reads back: 5"}));
  EXPECT_EQ(preftest::readBytes(p), "garbage that must stay");
  EXPECT_FALSE(fs::exists(p + ".corrupt-1"));
}

}  // namespace
