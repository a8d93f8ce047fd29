// The behaviour every preference store shares, run against the in-memory
// store and the SQLite file store alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/sqlite/SqlitePrefStore.h"
#include "tests/engine/prefs/PrefTestFiles.h"

using namespace eng;

namespace {

// Runs one set of typed tests twice, once on a store in memory and once on a store in an SQLite
// file, so both must behave alike. Each factory builds its kind of store through make, and the
// fixture captures the log, creates the factory and opens the store before the test body starts.
// After each test the fixture also demands an empty error log, so a call that gives the right
// result but reports an error still fails. Each test begins with an empty store of its own.
struct MemoryStoreFactory {
  std::unique_ptr<PrefStore> make() { return std::make_unique<MemoryPrefStore>(); }
};

// Owns the folder the file lives in, so the factory has to outlive the store it makes.
struct SqliteStoreFactory {
  preftest::TempDir dir;
  std::unique_ptr<PrefStore> make() { return openPrefStore(dir.file("prefs.sqlite")); }
};

template <typename Factory>
class PrefStoreContract : public ::testing::Test {
protected:
  void TearDown() override {
    // Ordinary use never reports a failure.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  }

  LogCapture log;  // first, so it also sees the store being opened
  Factory factory;
  // Needs the factory, so it must be declared after it. Members are destroyed in reverse order,
  // which closes the store before the SQLite factory's folder goes away.
  std::unique_ptr<PrefStore> store = factory.make();
};

using StoreFactories = ::testing::Types<MemoryStoreFactory, SqliteStoreFactory>;
// Gives the two runs readable names in place of the numbers gtest would use. Every type other than
// MemoryStoreFactory is called Sqlite, so a third factory needs its own branch.
class FactoryNames {
public:
  template <typename T>
  static std::string GetName(int) {
    return std::is_same_v<T, MemoryStoreFactory> ? "Memory" : "Sqlite";
  }
};
TYPED_TEST_SUITE(PrefStoreContract, StoreFactories, FactoryNames);

// Values read back with the matching getter, as one comparable text.
std::string readBack(const PrefStore& s, const std::string& key, PrefKind kind) {
  // The kind goes in front, so results of different kinds can never compare equal. The defaults
  // -777 and <default> are values no test stores, which makes a read that found nothing easy to
  // tell apart.
  switch (kind) {
    case PrefKind::Int: return "int " + std::to_string(s.getInt(key, -777));
    // The float is turned into its bit pattern, because to_string on the float itself would round
    // to six decimals. For example 31.25 becomes "float 1106903040".
    case PrefKind::Float: return "float " + std::to_string(std::bit_cast<std::uint32_t>(s.getFloat(key, -777.0f)));
    case PrefKind::String: return "string " + s.getString(key, "<default>");
  }
  return "";
}

// Used both as values and as keys. The entries must differ from one another, since as keys two
// equal ones would overwrite each other and the count of entries would come out too low.
const std::vector<std::string> kAwkwardStrings = {
    "",
    "plain",
    "it's",
    "\"double\" and 'single' quotes",
    "a;b;c;",
    "'); DROP TABLE prefs; --",
    "x' OR '1'='1",
    "?1 ?2 :name @at $dollar %s %d",
    "back\\slash",
    "tab\tnew\nline\rreturn",
    "日本語のテキスト",
    "Ünïcödé ñ ß €",
    "fish \xF0\x9F\x90\x9F and \xF0\x9F\x90\xA0",
    std::string(10000, 'w'),
};

TYPED_TEST(PrefStoreContract, IntsRoundTrip) {
  const std::vector<int> values = {0, 1, -1, 200, 1000000, INT_MAX, INT_MIN};
  // The this-> is needed because the base class depends on the template parameter, and the
  // compiler does not look for plain names there. All values are written before the first is read,
  // so a write that disturbs another key is caught too.
  for (std::size_t i = 0; i < values.size(); ++i) this->store->setInt("int" + std::to_string(i), values[i]);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string key = "int" + std::to_string(i);
    // The default 12345 is not among the stored values, so a lost key cannot pass by chance.
    EXPECT_EQ(this->store->getInt(key, 12345), values[i]) << key;
    EXPECT_TRUE(this->store->hasKey(key)) << key;
  }
}

TYPED_TEST(PrefStoreContract, FloatsRoundTripBitForBit) {
  const std::vector<float> values = {0.0f,
                                     -0.0f,
                                     0.1f,
                                     -3.5f,
                                     1.0f / 3.0f,
                                     FLT_MAX,
                                     -FLT_MAX,
                                     FLT_MIN,
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity()};
  for (std::size_t i = 0; i < values.size(); ++i) this->store->setFloat("f" + std::to_string(i), values[i]);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string key = "f" + std::to_string(i);
    // Compares bits and not numbers, because 0.0f == -0.0f is true although their patterns are 0
    // and 2147483648.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(this->store->getFloat(key, 99.0f)), std::bit_cast<std::uint32_t>(values[i]))
        << key << " stored " << values[i];
  }
}

