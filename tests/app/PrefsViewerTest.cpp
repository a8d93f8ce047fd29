// The save inspector's commands on a memory store, and on a file store that
// cannot take the write.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"
#include "engine/prefs/PrefTestFiles.h"
#include "engine/prefs/sqlite/SqlitePrefStore.h"
#include "app/lib/PrefsViewer.h"
#include "game/persistence/SaveLevel.h"

namespace reef {
namespace {

// Drives the save inspector's commands and checks the exit code, both output streams and what is
// stored. The fixture's run clears the streams and hands the arguments to a new PrefsViewer on one
// shared memory store, so one call can affect the next only through that store; the round trips
// rely on this. The tests expect 0 for success, 1 when stored data or a write fails, and 2 for bad
// usage. Two further tests stand alone: one on a SQLite file, one on float text.
class PrefsViewerTest : public ::testing::Test {
protected:
  // Only the last command's output survives, so it must be checked before the next call.
  int run(const std::vector<std::string>& args) {
    out.str("");
    err.str("");
    return PrefsViewer(store).run(args, out, err);
  }
  // A closing newline adds no extra entry, but an empty line between others is kept; the string
  // array holding an empty element depends on that.
  std::vector<std::string> outLines() const {
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  eng::MemoryPrefStore store;
  std::ostringstream out, err;
};

TEST_F(PrefsViewerTest, DumpShowsEveryKeyWithKindAndValue) {
  store.setInt("gold", 350);
  store.setFloat("EXP", 0.1f);
  store.setString("datetime", "Mon 01 Jan 9:05 AM 2024");
  // These two leading bytes are not valid UTF-8; the dump must still be JSON that the parser below
  // accepts.
  store.setString("odd", "\xFF\xFE bytes");
  ASSERT_EQ(run({"dump"}), 0);
  const nlohmann::json j = nlohmann::json::parse(out.str());
  EXPECT_EQ(j.size(), 4u);
  EXPECT_EQ(j["gold"]["kind"], "int");
  EXPECT_EQ(j["gold"]["value"], 350);
  EXPECT_EQ(j["EXP"]["kind"], "float");
  // The shortest text of the float, not the digits of its double widening.
  EXPECT_NE(out.str().find("0.1\n"), std::string::npos) << out.str();
  // The JSON number is read as a double, and narrowing it must give back exactly the float that
  // was stored.
  EXPECT_EQ(static_cast<float>(j["EXP"]["value"].get<double>()), 0.1f);
  EXPECT_EQ(j["datetime"]["value"], "Mon 01 Jan 9:05 AM 2024");
  EXPECT_EQ(j["odd"]["kind"], "string");
  EXPECT_TRUE(err.str().empty());
}

TEST_F(PrefsViewerTest, DumpOfAnEmptyStoreIsAnEmptyObject) {
  ASSERT_EQ(run({"dump"}), 0);
  EXPECT_EQ(nlohmann::json::parse(out.str()), nlohmann::json::object());
}

struct ArrayCase {
  const char* type;
  std::vector<std::string> values;
  std::vector<std::string> printed;  // empty: same as values
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ArrayRoundTripTest : public PrefsViewerTest, public ::testing::WithParamInterface<ArrayCase> {};

TEST_P(ArrayRoundTripTest, PrintsWhatItStored) {
  const ArrayCase& c = GetParam();
  std::vector<std::string> args = {"set-array", "k", c.type};
  args.insert(args.end(), c.values.begin(), c.values.end());
  ASSERT_EQ(run(args), 0) << err.str();
  ASSERT_EQ(run({"get-array", "k", c.type}), 0) << err.str();
  EXPECT_EQ(outLines(), c.printed.empty() ? c.values : c.printed);
  EXPECT_TRUE(err.str().empty());
}

// 0.30000001192092896 is the float nearest 0.3 written out as a double, so it reads as the same
// float and prints in its shortest form, 0.3. An array without values is valid and prints no
// lines.
INSTANTIATE_TEST_SUITE_P(
    Types, ArrayRoundTripTest,
    ::testing::Values(ArrayCase{"int", {"1", "-2147483648", "2147483647"}, {}},
                      ArrayCase{"int", {}, {}},
                      ArrayCase{"float", {"1", "-2.5", "0.1", "1e-45", "3.4028235e+38", "-0", "inf"}, {}},
                      ArrayCase{"float", {"0.30000001192092896"}, {"0.3"}},
                      ArrayCase{"bool", {"true", "false", "true", "true", "false", "false", "false", "false", "true"},
                                {}},
                      ArrayCase{"string", {"ab", "", "a|b", "\xE2\x82\xAC"}, {}},
                      ArrayCase{"vector2", {"1,2", "-0.5,3"}, {}},
                      ArrayCase{"vector3", {"1,2,3"}, {}},
                      ArrayCase{"quaternion", {"0,0,0,1", "0.25,0.5,0.75,1"}, {}},
                      ArrayCase{"color", {"1,0.5,0,1"}, {}}),
    [](const auto& info) {
      // Test names must be unique and int and float occur twice, so the index is added: int0,
      // int1, float2.
      return std::string(info.param.type) + std::to_string(info.index);
    });

// A round trip would still pass if writer and reader changed together; these fixed texts pin the
// stored form itself.
TEST_F(PrefsViewerTest, SetArrayWritesTheRecordOfThatType) {
  ASSERT_EQ(run({"set-array", "pos", "vector3", "1,2,3"}), 0);
  EXPECT_EQ(store.getString("pos"), "BQAAgD8AAABAAABAQA==");
  ASSERT_EQ(run({"set-array", "flags", "bool", "true", "false", "true"}), 0);
  EXPECT_EQ(store.getString("flags"), "AgMAAAAF");
}

// The command line is well formed here, so the exit code is 1 and not 2. A record of another type
// and a text that is no record get different messages.
TEST_F(PrefsViewerTest, GetArrayOfACorruptKeyPrintsTheErrorLineAndFails) {
  store.setString("k", "AQEAAAAAAQAA");  // an int record
  EXPECT_EQ(run({"get-array", "k", "float"}), 1);
  EXPECT_TRUE(out.str().empty());
  EXPECT_EQ(err.str(), "k is not a Float array\n");
  store.setString("k", "!!!!");
  EXPECT_EQ(run({"get-array", "k", "vector2"}), 1);
  EXPECT_EQ(err.str(), "Corrupt preference file for k\n");
}

// A missing key counts as success and looks the same as a stored empty array.
TEST_F(PrefsViewerTest, GetArrayOfAMissingKeyPrintsNothing) {
  EXPECT_EQ(run({"get-array", "none", "string"}), 0);
  EXPECT_TRUE(out.str().empty());
  EXPECT_TRUE(err.str().empty());
}

TEST_F(PrefsViewerTest, ARejectedArrayFailsAndKeepsTheOldValue) {
  ASSERT_EQ(run({"set-array", "k", "string", "old"}), 0);
  // 256 characters is one past the limit. The valid element before it must not be stored either:
  // the array is taken whole or not at all.
  EXPECT_EQ(run({"set-array", "k", "string", "ok", std::string(256, 'x')}), 1);
  EXPECT_NE(err.str().find("Strings cannot be longer than 255 characters when setting k\n"), std::string::npos);
  ASSERT_EQ(run({"get-array", "k", "string"}), 0);
  EXPECT_EQ(outLines(), std::vector<std::string>{"old"});
}

// Stored in memory is not stored: a write the file did not take fails with
// one line saying why, however the store holds on to it.
TEST(PrefsViewerOnAFile, ASetTheFileDidNotTakeFailsWithOneLine) {
  preftest::TempDir dir;
  const std::string path = dir.file("prefs.sqlite");
  eng::PrefStoreOpening opened = eng::openPrefStoreChecked(path, eng::PrefOpenMode::Edit);
  ASSERT_NE(opened.store, nullptr) << opened.error;
  std::ostringstream out, err;
  // This write, made without a lock, shows that the store works, so the failure below comes from
  // the lock.
  ASSERT_EQ(PrefsViewer(*opened.store).run({"set-array", "k", "int", "1"}, out, err), 0) << err.str();
  {
    preftest::RawDb other(path);
    // The exclusive transaction on a second connection keeps the store from writing until the
    // COMMIT; "database is locked" is SQLite's own text for that.
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    EXPECT_EQ(PrefsViewer(*opened.store).run({"set-array", "k", "int", "2", "3"}, out, err), 1);
    EXPECT_EQ(err.str(), "k was not stored: database is locked\n");
    EXPECT_TRUE(out.str().empty());
    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
  }
  // This test calls the viewer directly, without the fixture's run, so it has to clear the old
  // error itself.
  err.str("");
  // Once the file takes writes again the next command goes through.
  EXPECT_EQ(PrefsViewer(*opened.store).run({"set-array", "j", "int", "4"}, out, err), 0) << err.str();
  // The reason for the earlier failure must not linger once a write has gone through.
  EXPECT_TRUE(opened.store->unsavedReason().empty());
}

struct UsageCase {
  const char* name;
  std::vector<std::string> args;
};

class BadUsageTest : public PrefsViewerTest, public ::testing::WithParamInterface<UsageCase> {};

// The empty store shows that the arguments are checked before anything is written.
TEST_P(BadUsageTest, ExitsWithTwoAndStoresNothing) {
  EXPECT_EQ(run(GetParam().args), 2);
  EXPECT_FALSE(err.str().empty());
  EXPECT_TRUE(out.str().empty());
  EXPECT_TRUE(store.entries().empty());
}

// 2147483648 is one past the int range and 1e39 is past the float range. The colour 1,,2,3 has the
// four parts a colour needs, so it is refused for the empty part and not for the count.
INSTANTIATE_TEST_SUITE_P(
    Args, BadUsageTest,
    ::testing::Values(UsageCase{"Nothing", {}}, UsageCase{"UnknownCommand", {"list"}},
                      UsageCase{"DumpWithExtra", {"dump", "x"}}, UsageCase{"SetWithoutType", {"set-array", "k"}},
                      UsageCase{"GetWithValues", {"get-array", "k", "int", "1"}},
                      UsageCase{"UnknownType", {"set-array", "k", "double", "1"}},
                      UsageCase{"IntTooLarge", {"set-array", "k", "int", "2147483648"}},
                      UsageCase{"IntWithText", {"set-array", "k", "int", "12abc"}},
                      UsageCase{"FloatEmpty", {"set-array", "k", "float", ""}},
                      UsageCase{"FloatTooLarge", {"set-array", "k", "float", "1e39"}},
                      UsageCase{"BoolAsDigit", {"set-array", "k", "bool", "1"}},
                      UsageCase{"VectorTooShort", {"set-array", "k", "vector3", "1,2"}},
                      UsageCase{"VectorTooLong", {"set-array", "k", "vector2", "1,2,3"}},
                      UsageCase{"VectorEmptyPart", {"set-array", "k", "color", "1,,2,3"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsViewerFloats, FormattedFloatsReadBackBitForBit) {
  // 16777217 is 2^24 + 1, which a float cannot hold, so that entry is really 16777216. The last
  // pattern is the largest float below 1.
  std::vector<float> values = {0.1f,
                               1.0f / 3.0f,
                               16777217.0f,
                               std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::max(),
                               -123.456f,
                               std::bit_cast<float>(0x3F7FFFFFu)};
  // A spread of bit patterns across the whole finite range.
  for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 0x00F0F0F1u) values.push_back(std::bit_cast<float>(bits));
  // The sampled patterns stop below 0x7F800000, which is positive infinity, so they are finite and
  // positive; negative values come from the list and the checks below.
  for (float f : values) {
    const std::string text = PrefsViewer::formatFloat(f);
    // Bits are compared because == would treat 0 and -0 as equal and hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(std::strtof(text.c_str(), nullptr)), std::bit_cast<std::uint32_t>(f))
        << text;
  }
  EXPECT_EQ(PrefsViewer::formatFloat(0.1f), "0.1");
  EXPECT_EQ(PrefsViewer::formatFloat(-0.0f), "-0");
  EXPECT_EQ(PrefsViewer::formatFloat(std::numeric_limits<float>::quiet_NaN()), "nan");
}

}  // namespace
}  // namespace reef
