// The SQLite file store: what lands in the file, surviving a kill, explicit
// save, run-time failures and where the file lives.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <optional>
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

// Exercises the store through openPrefStore and judges the result from outside it: by a raw SQLite
// connection, a copy of the main file, a forked child or a second opening. A test that looks at
// the final file closes its store first, usually by ending a scope, so that close-time writes are
// included. Error text is compared whole, which pins both the wording and the number of warnings.
// The schema below is the expected table text in one test and the statement that builds a
// hand-made file in another. The path tests at the end open no store; they change the process
// environment and put it back.
constexpr const char* kSchema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
    "('int','float','string')), value NOT NULL)";

// Members are built in this order, so the folder exists before path is formed from it. Stores
// opened in a test body are locals and close before the fixture goes, hence before the folder is
// removed.
struct SqliteStoreTest : ::testing::Test {
  TempDir dir;
  std::string path = dir.file("prefs.sqlite");
  LogCapture log;
};

TEST_F(SqliteStoreTest, FileHoldsOneTypedRowPerKeyInTheDocumentedTable) {
  {
    auto store = openPrefStore(path);
    store->setInt("gold", 200);
    store->setFloat("volume", 0.5f);
    store->setString("datetime", "Tue 05 Mar 3:07 PM 2019");
    // The key is the primary key, so this must replace the row and its kind: one "volume" row of
    // kind int with 3, not a float row beside it.
    store->setInt("volume", 3);  // replaces the float
  }
  RawDb raw(path);
  // SQLite keeps the text of the CREATE statement, so this compares spelling and spacing, not just
  // structure. The index behind the primary key has type 'index' and is filtered out.
  EXPECT_EQ(raw.rows("SELECT sql FROM sqlite_schema WHERE type = 'table'"), (Rows{{kSchema}})) << "one table, exactly as documented";
  EXPECT_EQ(raw.rows("SELECT key, kind, typeof(value), value FROM prefs ORDER BY key"),
            (Rows{{"datetime", "string", "text", "Tue 05 Mar 3:07 PM 2019"},
                  {"gold", "int", "integer", "200"},
                  {"volume", "int", "integer", "3"}}));
  // WAL mode is recorded in the file itself, so a fresh connection still reports it after the
  // store has closed.
  EXPECT_EQ(raw.rows("PRAGMA journal_mode"), (Rows{{"wal"}}));
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(SqliteStoreTest, FloatsAreRealsInTheFile) {
  {
    auto store = openPrefStore(path);
    // 2.25 is exact in binary, so widening it to SQLite's double still prints as "2.25". A value
    // like 0.1f would come back with extra digits and fail the text comparison.
    store->setFloat("speed", 2.25f);
  }
  RawDb raw(path);
  EXPECT_EQ(raw.rows("SELECT kind, typeof(value), value FROM prefs"), (Rows{{"float", "real", "2.25"}}));
}

TEST_F(SqliteStoreTest, ValuesSurviveReopening) {
  {
    auto store = openPrefStore(path);
    store->setInt("gold", 150);
    store->setFloat("music", 0.25f);
    // The single quote would end an SQL literal early if the value were pasted into a statement
    // unescaped; it has to come back unchanged.
    store->setString("name", "Nemo's; \"reef\"");
    store->setInt("gone", 1);
    store->deleteKey("gone");
  }
  auto store = openPrefStore(path);
  EXPECT_EQ(store->getInt("gold", 0), 150);
  EXPECT_EQ(store->getFloat("music", 0.0f), 0.25f);
  EXPECT_EQ(store->getString("name", ""), "Nemo's; \"reef\"");
  EXPECT_FALSE(store->hasKey("gone"));
  EXPECT_EQ(store->entries().size(), 3u);
  EXPECT_TRUE(log.errors().empty());
}

// A second store on a file another one holds (a second copy of the game)
// plays from it read-only: it never writes, so the first loses nothing.
TEST_F(SqliteStoreTest, ASecondStoreOnAFileInUseIsReadOnlyAndTheFirstLosesNothing) {
  // This store must stay open while b is opened: holding the file is what makes b read-only.
  auto a = openPrefStore(path);
  a->setInt("gold", 10);
  auto b = openPrefStore(path);
  EXPECT_EQ(log.errors(), (std::vector<std::string>{"Preference file " + path +
                                                    " cannot be written (another copy of the game has it open); "
                                                    "playing on from it read-only, changes are kept in memory only"}));
  EXPECT_EQ(b->getInt("gold", 0), 10) << "it starts from the save";
  b->setInt("gold", 99);
  b->setString("from-b", "x");
  // Both ways of forcing a write are tried on b; its reason for not saving must remain, and
  // neither "from-b" nor 99 may show up in the file.
  b->flushPending();
  b->save();
  EXPECT_EQ(b->getInt("gold", 0), 99) << "its own changes live in its memory";
  EXPECT_EQ(b->unsavedReason(), "another copy of the game has it open");
  a->setInt("gold", 11);
  EXPECT_EQ(a->getInt("gold", 0), 11);
  EXPECT_TRUE(a->unsavedReason().empty());
  // Both stores are closed before the file is read, so a write made by b while closing would be
  // caught too.
  b.reset();
  a.reset();
  RawDb raw(path);
  EXPECT_EQ(raw.rows("SELECT key, value FROM prefs ORDER BY key"), (Rows{{"gold", "11"}}));
  // Once the first has closed, the file is free for the next one.
  log.clear();
  auto c = openPrefStore(path);
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  c->setInt("gold", 12);
  EXPECT_TRUE(c->unsavedReason().empty());
}

// Two copies of the game at once, as two processes: each plays a round that
// spends gold; only the one that holds the save writes it, so the save ends
// with exactly its count, not a mix of both.
TEST_F(SqliteStoreTest, TwoProcessesOnOneSaveLoseNoUpdateOfTheOneThatHoldsIt) {
  auto first = openPrefStore(path);
  first->setInt("gold", 1000);
  // runChild returns only once the child has ended, so the child's 300 shots are over before the
  // first store spends any gold, though that store stays open throughout. The child ends through
  // _exit, which skips destructors: its inherited copies of the first store and of the temp folder
  // are never torn down there.
  const preftest::ChildOutcome second = preftest::runChild([this](int fd) {
    LogCapture childLog;
    auto store = openPrefStore(path);
    for (int shot = 0; shot < 300; ++shot) {
      store->setInt("gold", store->getInt("gold", 0) - 2);
      store->flushPending();
    }
    // Closed before the errors are read, so a complaint made while closing would also reach the
    // pipe and break the exact match on the output.
    store.reset();
    for (const std::string& e : childLog.errors()) preftest::writeAll(fd, e + "\n");
  });
  {
    RawDb raw(path);
    EXPECT_EQ(raw.rows("SELECT value FROM prefs WHERE key = 'gold'"), (Rows{{"1000"}})) << "the second wrote nothing";
  }
  for (int shot = 0; shot < 300; ++shot) {
    first->setInt("gold", first->getInt("gold", 0) - 1);
    first->flushPending();
  }
  ASSERT_TRUE(second.exited);
  EXPECT_EQ(second.output, "Preference file " + path +
                               " cannot be written (another copy of the game has it open); playing on from it "
                               "read-only, changes are kept in memory only\n");
  first.reset();
  // The first store takes 1 per shot: 1000 - 300 = 700. The child takes 2 per shot, so its writes
  // alone would leave 400, and both together 100.
  EXPECT_EQ(openPrefStore(path)->getInt("gold", 0), 700);
}

TEST_F(SqliteStoreTest, AFileWrittenByAnOutsideToolIsReadAsItIs) {
  {
    // Lower case and other spacing: the same table as far as SQLite is concerned.
    RawDb raw(path);
    // The table checks only the kind, and value has no declared type, so SQLite stores each value
    // as given: 3 stays an integer in a float row and 'abc' stays text in an int row.
    ASSERT_EQ(raw.exec("create table prefs(key text primary key not null, kind text not null "
                       "check(kind in ('int','float','string')), value not null);"
                       "insert into prefs values ('gold', 'int', 120), ('speed', 'float', 1.5),"
                       "('whole', 'float', 3), ('name', 'string', 'Dory'),"
                       "('textint', 'int', 'abc'), ('blob', 'string', x'0102');"),
              SQLITE_OK);
  }
  auto store = openPrefStore(path);
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  EXPECT_EQ(store->getInt("gold", 0), 120);
  EXPECT_EQ(store->getFloat("speed", 0.0f), 1.5f);
  EXPECT_EQ(store->getFloat("whole", 0.0f), 3.0f) << "a whole number written for a float still reads";
  EXPECT_EQ(store->getString("name", ""), "Dory");
  // Values that do not fit their kind read as the caller's default; the key is there.
  EXPECT_EQ(store->getInt("textint", -1), -1);
  EXPECT_EQ(store->getString("blob", "d"), "d");
  EXPECT_TRUE(store->hasKey("blob"));
  // The listing is narrower than hasKey: "textint" and "blob" are left out because their values do
  // not fit their kind, which leaves four of the six rows, in key order rather than insertion
  // order.
  std::vector<std::string> keys;
  for (const PrefEntry& e : store->entries()) keys.push_back(e.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"gold", "name", "speed", "whole"}));
  // The store switches the file to its own journal mode and keeps it usable.
  store->setInt("textint", 4);
  // A set replaces the unreadable row, so the key that read as the default a moment ago now has a
  // value.
  EXPECT_EQ(store->getInt("textint", -1), 4);
}

