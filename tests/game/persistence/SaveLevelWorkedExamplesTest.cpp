// The worked examples of the record format: each value must encode to exactly
// the listed bytes and text, and the listed text must decode to the value.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/persistence/Base64.h"
#include "game/persistence/SaveLevel.h"
#include "Printers.h"

namespace reef {
namespace {

using test::hexOf;

// Runs one table of known values through SaveLevel in both directions. Each row pairs a value with
// its record bytes and its stored text, plus one callback that writes the value and one that
// checks it after reading. One test encodes and compares the text and the bytes; the other puts
// the listed text into the store by hand and decodes it. As the directions do not depend on each
// other, a matching mistake in writer and reader cannot cancel out.
struct WorkedExample {
  const char* name;
  const char* recordHex;
  std::string stored;  // the whole stored text (string arrays: base64, "|", texts)
  std::function<bool(SaveLevel&, const std::string&)> write;
  std::function<void(SaveLevel&, const std::string&)> expectRead;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<WorkedExample>& examples() {
  static const std::vector<WorkedExample> all = {
      {"FloatArrayOne", "00 00 00 80 3F", "AAAAgD8=",
       [](SaveLevel& s, const std::string& k) { return s.SetFloatArray(k, {1.0f}); },
       [](SaveLevel& s, const std::string& k) { EXPECT_EQ(s.GetFloatArray(k), (std::vector<float>{1.0f})); }},
      {"FloatArrayTwo", "00 00 00 80 3F 00 00 20 C0", "AAAAgD8AACDA",
       [](SaveLevel& s, const std::string& k) { return s.SetFloatArray(k, {1.0f, -2.5f}); },
       [](SaveLevel& s, const std::string& k) {
         // -2.5f is 0xC0200000, hence the bytes 00 00 20 C0 after those of 1.0f. Both values are
         // exact in binary, so plain equality is enough.
         EXPECT_EQ(s.GetFloatArray(k), (std::vector<float>{1.0f, -2.5f}));
       }},
      {"IntArray", "01 01 00 00 00 00 01 00 00", "AQEAAAAAAQAA",
       [](SaveLevel& s, const std::string& k) { return s.SetIntArray(k, {1, 256}); },
       [](SaveLevel& s, const std::string& k) { EXPECT_EQ(s.GetIntArray(k), (std::vector<int>{1, 256})); }},
      {"EmptyIntArray", "01", "AQ==", [](SaveLevel& s, const std::string& k) { return s.SetIntArray(k, {}); },
       [](SaveLevel& s, const std::string& k) { EXPECT_TRUE(s.GetIntArray(k).empty()); }},
      {"SingleVector3", "00 00 00 80 3F 00 00 00 40 00 00 40 40", "AAAAgD8AAABAAABAQA==",
       [](SaveLevel& s, const std::string& k) { return s.SetVector3(k, {1, 2, 3}); },
       [](SaveLevel& s, const std::string& k) { EXPECT_EQ(s.GetVector3(k), (eng::Vec3{1, 2, 3})); }},
      {"Vector3ArrayOne", "05 00 00 80 3F 00 00 00 40 00 00 40 40", "BQAAgD8AAABAAABAQA==",
       [](SaveLevel& s, const std::string& k) { return s.SetVector3Array(k, {{1, 2, 3}}); },
       [](SaveLevel& s, const std::string& k) {
         // Only the code differs from the SingleVector3 row, 05 instead of 00; the twelve bytes
         // that follow are the same.
         EXPECT_EQ(s.GetVector3Array(k), (std::vector<eng::Vec3>{{1, 2, 3}}));
       }},
      {"BoolArray", "02 03 00 00 00 05", "AgMAAAAF",
       [](SaveLevel& s, const std::string& k) { return s.SetBoolArray(k, {true, false, true}); },
       [](SaveLevel& s, const std::string& k) {
         // The last byte, 05, is bits 0 and 2, for elements 0 and 2. The four bytes before it are
         // the count 3.
         EXPECT_EQ(s.GetBoolArray(k), (std::vector<bool>{true, false, true}));
       }},
      {"EmptyBoolArray", "02 00 00 00 00", "AgAAAAA=",
       [](SaveLevel& s, const std::string& k) { return s.SetBoolArray(k, {}); },
       [](SaveLevel& s, const std::string& k) { EXPECT_TRUE(s.GetBoolArray(k).empty()); }},
      {"StringArray", "03 02 01", "AwIB|abc",
       [](SaveLevel& s, const std::string& k) { return s.SetStringArray(k, std::vector<std::string>{"ab", "c"}); },
       [](SaveLevel& s, const std::string& k) {
         // The record holds the code 03 and the lengths 2 and 1, which cut "abc" into "ab" and
         // "c".
         EXPECT_EQ(s.GetStringArray(k), (std::vector<std::string>{"ab", "c"}));
       }},
      {"EmptyStringArray", "03", "Aw==|",
       [](SaveLevel& s, const std::string& k) { return s.SetStringArray(k, std::vector<std::string>{}); },
       [](SaveLevel& s, const std::string& k) { EXPECT_TRUE(s.GetStringArray(k).empty()); }},
  };
  return all;
}

class WorkedExampleTest : public ::testing::TestWithParam<WorkedExample> {
protected:
  eng::MemoryPrefStore store;
  // Built from store, so it has to be declared after it.
  SaveLevel save{store};
  eng::LogCapture log;
  const std::string key = "k";
};

TEST_P(WorkedExampleTest, EncodesToTheListedBytesAndText) {
  const WorkedExample& ex = GetParam();
  ASSERT_TRUE(ex.write(save, key));
  const std::string stored = store.getString(key);
  EXPECT_EQ(stored, ex.stored);
  // The record is the base64 text before any "|".
  std::vector<std::uint8_t> record;
  // Without a "|", find returns npos and the whole text is decoded.
  ASSERT_TRUE(base64Decode(stored.substr(0, stored.find('|')), record));
  EXPECT_EQ(hexOf(record), ex.recordHex);
  EXPECT_TRUE(log.lines().empty());
}

TEST_P(WorkedExampleTest, DecodesTheListedText) {
  const WorkedExample& ex = GetParam();
  // Bypasses the setters, so this test still judges the reader when the writer is broken.
  store.setString(key, ex.stored);
  ex.expectRead(save, key);
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // log.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

// The row names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Records, WorkedExampleTest, ::testing::ValuesIn(examples()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace reef
