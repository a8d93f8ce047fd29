// The kill harness's own logic on hand-made commit logs and store files: it
// must read the log the store writes, tell a lost write from a change whose
// line the kill cut off, and see a damaged store file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CommitLog.h"
#include "StoreFile.h"

using harness::StoreContents;
using harness::StoredValue;

namespace {

// The pair has a const key because that is the map's own element type, which lets the list go
// straight to the map's constructor.
StoreContents contents(std::initializer_list<std::pair<const std::string, StoredValue>> l) { return StoreContents(l); }
StoredValue i(int v) { return {"int", std::to_string(v)}; }
// Takes text rather than a number, so a test can pick the spelling of a float and check that two
// spellings compare equal.
StoredValue f(const char* v) { return {"float", v}; }
StoredValue s(const char* v) { return {"string", v}; }

TEST(CommitLogParse, ReadsEveryRecordKindAndCanonicalisesValues) {
  const harness::LogParse p = harness::parseCommitLog(
      "set\tgold\tint\t-17\n"
      "set\tEXP\tfloat\t0.100000001\n"
      "set\tname\tstring\ta\\tb\\nc\\\\d\n"
      "del\tgold\n"
      "begin\n"
      "set\tlevel\tint\t2\n"
      "commit\n"
      "delall\n");
  // A fatal check, as is the size check after it, because the lines below index into the records.
  ASSERT_TRUE(p.ok()) << p.error;
  ASSERT_EQ(p.records.size(), 8u);
  using Op = harness::LogRecord::Op;
  const Op ops[] = {Op::Set, Op::Set, Op::Set, Op::Delete, Op::Begin, Op::Set, Op::Commit, Op::DeleteAll};
  for (std::size_t n = 0; n < 8; ++n) EXPECT_EQ(p.records[n].op, ops[n]) << "record " << n;
  EXPECT_EQ(p.records[0].value, i(-17));
  // The text is checked directly because comparing StoredValues would also accept "0.100000001".
  EXPECT_EQ(p.records[1].value.text, "0.1") << "the float is kept as its shortest text";
  EXPECT_EQ(p.records[2].value.text, "a\tb\nc\\d");
  EXPECT_EQ(p.records[3].key, "gold");
  EXPECT_EQ(p.records[5].line, 6);
  EXPECT_FALSE(p.truncatedTail);
  EXPECT_FALSE(p.openBatch);
}

// Each log has one fault, some of them after a sound line so that the number is tested too. In the
// case that ends with a backslash, the newline closes the line before escapes are read, so the
// backslash has nothing after it.
TEST(CommitLogParse, AMalformedLineIsRefusedWithItsNumber) {
  const struct {
    const char* log;
    const char* error;
  } cases[] = {
      {"set\tgold\tint\n", "line 1: set takes KEY KIND VALUE"},
      {"del\tgold\nset\tgold\tint\t12x\n", "line 2: \"12x\" is not a 32-bit int"},
      {"set\tgold\tint\t2147483648\n", "line 1: \"2147483648\" is not a 32-bit int"},
      {"set\tEXP\tfloat\tfast\n", "line 1: \"fast\" is not a float"},
      {"set\tname\tstring\tbad\\x\n", "line 1: bad escape"},
      {"set\tname\tstring\tends\\\n", "line 1: bad escape"},
      {"set\tk\tbool\t1\n", "line 1: unknown kind \"bool\""},
      {"set\t\tint\t1\n", "line 1: set with an empty key"},
      {"del\n", "line 1: del takes one KEY"},
      {"delall\tx\n", "line 1: delall takes nothing"},
      {"begin\nbegin\n", "line 2: begin inside a batch"},
      {"commit\n", "line 1: commit without begin"},
      {"put\tgold\tint\t1\n", "line 1: unknown record \"put\""},
      {"\n", "line 1: unknown record \"\""},
  };
  for (const auto& c : cases) {
    const harness::LogParse p = harness::parseCommitLog(c.log);
    // Matches the start of the message, so the table can leave out the tail, such as the count of
    // fields received.
    EXPECT_EQ(p.error.rfind(c.error, 0), 0u) << "log: " << c.log << "\ngot: " << p.error;
    // Covers the logs whose first line was sound: that record must be gone as well.
    EXPECT_TRUE(p.records.empty()) << c.log;
  }
}

TEST(CommitLogParse, ALineCutByTheKillIsLeftOutAndAnOpenBatchCounts) {
  // The cut line would read as a valid set of gold to 1, yet it may be the front of a longer
  // number such as 15. The missing newline is what rules it out.
  harness::LogParse p = harness::parseCommitLog("set\tgold\tint\t5\nset\tgold\tint\t1");
  ASSERT_TRUE(p.ok()) << p.error;
  EXPECT_TRUE(p.truncatedTail);
  ASSERT_EQ(p.records.size(), 1u);
  EXPECT_EQ(p.records[0].value, i(5));

  p = harness::parseCommitLog("begin\nset\tgold\tint\t7\nset\tlevel\tint\t3\n");
  ASSERT_TRUE(p.ok()) << p.error;
  EXPECT_TRUE(p.openBatch);
  // Replayed onto an empty store, so both values can only come from the batch that has no commit
  // line.
  EXPECT_EQ(harness::replay({}, p.records), contents({{"gold", i(7)}, {"level", i(3)}}));
}

TEST(CommitLogValues, FloatsCompareAsFloatsAndKindsNeverMix) {
  EXPECT_EQ(f("0.1"), f("0.100000001"));
  EXPECT_EQ(f("nan"), f("-nan"));
  EXPECT_FALSE(f("0") == f("-0")) << "the sign of zero is kept";
  EXPECT_FALSE(f("0.1") == f("0.2"));
  // The texts are equal in this pair and the next, so only the kind can tell them apart.
  EXPECT_FALSE(i(1) == s("1"));
  EXPECT_FALSE(i(1) == f("1"));
  // The largest finite float is about 3.4e38, so the parse reports a range error instead of
  // returning infinity.
  EXPECT_FALSE(harness::canonicalFloat("1e39").has_value()) << "no float reads as that";
  EXPECT_EQ(harness::canonicalFloat("-inf"), "-inf");
  EXPECT_EQ(harness::canonicalFloat("3.5"), "3.5");
  EXPECT_FALSE(harness::canonicalFloat("").has_value());
}

// Each case gives a log, the contents found after the kill and the findings expected from them.
// What decides most cases is how many keys differ against the largest batch in the log, with one
// key as the least allowance; above that, a key counts as lost if its value matches an earlier
// state.
TEST(CommitLogCompare, TellsLostWritesFromTheOneCommitTheKillKeptOutOfTheLog) {
  const StoreContents start = contents({{"gold", i(200)}, {"level", i(1)}, {"name", s("Ann")}});
  // Two separate commits and no batch, so the allowance is one key. When both keys differ, they
  // have to be judged one by one.
  const char* twoKeys = "set\tgold\tint\t230\nset\tlevel\tint\t2\n";
  const struct {
    const char* what;
    const char* log;
    StoreContents after;
    std::vector<std::string> lost;
    std::vector<std::string> unlogged;
    // Expected only for keys judged lost: a gold value one commit behind is listed as unlogged and
    // adds 0 here.
    long long lostGold;
    int commits;
  } cases[] = {
      {"everything is there", "set\tgold\tint\t199\nset\tgold\tint\t230\n",
       contents({{"gold", i(230)}, {"level", i(1)}, {"name", s("Ann")}}), {}, {}, 0, 2},
      {"one key behind may be one commit after the last line", "set\tgold\tint\t199\nset\tgold\tint\t230\n",
       contents({{"gold", i(199)}, {"level", i(1)}, {"name", s("Ann")}}), {}, {"gold"}, 0, 2},
      {"gold spent later than the log knows", "set\tgold\tint\t230\n",
       contents({{"gold", i(229)}, {"level", i(1)}, {"name", s("Ann")}}), {}, {"gold"}, 0, 1},
      {"two keys went back", twoKeys, start, {"gold", "level"}, {}, 30, 2},
      {"gold went back, a delete came back", "set\tgold\tint\t150\nset\tgold\tint\t260\ndel\tname\n",
       contents({{"gold", i(150)}, {"level", i(1)}, {"name", s("Ann")}}), {"gold", "name"}, {}, 110, 3},
      {"a new key vanished and level went back", "set\tEXP\tfloat\t12.5\nset\tlevel\tint\t3\n",
       contents({{"gold", i(200)}, {"level", i(1)}, {"name", s("Ann")}}), {"EXP", "level"}, {}, 0, 2},
      {"delete-all undone", "delall\n", start, {"gold", "level", "name"}, {}, 0, 1},
      {"one went back, one has a value never logged", twoKeys,
       contents({{"gold", i(200)}, {"level", i(5)}, {"name", s("Ann")}}), {"gold"}, {"level"}, 30, 2},
      {"values never logged are not losses", twoKeys,
       contents({{"gold", i(7)}, {"level", i(5)}, {"name", s("Ann")}, {"x", i(1)}}), {}, {"gold", "level", "x"}, 0, 2},
      {"a batch of two may be the commit after the log",
       "begin\nset\tgold\tint\t100\nset\tlevel\tint\t2\ncommit\nset\tgold\tint\t90\nset\tlevel\tint\t3\n",
       contents({{"gold", i(100)}, {"level", i(2)}, {"name", s("Ann")}}), {}, {"gold", "level"}, 0, 3},
      {"more than a batch went back",
       "begin\nset\tgold\tint\t100\nset\tlevel\tint\t2\ncommit\ndel\tname\n",
       start, {"gold", "level", "name"}, {}, 0, 2},
      {"gold turned into text", "set\tgold\tint\t150\n",
       contents({{"gold", s("150")}, {"level", i(1)}, {"name", s("Ann")}}), {}, {"gold"}, 0, 1},
  };
  for (const auto& c : cases) {
    const harness::LogParse p = harness::parseCommitLog(c.log);
    ASSERT_TRUE(p.ok()) << c.what << ": " << p.error;
    // Take the case where a delete came back: gold is 150 instead of 260 and name is present
    // instead of absent. Two keys differ and the allowance is one, both values are earlier states,
    // so both are lost, with 110 gold. In the delete-all case the log expects no gold at all, so
    // three keys are lost but the gold total stays 0.
    const harness::KillFindings k = harness::compareAfterKill(start, p.records, c.after);
    EXPECT_EQ(k.lostWrites, c.lost) << c.what;
    EXPECT_EQ(k.unlogged, c.unlogged) << c.what;
    EXPECT_EQ(k.lostGold, c.lostGold) << c.what;
    EXPECT_EQ(k.commits, c.commits) << c.what;
  }
}

// Two differing keys without a batch exceed the allowance of one, which gives a finding of each
// sort. Gold is back at its starting 200 and so is lost, while level 3 appears nowhere in its
// history and so is unlogged.
TEST(CommitLogCompare, ReportsEachDifferenceOnItsOwnLine) {
  const StoreContents start = contents({{"gold", i(200)}});
  const harness::LogParse p = harness::parseCommitLog("set\tgold\tint\t210\nset\tlevel\tint\t2\n");
  const StoreContents after = contents({{"level", i(3)}, {"gold", i(200)}});
  ASSERT_TRUE(p.ok()) << p.error;
  const harness::KillFindings k = harness::compareAfterKill(start, p.records, after);
  // The expected side is replayed from the same start and records that were compared, so the
  // report shows 210 and 2 as the logged values.
  EXPECT_EQ(harness::describeFindings(k, harness::replay(start, p.records), after),
            "lost write: gold committed int 210, store has int 200\n"
            "unlogged change: level logged int 2, store has int 3\n"
            "lost gold: 10\n");
}

// Gives each test a fresh directory of its own and removes it afterwards. The store path is only a
// name at first; no file exists there until a test makes one.
class StoreFileTest : public testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char templ[] = "/tmp/reef-harness-test-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    dir = templ;
    path = dir + "/prefs.sqlite";
  }
  void TearDown() override {
    std::error_code ec;
    // The overload with an error code does not throw, so a failed removal leaves the test's result
    // alone.
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir, path;
};