TYPED_TEST(PrefStoreContract, StringsAreStoredVerbatim) {
  for (std::size_t i = 0; i < kAwkwardStrings.size(); ++i)
    this->store->setString("s" + std::to_string(i), kAwkwardStrings[i]);
  for (std::size_t i = 0; i < kAwkwardStrings.size(); ++i)
    EXPECT_EQ(this->store->getString("s" + std::to_string(i), "<default>"), kAwkwardStrings[i]) << i;
  // Nothing in a value was taken as SQL: every entry is still there.
  EXPECT_EQ(this->store->entries().size(), kAwkwardStrings.size());
}

TYPED_TEST(PrefStoreContract, AwkwardKeysAreStoredVerbatim) {
  // The first string is empty, so an empty key has to work like any other. The stored number is
  // the string's index, which shows when two keys are mixed up.
  for (std::size_t i = 0; i < kAwkwardStrings.size(); ++i) this->store->setInt(kAwkwardStrings[i], static_cast<int>(i));
  for (std::size_t i = 0; i < kAwkwardStrings.size(); ++i) {
    EXPECT_TRUE(this->store->hasKey(kAwkwardStrings[i])) << i;
    EXPECT_EQ(this->store->getInt(kAwkwardStrings[i], -1), static_cast<int>(i)) << i;
  }
  EXPECT_EQ(this->store->entries().size(), kAwkwardStrings.size());
}

TYPED_TEST(PrefStoreContract, EmptyViewsAreEmptyTextNotMissing) {
  // A default string_view has a null pointer and length 0. SQLite binds a null text pointer as
  // NULL, not as empty text, so a store that passes the pointer straight on would fail here.
  this->store->setString("blank", std::string_view{});
  this->store->setInt(std::string_view{}, 5);
  EXPECT_TRUE(this->store->hasKey("blank"));
  EXPECT_EQ(this->store->getString("blank", "<default>"), "");
  // Written through the null view and read through "", which must name the same key.
  EXPECT_EQ(this->store->getInt("", -1), 5);
}

TYPED_TEST(PrefStoreContract, AbsentKeysGiveTheCallersDefault) {
  // Puts one entry in, so the lookups below miss in a store that is not empty.
  this->store->setInt("present", 1);
  EXPECT_FALSE(this->store->hasKey("absent"));
  EXPECT_EQ(this->store->getInt("absent", 42), 42);
  EXPECT_EQ(this->store->getFloat("absent", 2.5f), 2.5f);
  EXPECT_EQ(this->store->getString("absent", "dflt"), "dflt");
  EXPECT_FALSE(this->store->hasKey("Present")) << "keys are case-sensitive";
}

TYPED_TEST(PrefStoreContract, ReadingAnotherKindGivesTheReadersDefault) {
  this->store->setInt("i", 7);
  this->store->setFloat("f", 7.5f);
  this->store->setString("s", "7");
  // The kind decides, not whether a conversion would be possible: the int 7 is not read as 7.0,
  // and further down the text "7" is not read as a number.
  EXPECT_EQ(this->store->getFloat("i", -1.5f), -1.5f);
  EXPECT_EQ(this->store->getString("i", "d"), "d");
  EXPECT_EQ(this->store->getInt("f", -1), -1);
  EXPECT_EQ(this->store->getString("f", "d"), "d");
  EXPECT_EQ(this->store->getInt("s", -1), -1);
  EXPECT_EQ(this->store->getFloat("s", -1.5f), -1.5f);
  // The mismatched reads did not disturb the values.
  EXPECT_EQ(this->store->getInt("i", 0), 7);
  EXPECT_EQ(this->store->getFloat("f", 0.0f), 7.5f);
  EXPECT_EQ(this->store->getString("s", ""), "7");
}

TYPED_TEST(PrefStoreContract, WritingAnotherKindReplacesTheValue) {
  const PrefKind kinds[] = {PrefKind::Int, PrefKind::Float, PrefKind::String};
  auto write = [this](const std::string& key, PrefKind kind) {
    switch (kind) {
      case PrefKind::Int: this->store->setInt(key, 31); break;
      case PrefKind::Float: this->store->setFloat(key, 31.25f); break;
      case PrefKind::String: this->store->setString(key, "thirty-one"); break;
    }
  };
  // Must give the same wording as readBack for the values that write stores, so the two have to be
  // changed together.
  auto written = [](PrefKind kind) -> std::string {
    switch (kind) {
      case PrefKind::Int: return "int 31";
      case PrefKind::Float: return "float " + std::to_string(std::bit_cast<std::uint32_t>(31.25f));
      case PrefKind::String: return "string thirty-one";
    }
    return "";
  };
  for (PrefKind from : kinds) {
    for (PrefKind to : kinds) {
      if (from == to) continue;
      // Every pair of kinds gets its own key, so one pair cannot hide what another left behind.
      const std::string key = std::string(prefKindName(from)) + "->" + prefKindName(to);
      write(key, from);
      write(key, to);
      EXPECT_EQ(readBack(*this->store, key, to), written(to)) << key;
      // Reading the key "absent", which is not written here, gives the plain default for that
      // kind, such as "int -777". The old kind must look just the same.
      EXPECT_EQ(readBack(*this->store, key, from), readBack(*this->store, "absent", from))
          << key << ": the old kind must read as the default";
    }
  }
  const std::vector<PrefEntry> all = this->store->entries();
  // Three kinds with two others each make 3 × 2 = 6 keys, although 12 writes were made.
  ASSERT_EQ(all.size(), 6u) << "a key holds one value at a time";
  // The part after the arrow names the kind written last. In "x->y" find gives 1, and adding 2
  // steps over both characters of the arrow to "y".
  for (const PrefEntry& e : all) EXPECT_EQ(e.key.substr(e.key.find("->") + 2), prefKindName(e.kind)) << e.key;
}

