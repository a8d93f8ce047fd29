// Undecodable stored texts: every reader logs exactly one error naming the key
// and gives an empty result, and never reads past the record.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/persistence/SaveLevel.h"
#include "Printers.h"

namespace reef {
namespace {

// Reads key with one reader; true when the result is empty.
using Reader = std::function<bool(SaveLevel&, const std::string&)>;

// Each reader wraps one typed getter and reports only whether the result was empty, which lets one
// table mix getters with different element types.
const Reader kFloats = [](SaveLevel& s, const std::string& k) { return s.GetFloatArray(k).empty(); };
const Reader kInts = [](SaveLevel& s, const std::string& k) { return s.GetIntArray(k).empty(); };
const Reader kVector2s = [](SaveLevel& s, const std::string& k) { return s.GetVector2Array(k).empty(); };
const Reader kVector3s = [](SaveLevel& s, const std::string& k) { return s.GetVector3Array(k).empty(); };
const Reader kQuaternions = [](SaveLevel& s, const std::string& k) { return s.GetQuaternionArray(k).empty(); };
const Reader kColors = [](SaveLevel& s, const std::string& k) { return s.GetColorArray(k).empty(); };
const Reader kBools = [](SaveLevel& s, const std::string& k) { return s.GetBoolArray(k).empty(); };
const Reader kStrings = [](SaveLevel& s, const std::string& k) { return s.GetStringArray(k).empty(); };

// One stored text, the getter to try on it and the exact error expected.
struct BadText {
  const char* name;
  std::string stored;
  Reader read;
  std::string error;  // the one error line expected
};

// Ends in the key name k, so it matches only texts stored under that key, as ReadErrorTest does.
const std::string kCorrupt = "Corrupt preference file for k";

// The expected message depends on the order of the checks: the length must fit the reader's
// element size before the type is looked at. A Vector3 has 12 bytes, no multiple of a colour's 16,
// so it reads as corrupt. A quaternion has 16 bytes like a colour, so it passes the size check and
// is reported as the wrong type.
const std::vector<BadText>& badTexts() {
  static const std::vector<BadText> all = {
      // The size check passes (c = 1 for both), so the type check speaks.
      {"IntRecordReadAsFloats", "AQEAAAAAAQAA", kFloats, "k is not a Float array"},
      {"FloatRecordReadAsInts", "AAAAgD8=", kInts, "k is not a Int32 array"},
      {"Vector3RecordReadAsColors", "BQAAgD8AAABAAABAQA==", kColors, kCorrupt},
      {"Vector3CodeWithTwoFloatsReadAsVector2s", "BQAAgD8AAABA", kVector2s, "k is not a Vector2 array"},
      // One Vector2 element (8 bytes) is no multiple of 12: the size check comes first.
      {"Vector2RecordReadAsVector3s", "BAAAgD8AAABA", kVector3s, kCorrupt},
      {"QuaternionRecordReadAsColors", "BgAAgD8AAABAAABAQAAAgEA=", kColors, "k is not a Color array"},
      {"EmptyTextAsFloats", "", kFloats, kCorrupt},
      {"TruncatedFloat", "AAAAgA==", kFloats, kCorrupt},
      {"NotBase64AsFloats", "AAAA*D8=", kFloats, kCorrupt},
      {"NotBase64AsQuaternions", "not base64!", kQuaternions, kCorrupt},
      {"UnpaddedBase64", "AAAAgD8", kFloats, kCorrupt},
      {"PaddingInTheMiddle", "AQ==AQ==", kInts, kCorrupt},
      {"BoolShorterThanFive", "AgMAAA==", kBools, kCorrupt},
      {"BoolEmptyText", "", kBools, kCorrupt},
      {"BoolOfAnotherType", "AQEAAAAAAQAA", kBools, "k is not a boolean array"},
      // 02 FF FF FF FF: a count of -1.
      {"BoolNegativeCount", "Av////8=", kBools, kCorrupt},
      {"BoolNotBase64", "Ag*AAAA=", kBools, kCorrupt},
      {"StringNoSeparator", "AwIBabc", kStrings, kCorrupt},
      {"StringSeparatorTooEarly", "Aw|abc", kStrings, kCorrupt},
      {"StringPrefixNotBase64", "Aw=A|abc", kStrings, kCorrupt},
      {"StringOfAnotherType", "AQ==|abc", kStrings, "k is not a string array"},
      {"StringTextsTooShort", "AwIB|ab", kStrings, kCorrupt},
      {"StringTextsEmpty", "AwIB|", kStrings, kCorrupt},
      // Length 1 but the next character needs two units.
      {"StringLengthSplitsAPair", "AwEB|\xF0\x9F\x98\x80x", kStrings, kCorrupt},
      {"StringTextNotUtf8", "AwIB|a\xFF" "c", kStrings, kCorrupt},
  };
  // The table is static, so the returned reference stays valid after the call. It copies the
  // readers and kCorrupt, which are defined earlier in this file and so are initialised first.
  return all;
}

class ReadErrorTest : public ::testing::TestWithParam<BadText> {
protected:
  // Must be declared before save, which is built from it; members are initialised in order of
  // declaration.
  eng::MemoryPrefStore store;
  SaveLevel save{store};
  eng::LogCapture log;
};

// Comparing the whole error list checks the wording and also that no second error follows, for
// example one from the size check and another from the type check.
TEST_P(ReadErrorTest, LogsOneErrorAndGivesAnEmptyResult) {
  const BadText& t = GetParam();
  store.setString("k", t.stored);
  EXPECT_TRUE(t.read(save, "k"));
  EXPECT_EQ(log.errors(), std::vector<std::string>{t.error});
}

INSTANTIATE_TEST_SUITE_P(StoredTexts, ReadErrorTest, ::testing::ValuesIn(badTexts()),
                         [](const auto& info) { return std::string(info.param.name); });

// The key exists but holds an int, so the string read finds no text, and that counts as a corrupt
// record. A missing key, by contrast, gives an empty result without any error.
TEST(SaveLevelReadErrors, AKeyOfAnotherStoreKindReadsAsAnEmptyRecord) {
  eng::MemoryPrefStore store;
  SaveLevel save(store);
  eng::LogCapture log;
  store.setInt("n", 5);
  EXPECT_TRUE(save.GetFloatArray("n").empty());
  EXPECT_TRUE(save.GetBoolArray("n").empty());
  EXPECT_TRUE(save.GetStringArray("n").empty());
  EXPECT_EQ(log.errors(), (std::vector<std::string>{"Corrupt preference file for n", "Corrupt preference file for n",
                                                    "Corrupt preference file for n"}));
}

// A broken record gives the type's own empty value: zeros, or the identity for a quaternion.
TEST(SaveLevelReadErrors, SingleValueReadersFallBackOnUndecodableText) {
  eng::MemoryPrefStore store;
  SaveLevel save(store);
  eng::LogCapture log;
  store.setString("k", "garbage!");
  // The caller's default of (7, 7) is not returned here, because the key is present; its text just
  // cannot be decoded.
  EXPECT_EQ(save.GetVector2("k", {7, 7}), (eng::Vec2{0, 0}));
  EXPECT_EQ(save.GetVector3("k"), (eng::Vec3{0, 0, 0}));
  EXPECT_EQ(save.GetQuaternion("k"), Quaternion::identity());
  EXPECT_EQ(save.GetColor("k"), (eng::Color{0, 0, 0, 0}));
  // One error for each of the four reads.
  EXPECT_EQ(log.errors().size(), 4u);
}

// Absence is normal before the first save, so neither the array getters nor the single-value ones
// may log. The last check looks at lines of every level, not just errors.
TEST(SaveLevelReadErrors, MissingKeysAreNoError) {
  eng::MemoryPrefStore store;
  SaveLevel save(store);
  eng::LogCapture log;
  EXPECT_TRUE(save.GetFloatArray("none").empty());
  EXPECT_TRUE(save.GetIntArray("none").empty());
  EXPECT_TRUE(save.GetVector2Array("none").empty());
  EXPECT_TRUE(save.GetVector3Array("none").empty());
  EXPECT_TRUE(save.GetQuaternionArray("none").empty());
  EXPECT_TRUE(save.GetColorArray("none").empty());
  EXPECT_TRUE(save.GetBoolArray("none").empty());
  EXPECT_TRUE(save.GetStringArray("none").empty());
  EXPECT_EQ(save.GetVector3("none"), (eng::Vec3{0, 0, 0}));
  EXPECT_EQ(save.GetQuaternion("none"), Quaternion::identity());
  EXPECT_EQ(save.GetColor("none"), (eng::Color{0, 0, 0, 0}));
  save.ShowArrayType("none");
  EXPECT_TRUE(log.lines().empty());
}

// One stored text and the single log line, with its level, that ShowArrayType should give for it.
struct ShowCase {
  const char* name;
  std::string stored;
  eng::LogLevel level;
  std::string line;  // empty: nothing logged
};

class ShowArrayTypeTest : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ShowArrayTypeTest, LogsTheTypeCodeName) {
  const ShowCase& c = GetParam();
  eng::MemoryPrefStore store;
  SaveLevel save(store);
  eng::LogCapture log;
  store.setString("k", c.stored);
  save.ShowArrayType("k");
  // An empty expected line means that silence is the correct result, so the log as a whole must be
  // empty.
  if (c.line.empty()) {
    EXPECT_TRUE(log.lines().empty());
  } else {
    // Must be an ASSERT, because the checks below index the first line.
    ASSERT_EQ(log.lines().size(), 1u);
    // The level is compared too, since a type name is logged as information and an undecodable
    // text as an error.
    EXPECT_EQ(log.lines()[0].level, c.level);
    EXPECT_EQ(log.lines()[0].text, c.line);
  }
}

// The type code alone is enough, so a record without a body is still named, and a code that has no
// name is shown as its number. Empty text logs nothing here, although the array getters call it
// corrupt. A string array fails because the separator and the texts after it are decoded along
// with the prefix.
INSTANTIATE_TEST_SUITE_P(
    Records, ShowArrayTypeTest,
    ::testing::Values(ShowCase{"Float", "AAAAgD8=", eng::LogLevel::Info, "k is a Float array"},
                      ShowCase{"Vector3", "BQAAgD8AAABAAABAQA==", eng::LogLevel::Info, "k is a Vector3 array"},
                      ShowCase{"TypeCodeOnly", "Ag==", eng::LogLevel::Info, "k is a Bool array"},
                      ShowCase{"UnnamedCode", "CQ==", eng::LogLevel::Info, "k is a 9 array"},
                      ShowCase{"EmptyText", "", eng::LogLevel::Info, ""},
                      // The whole text of a string array is not base64.
                      ShowCase{"StringArray", "AwIB|abc", eng::LogLevel::Error, "Corrupt preference file for k"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace reef