TEST_F(StoreFileTest, ReadsTheGamesTableBackWithKindsAndValues) {
  // The string holds a real tab, which the table must give back as it is; escapes belong to the
  // log's format.
  const StoreContents written = contents({{"EXP", f("0.1")}, {"gold", i(-3)}, {"name", s("tab\there")}});
  std::string error;
  ASSERT_TRUE(harness::writeStoreFile(path, written, error)) << error;
  const harness::StoreFileCheck c = harness::checkStoreFile(path);
  EXPECT_TRUE(c.exists);
  EXPECT_TRUE(c.opened) << c.problem;
  EXPECT_TRUE(c.intact) << c.problem;
  EXPECT_EQ(c.contents, written);
  // Equality of contents compares floats by value and would accept a longer spelling, so the text
  // is checked separately.
  EXPECT_EQ(c.contents.at("EXP").text, "0.1") << "the float as the log would write it";
}

TEST_F(StoreFileTest, AnIntSetBetweenSessionsReplacesTheValue) {
  std::string error;
  ASSERT_TRUE(harness::writeStoreFile(path, contents({{"gold", s("rich")}, {"level", i(4)}}), error)) << error;
  // gold held a string before, so the change must replace the kind along with the value. The next
  // call uses a key the store does not have yet, which must be added.
  ASSERT_TRUE(harness::setStoreInt(path, "gold", 5000, error)) << error;
  ASSERT_TRUE(harness::setStoreInt(path, "EXP", 1, error)) << error;
  EXPECT_EQ(harness::checkStoreFile(path).contents, contents({{"EXP", i(1)}, {"gold", i(5000)}, {"level", i(4)}}));
  // The directory exists and the file does not, so success here would mean that a store had been
  // created by mistake.
  EXPECT_FALSE(harness::setStoreInt(dir + "/none.sqlite", "gold", 1, error)) << "no file is made";
}

