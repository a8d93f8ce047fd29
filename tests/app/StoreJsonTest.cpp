// The one rendering of the store shared by --dump and the save inspector.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/lib/Program.h"
#include "app/lib/PrefsViewer.h"
#include "app/lib/StoreJson.h"
#include "tests/app/StoreDumpText.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"

namespace reef {
namespace {

// Checks that stored values are printed as the same valid text by both dump routes. The first
// suite runs validUtf8 over well-formed and broken byte strings. The main test fills one in-memory
// store with hard floats, an extreme integer and strings that need escaping or repair, dumps it
// through dumpJson and PrefsViewer, and compares the printed text key by key before parsing both
// dumps as JSON. The last test pins the empty store.
const std::string R = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

struct Utf8Case {
  const char* name;
  std::string in;
  std::string out;
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class ValidUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(ValidUtf8Test, ReplacesEachMaximalIllFormedPartOnce) {
  EXPECT_EQ(validUtf8(GetParam().in), GetParam().out);
}

// The number of R's shows where a part ends. E2 82 is a valid start cut short, so it becomes one
// R, while 80 cannot follow E0, so E0 80 80 becomes three. "a\x80" "b" is split because a hex
// escape would otherwise swallow the b as another digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, ValidUtf8Test,
    ::testing::Values(Utf8Case{"Empty", "", ""}, Utf8Case{"Ascii", "plain", "plain"},
                      Utf8Case{"TwoThreeAndFourBytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\x9F",
                               "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\x9F"},
                      Utf8Case{"LoneFF", "\xFF", R}, Utf8Case{"LoneContinuation", "a\x80" "b", "a" + R + "b"},
                      Utf8Case{"OverlongTwoBytes", "\xC0\xAF", R + R},
                      Utf8Case{"OverlongThreeBytes", "\xE0\x80\x80", R + R + R},
                      Utf8Case{"Surrogate", "\xED\xA0\x80", R + R + R},
                      Utf8Case{"PastTheLastCodePoint", "\xF4\x90\x80\x80", R + R + R + R},
                      Utf8Case{"LeadF5", "\xF5\x80", R + R}, Utf8Case{"CutAtTheEnd", "ok\xE2\x82", "ok" + R},
                      Utf8Case{"CutBeforeAscii", "\xE2\x82x", R + "x"},
                      Utf8Case{"CutBeforeAWholeSequence", "\xF0\x9F\x90\xF0\x9F\x90\x9F", R + "\xF0\x9F\x90\x9F"},
                      Utf8Case{"EmbeddedNul", std::string("a\0\xFF", 3), std::string("a\0", 2) + R}),
    [](const auto& info) { return std::string(info.param.name); });

// A store holding awkward values, dumped through the engine (--dump) and the
// save inspector: every value prints as the same text in both.
TEST(StoreJson, TheProgramDumpAndTheInspectorPrintEveryValueAlike) {
  // A float's position becomes its key, so the checks at the end rely on this order: f0 is 0.1, f1
  // a third, f9 NaN and f11 minus infinity.
  const std::vector<float> floats = {0.1f,
                                     1.0f / 3.0f,
                                     -2.5f,
                                     16777216.0f,
                                     1e10f,
                                     1e-7f,
                                     -0.0f,
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::quiet_NaN(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity()};
  eng::MemoryPrefStore store;
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < floats.size(); ++i) {
    keys.push_back("f" + std::to_string(i));
    store.setFloat(keys.back(), floats[i]);
  }
  // The smallest 32-bit int is written as a subtraction because 2147483648 does not fit an int
  // literal.
  store.setInt("gold", -2147483647 - 1);
  store.setString("name", "Fish \"one\"\n\\");
  store.setString("odd", "\xFF\xFE bytes");
  store.setInt("key\xFF", 5);
  // The key stored with a raw FF byte is looked up in its repaired form, as the dumps print it.
  keys.insert(keys.end(), {"gold", "name", "odd", "key" + R});

  eng::Engine engine;
  engine.setPrefs(&store);
  const std::string programDump = dumpJson(engine);
  const std::string inspectorDump = PrefsViewer(store).dump();
  // Lookups in the program's dump start here, so a member of the same name earlier in it cannot be
  // picked up.
  const std::size_t prefsAt = programDump.find("\"prefs\": {");
  ASSERT_NE(prefsAt, std::string::npos) << programDump;
  for (const std::string& key : keys) {
    const std::string text = storedump::valueText(programDump, key, prefsAt);
    EXPECT_FALSE(text.empty()) << key;
    EXPECT_EQ(text, storedump::valueText(inspectorDump, key)) << key;
  }
  // Both are JSON that parses, with every key present.
  const nlohmann::json program = nlohmann::json::parse(programDump)["prefs"];
  // NaN does not break this comparison because it is printed as a string; a NaN number would not
  // equal itself.
  EXPECT_EQ(program, nlohmann::json::parse(inspectorDump));
  // Twelve floats and four other keys make 16, so a dropped or merged key shows up here.
  EXPECT_EQ(program.size(), keys.size());

  // Each finite float prints as its shortest decimal, which reads back as the same float.
  for (std::size_t i = 0; i < floats.size(); ++i) {
    const std::string text = storedump::valueText(programDump, keys[i], prefsAt);
    if (!std::isfinite(floats[i])) {
      EXPECT_EQ(text, "\"" + formatFloat(floats[i]) + "\"");
      continue;
    }
    // Comparing bits catches a lost sign on -0.0f, which compares equal to 0.0f by value.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(std::strtof(text.c_str(), nullptr)), std::bit_cast<std::uint32_t>(floats[i]))
        << text;
  }
  EXPECT_EQ(storedump::valueText(programDump, "f0", prefsAt), "0.1");
  // Eight digits are needed: 0.3333333 would read back as the neighbouring float.
  EXPECT_EQ(storedump::valueText(programDump, "f1", prefsAt), "0.33333334");
  EXPECT_EQ(storedump::valueText(programDump, "f9", prefsAt), "\"nan\"");
  EXPECT_EQ(storedump::valueText(programDump, "f11", prefsAt), "\"-inf\"");
  EXPECT_EQ(storedump::valueText(programDump, "odd", prefsAt), "\"" + R + R + " bytes\"");
  // The stored newline is printed as a backslash and an n, so valueText, which cuts at the first
  // real newline, still gets the whole value.
  EXPECT_EQ(storedump::valueText(programDump, "name", prefsAt), "\"Fish \\\"one\\\"\\n\\\\\"");
}

TEST(StoreJson, AnEmptyStoreIsAnEmptyObject) {
  eng::MemoryPrefStore store;
  // A default-constructed json is null, so this also tells an empty object from no value.
  EXPECT_EQ(storeJson(store), nlohmann::json::object());
}

}  // namespace
}  // namespace reef