// Numbers beyond what the game's kinds hold read as out of range (the nearest
// value the kind has), never as absent, so the game's own range checks see them.
TEST_F(SqliteStoreTest, NumbersBeyondTheirKindReadAsTheNearestValue) {
  // sqlValue goes into the INSERT without quotes, so SQLite decides its type just as it would for
  // a typed-in number.
  struct Case {
    const char* key;
    const char* kind;
    const char* sqlValue;
    std::string expected;  // readBack text
  };
  // "huge" is 2 to the power 40, whose low 32 bits are all zero: cutting it down to an int would
  // give 0, while clamping gives 2147483647. 1e999 overflows a double and is stored as infinity,
  // which stays infinity, but the finite 1e300 becomes the largest float.
  const Case cases[] = {
      {"above", "int", "2147483648", "int 2147483647"},
      {"below", "int", "-2147483649", "int -2147483648"},
      {"huge", "int", "1099511627776", "int 2147483647"},
      {"largest", "int", "9223372036854775807", "int 2147483647"},
      {"smallest", "int", "-9223372036854775808", "int -2147483648"},
      {"edge", "int", "2147483647", "int 2147483647"},
      {"inf", "float", "1e999", "float inf"},
      {"-inf", "float", "-1e999", "float -inf"},
      {"beyond float", "float", "1e300", "float " + std::to_string(FLT_MAX)},
      {"beyond -float", "float", "-1e300", "float " + std::to_string(-FLT_MAX)},
      {"int for float", "float", "16777216", "float 16777216.000000"},
  };
  {
    RawDb raw(path);
    ASSERT_EQ(raw.exec(kSchema), SQLITE_OK);
    for (const Case& c : cases)
      ASSERT_EQ(raw.exec(std::string("INSERT INTO prefs VALUES ('") + c.key + "', '" + c.kind + "', " + c.sqlValue +
                         ")"),
                SQLITE_OK)
          << c.key;
  }
  auto store = openPrefStore(path);
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  for (const Case& c : cases) {
    std::string got;
    if (std::string(c.kind) == "int") {
      // The default 12345 is no case's expected value, so a number treated as absent shows up as a
      // mismatch.
      got = "int " + std::to_string(store->getInt(c.key, 12345));
    } else {
      const float f = store->getFloat(c.key, 12345.0f);
      got = std::isinf(f) ? (f > 0 ? "float inf" : "float -inf") : "float " + std::to_string(f);
    }
    EXPECT_EQ(got, c.expected) << c.key;
  }
  EXPECT_EQ(store->entries().size(), std::size(cases)) << "every one of them is listed";
}