TEST_F(StoreFileTest, AMissingOrTablelessFileIsAnEmptyStore) {
  harness::StoreFileCheck c = harness::checkStoreFile(path);
  EXPECT_FALSE(c.exists);
  // A missing file passes the check, so callers that care about the difference must look at
  // exists.
  EXPECT_TRUE(c.ok());
  // Opening the stream creates the file and nothing is written to it, so its length is zero.
  std::ofstream(path, std::ios::binary).flush();  // the kill came right after the file was made
  c = harness::checkStoreFile(path);
  EXPECT_TRUE(c.exists);
  EXPECT_TRUE(c.ok()) << c.problem;
  EXPECT_TRUE(c.contents.empty());
}

TEST_F(StoreFileTest, ADamagedFileFailsTheCheck) {
  StoreContents many;
  // Enough rows to make the file span several pages, so that the bytes overwritten below hold real
  // content.
  for (int n = 0; n < 400; ++n) many["key" + std::to_string(n)] = s("a value long enough to fill some pages");
  std::string error;
  ASSERT_TRUE(harness::writeStoreFile(path, many, error)) << error;
  // Confirms that the file is sound before the damage, so the failure checked later comes from the
  // overwrite.
  ASSERT_TRUE(harness::checkStoreFile(path).ok());
  {
    // Scribble over the second page onward, leaving the header readable.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    // With 6000 bytes of junk the overwrite covers offsets 4196 to 10195. Opening for both reading
    // and writing keeps the rest of the file, and the enclosing block closes the stream so the
    // bytes are on file before the check.
    file.seekp(4096 + 100);
    const std::string junk(6000, '\x5a');
    file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  const harness::StoreFileCheck c = harness::checkStoreFile(path);
  EXPECT_FALSE(c.ok());
  EXPECT_FALSE(c.problem.empty());

  // Here the header is gone too, so the file is refused as a whole instead of failing on a damaged
  // page. The temporary stream closes at the end of the statement, before the file is checked.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(8192, 'x');
  const harness::StoreFileCheck garbage = harness::checkStoreFile(path);
  EXPECT_FALSE(garbage.ok());
  EXPECT_NE(garbage.problem.find("not a database"), std::string::npos) << garbage.problem;
}

}  // namespace