TYPED_TEST(PrefStoreContract, OverwritingKeepsOneEntry) {
  this->store->setInt("gold", 200);
  this->store->setInt("gold", 150);
  this->store->setString("name", "a");
  this->store->setString("name", "b");
  EXPECT_EQ(this->store->getInt("gold", 0), 150);
  EXPECT_EQ(this->store->getString("name", ""), "b");
  EXPECT_EQ(this->store->entries().size(), 2u);
}

TYPED_TEST(PrefStoreContract, DeletingKeysAndEverything) {
  this->store->setInt("a", 1);
  this->store->setFloat("b", 2.0f);
  this->store->setString("c", "3");
  this->store->deleteKey("b");
  // Deleting a key that is not there must do nothing and report nothing; the check in TearDown
  // would catch a logged error.
  this->store->deleteKey("never-there");
  EXPECT_FALSE(this->store->hasKey("b"));
  EXPECT_EQ(this->store->getFloat("b", -2.0f), -2.0f);
  EXPECT_EQ(this->store->getInt("a", 0), 1);
  EXPECT_EQ(this->store->getString("c", ""), "3");

  this->store->deleteAll();
  EXPECT_TRUE(this->store->entries().empty());
  EXPECT_FALSE(this->store->hasKey("a"));
  this->store->setInt("a", 9);
  EXPECT_EQ(this->store->getInt("a", 0), 9) << "the store keeps working after deleteAll";
}

TYPED_TEST(PrefStoreContract, EntriesAreOrderedByKeyWithTheirValues) {
  // Chosen so that byte order differs from other likely orders: capitals come before small
  // letters, "a10" before "a2", and the accented word after "~".
  const std::vector<std::string> keys = {"gold", "Gold", "b", "a10", "a2", "a", "_x", "Z", "\xC3\xA9t\xC3\xA9", "~", "0"};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // The index picks the kind by its remainder: "gold" at 0 is the int 0, "Gold" at 1 the float
    // 1.5, "b" at 2 the string "v2".
    if (i % 3 == 0) this->store->setInt(keys[i], static_cast<int>(i));
    if (i % 3 == 1) this->store->setFloat(keys[i], static_cast<float>(i) + 0.5f);
    if (i % 3 == 2) this->store->setString(keys[i], "v" + std::to_string(i));
  }
  std::vector<std::string> sorted = keys;
  std::sort(sorted.begin(), sorted.end());  // byte order, as UTF-8 text sorts

  const std::vector<PrefEntry> all = this->store->entries();
  ASSERT_EQ(all.size(), keys.size());
  for (std::size_t j = 0; j < all.size(); ++j) {
    EXPECT_EQ(all[j].key, sorted[j]) << "position " << j;
    // Goes back from the sorted position to the index the value was made from. The key "0" comes
    // first in order but has index 10, and 10 % 3 = 1, so it must hold the float 10.5.
    const std::size_t i = static_cast<std::size_t>(std::find(keys.begin(), keys.end(), all[j].key) - keys.begin());
    // A key that was not found gives keys.size(), so this stops before a wrong index is used.
    ASSERT_LT(i, keys.size());
    if (i % 3 == 0) {
      EXPECT_EQ(all[j].kind, PrefKind::Int);
      // std::get throws if the value holds another type than the one asked for, so value and kind
      // are checked against each other.
      EXPECT_EQ(std::get<int>(all[j].value), static_cast<int>(i));
    } else if (i % 3 == 1) {
      EXPECT_EQ(all[j].kind, PrefKind::Float);
      EXPECT_EQ(std::get<float>(all[j].value), static_cast<float>(i) + 0.5f);
    } else {
      EXPECT_EQ(all[j].kind, PrefKind::String);
      EXPECT_EQ(std::get<std::string>(all[j].value), "v" + std::to_string(i));
    }
  }
}

TYPED_TEST(PrefStoreContract, SaveKeepsEveryValue) {
  this->store->setInt("i", 3);
  this->store->setString("s", "x");
  // Saved in the middle and again at the end: a save must neither drop earlier values nor stop
  // later writes.
  this->store->save();
  this->store->setFloat("f", 1.5f);
  this->store->save();
  EXPECT_EQ(this->store->getInt("i", 0), 3);
  EXPECT_EQ(this->store->getString("s", ""), "x");
  EXPECT_EQ(this->store->getFloat("f", 0.0f), 1.5f);
}

}  // namespace