TEST_F(SqliteStoreTest, EverySetSurvivesTheProgramBeingKilled) {
  // SIGKILL cannot be caught, so no destructor or closing flush runs in the child. Whatever the
  // parent finds must have been written by the sets themselves.
  const preftest::ChildOutcome child = preftest::runChild([this](int fd) {
    Log::setQuiet(true);
    auto store = openPrefStore(path);
    for (int i = 0; i < 50; ++i) store->setInt("k" + std::to_string(i), i * 7);
    store->setFloat("volume", 0.75f);
    store->setString("name", "Marlin");
    store->setInt("name", 9);  // replaced: the int must win
    store->setString("doomed", "x");
    store->deleteKey("doomed");
    store->setString("last", "written right before the kill");
    // Written straight to the pipe with no buffer in between, so it survives the kill and proves
    // that every set had returned.
    preftest::writeAll(fd, "sets done");
    kill(getpid(), SIGKILL);
  });
  // These stop the test if the child ended in some other way, since the values below would then
  // say nothing about a kill.
  ASSERT_TRUE(child.killed);
  ASSERT_EQ(child.signal, SIGKILL);
  ASSERT_EQ(child.output, "sets done");

  auto store = openPrefStore(path);
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  for (int i = 0; i < 50; ++i) EXPECT_EQ(store->getInt("k" + std::to_string(i), -1), i * 7) << i;
  EXPECT_EQ(store->getFloat("volume", 0.0f), 0.75f);
  EXPECT_EQ(store->getInt("name", -1), 9);
  EXPECT_FALSE(store->hasKey("doomed"));
  EXPECT_EQ(store->getString("last", ""), "written right before the kill");
}

TEST_F(SqliteStoreTest, SaveMovesEverythingIntoTheMainFile) {
  auto store = openPrefStore(path);
  store->setInt("gold", 77);
  store->setString("name", "Gill");
  // Until a checkpoint the rows sit in the write-ahead log beside the file.
  ASSERT_TRUE(preftest::fs::exists(path + "-wal"));
  // Shows that there is something in the log to move; otherwise the check on the copy could pass
  // without save doing anything.
  ASSERT_GT(preftest::fs::file_size(path + "-wal"), 0u);
  store->save();
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();

  // A copy of the main file alone, without its log, already holds the rows.
  const std::string copy = dir.file("copy.sqlite");
  // The copy has another name and no "-wal" file beside it, so SQLite can only read what the main
  // file holds. Opening the original would merge in its log and hide a save that moved nothing.
  preftest::writeBytes(copy, preftest::readBytes(path));
  RawDb raw(copy);
  EXPECT_EQ(raw.rows("SELECT key, value FROM prefs ORDER BY key"), (Rows{{"gold", "77"}, {"name", "Gill"}}));
  // The store goes on working after the save.
  store->setInt("gold", 78);
  EXPECT_EQ(store->getInt("gold", 0), 78);
}

TEST_F(SqliteStoreTest, ATableDroppedUnderneathKeepsTheValuesAndIsWarnedOnce) {
  auto store = openPrefStore(path);
  store->setInt("gold", 5);
  {
    RawDb other(path);
    ASSERT_EQ(other.exec("DROP TABLE prefs"), SQLITE_OK);
  }
  store->setInt("gold", 6);
  store->setInt("level", 2);
  // This cannot reach the file either, yet it must take effect in memory: "level" is gone
  // afterwards, and only the later gold of 7 remains.
  store->deleteAll();
  store->setInt("gold", 7);
  // A hundred more flushes with the table still missing must not add a second warning.
  for (int i = 0; i < 100; ++i) store->flushPending();
  store->save();
  EXPECT_EQ(store->getInt("gold", -1), 7) << "the game plays on from memory";
  EXPECT_FALSE(store->hasKey("level"));
  EXPECT_EQ(store->unsavedReason(), "no such table: prefs");
  EXPECT_EQ(log.errors(), (std::vector<std::string>{"Preference file " + path +
                                                    ": could not save changes (no such table: prefs); keeping them "
                                                    "in memory and retrying"}));
}

TEST_F(SqliteStoreTest, OpeningCreatesMissingFolders) {
  const std::string deep = dir.file("a/b/c/prefs.sqlite");
  auto store = openPrefStore(deep);
  store->setInt("gold", 1);
  EXPECT_TRUE(preftest::fs::is_regular_file(deep));
  EXPECT_TRUE(log.errors().empty());
}

// defaultPrefsPath under different environments; the variables are restored afterwards.
class DefaultPathTest : public ::testing::Test {
protected:
  // A variable that is not set leaves its slot empty, so TearDown unsets it again instead of
  // setting it to an empty string.
  void SetUp() override {
    save("XDG_DATA_HOME", m_xdg);
    save("HOME", m_home);
  }
  void TearDown() override {
    restore("XDG_DATA_HOME", m_xdg);
    restore("HOME", m_home);
  }
  // No value means unset, while an empty string is really set as empty; the cases below need both
  // states.
  static void set(const char* name, const std::optional<std::string>& value) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  TempDir dir;

private:
  static void save(const char* name, std::optional<std::string>& slot) {
    // Copied into a string because the pointer from getenv may stop being valid once setenv
    // changes the variable.
    if (const char* v = getenv(name)) slot = v;
  }
  static void restore(const char* name, const std::optional<std::string>& slot) { set(name, slot); }
  std::optional<std::string> m_xdg, m_home;
};

TEST_F(DefaultPathTest, FollowsTheDataFolderVariables) {
  const std::string data = dir.file("data");
  const std::string home = dir.file("home");
  struct Case {
    std::optional<std::string> xdg;
    std::string expected;
  };
  // Only an absolute XDG_DATA_HOME is followed. Unset, empty and relative values all fall back to
  // .local/share under HOME.
  const Case cases[] = {
      {data, data + "/reefshot/prefs.sqlite"},
      {std::nullopt, home + "/.local/share/reefshot/prefs.sqlite"},
      {std::string(""), home + "/.local/share/reefshot/prefs.sqlite"},
      {std::string("relative/dir"), home + "/.local/share/reefshot/prefs.sqlite"},
  };
  for (const Case& c : cases) {
    set("XDG_DATA_HOME", c.xdg);
    set("HOME", home);
    const std::string got = defaultPrefsPath();
    EXPECT_EQ(got, c.expected) << (c.xdg ? *c.xdg : "<unset>");
    // The last three cases expect the same folder, so creation is really shown by the first two;
    // after that it already exists.
    EXPECT_TRUE(preftest::fs::is_directory(preftest::fs::path(c.expected).parent_path()))
        << "the folder is created: " << c.expected;
  }
}

}  // namespace
