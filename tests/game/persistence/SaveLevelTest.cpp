// SaveLevel behaviour beyond the worked examples: empty arrays, single values
// against arrays, booleans, 64-bit integers, defaults, byte order and strings.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/persistence/Base64.h"
#include "game/persistence/SaveLevel.h"
#include "Printers.h"
#include "StoreDoubles.h"

namespace reef {
namespace {

using test::hexOf;

// Checks how SaveLevel turns arrays, single vectors, booleans and 64-bit integers into entries of
// a preference store and back, mostly at the edges of each format. A test usually writes through
// SaveLevel, then looks at the raw entry, the value read back and the captured log. Others put
// hand-made text straight into the store to show how short, padded or corrupt records read. The
// fixture gives each TEST_F a fresh store, SaveLevel and log, while the parameterized suites build
// their own store and SaveLevel for each row of their tables.
class SaveLevelTest : public ::testing::Test {
protected:
  // Returns the binary record under a key as spaced hex. String arrays keep their texts after the
  // first "|", so the text is cut there; with no "|", find gives npos and substr keeps the whole
  // text. A failed decode is reported but does not stop the calling test.
  std::string recordOf(const std::string& key) {
    std::vector<std::uint8_t> bytes;
    const std::string text = store.getString(key);
    EXPECT_TRUE(base64Decode(text.substr(0, text.find('|')), bytes)) << text;
    return hexOf(bytes);
  }
  // Must stay declared before save: members are initialised in declaration order, and save is
  // constructed from this store.
  eng::MemoryPrefStore store;
  SaveLevel save{store};
  eng::LogCapture log;
};

// ---- empty arrays ----

struct EmptyCase {
  const char* name;
  std::function<bool(SaveLevel&)> write;
  std::function<bool(SaveLevel&)> readIsEmpty;
  // The whole stored text, not just its base64 part, which is why the String row ends in "|".
  const char* stored;
};

class EmptyArrayTest : public ::testing::TestWithParam<EmptyCase> {};

// The empty log matters as much as the empty result: a corrupt record also reads as an empty
// array, and the message is what tells the two apart.
TEST_P(EmptyArrayTest, WritesTheShortestRecordAndReadsBackEmptyWithoutAMessage) {
  const EmptyCase& c = GetParam();
  eng::MemoryPrefStore store;
  SaveLevel save(store);
  eng::LogCapture log;
  ASSERT_TRUE(c.write(save));
  EXPECT_EQ(store.getString("k"), c.stored);
  EXPECT_TRUE(c.readIsEmpty(save));
  EXPECT_TRUE(log.lines().empty());
}

// Each text is the base64 of a one-byte kind code: "AQ==" is 01, "BA==" is 04, "Bw==" is 07. Bool
// is longer because its code 02 is followed by a four-byte element count, here 00 00 00 00. The
// string record is the code 03 with no length bytes, then the separator with no text after it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EmptyArrayTest,
    ::testing::Values(
        EmptyCase{"Float", [](SaveLevel& s) { return s.SetFloatArray("k", {}); },
                  [](SaveLevel& s) { return s.GetFloatArray("k").empty(); }, "AA=="},
        EmptyCase{"Int", [](SaveLevel& s) { return s.SetIntArray("k", {}); },
                  [](SaveLevel& s) { return s.GetIntArray("k").empty(); }, "AQ=="},
        EmptyCase{"Vector2", [](SaveLevel& s) { return s.SetVector2Array("k", {}); },
                  [](SaveLevel& s) { return s.GetVector2Array("k").empty(); }, "BA=="},
        EmptyCase{"Vector3", [](SaveLevel& s) { return s.SetVector3Array("k", {}); },
                  [](SaveLevel& s) { return s.GetVector3Array("k").empty(); }, "BQ=="},
        EmptyCase{"Quaternion", [](SaveLevel& s) { return s.SetQuaternionArray("k", {}); },
                  [](SaveLevel& s) { return s.GetQuaternionArray("k").empty(); }, "Bg=="},
        EmptyCase{"Color", [](SaveLevel& s) { return s.SetColorArray("k", {}); },
                  [](SaveLevel& s) { return s.GetColorArray("k").empty(); }, "Bw=="},
        EmptyCase{"Bool", [](SaveLevel& s) { return s.SetBoolArray("k", {}); },
                  [](SaveLevel& s) { return s.GetBoolArray("k").empty(); }, "AgAAAAA="},
        EmptyCase{"String", [](SaveLevel& s) { return s.SetStringArray("k", std::vector<std::string>{}); },
                  [](SaveLevel& s) { return s.GetStringArray("k").empty(); }, "Aw==|"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- every kind round-trips, bit for bit ----

float floatFromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }
// Comparing bits is needed because float equality says NaN differs from itself and -0.0f equals
// 0.0f.
std::uint32_t bitsOf(float f) { return std::bit_cast<std::uint32_t>(f); }

// Covers values that arithmetic or a text conversion could alter: both zeros, NaNs with payloads,
// infinity, the smallest denormal and the largest finite float.
TEST_F(SaveLevelTest, FloatsKeepTheirExactBits) {
  const std::vector<float> values = {
      0.0f, -0.0f, floatFromBits(0x7FC01234u) /* NaN with a payload */, floatFromBits(0xFF800001u),
      std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min(),
      std::numeric_limits<float>::max(), -1.17549435e-38f, 0.1f};
  ASSERT_TRUE(save.SetFloatArray("k", values));
  const std::vector<float> back = save.GetFloatArray("k");
  // Stops the test on a size mismatch, since the loop below indexes both vectors by the size of
  // the first.
  ASSERT_EQ(back.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(bitsOf(back[i]), bitsOf(values[i])) << i;
}

// After the code 01, each int takes four bytes with the lowest first: 0x12345678 becomes 78 56 34
// 12, and the minimum int, 0x80000000, becomes 00 00 00 80.
TEST_F(SaveLevelTest, IntsAreLittleEndianTwosComplement) {
  ASSERT_TRUE(save.SetIntArray("k", {-1, std::numeric_limits<int>::min(), 0x12345678}));
  EXPECT_EQ(recordOf("k"), "01 FF FF FF FF 00 00 00 80 78 56 34 12");
  EXPECT_EQ(save.GetIntArray("k"), (std::vector<int>{-1, std::numeric_limits<int>::min(), 0x12345678}));
}

// The components are all different, so a swapped pair would show in the bytes. For example 1.0f is
// 0x3F800000 and is stored as 00 00 80 3F. The elements follow one another with no count; the
// reader has to work it out from the record's length.
TEST_F(SaveLevelTest, VectorArraysKeepComponentOrder) {
  ASSERT_TRUE(save.SetVector2Array("v2", {{1, 2}, {3, 4}}));
  ASSERT_TRUE(save.SetQuaternionArray("q", {{1, 2, 3, 4}}));
  ASSERT_TRUE(save.SetColorArray("c", {{0.25f, 0.5f, 0.75f, 1}}));
  EXPECT_EQ(recordOf("v2"), "04 00 00 80 3F 00 00 00 40 00 00 40 40 00 00 80 40");
  EXPECT_EQ(recordOf("q"), "06 00 00 80 3F 00 00 00 40 00 00 40 40 00 00 80 40");
  EXPECT_EQ(recordOf("c"), "07 00 00 80 3E 00 00 00 3F 00 00 40 3F 00 00 80 3F");
  EXPECT_EQ(save.GetVector2Array("v2"), (std::vector<eng::Vec2>{{1, 2}, {3, 4}}));
  EXPECT_EQ(save.GetQuaternionArray("q"), (std::vector<Quaternion>{{1, 2, 3, 4}}));
  EXPECT_EQ(save.GetColorArray("c"), (std::vector<eng::Color>{{0.25f, 0.5f, 0.75f, 1}}));
  EXPECT_TRUE(log.lines().empty());
}

// A single value is stored under the float array code 00, whereas an array of the same type has a
// code of its own.
TEST_F(SaveLevelTest, SingleValuesAreFloatRecordsAndDifferFromOneElementArrays) {
  ASSERT_TRUE(save.SetVector2("v2", {1, 2}));
  ASSERT_TRUE(save.SetQuaternion("q", {1, 2, 3, 4}));
  ASSERT_TRUE(save.SetColor("c", {1, 2, 3, 4}));
  EXPECT_EQ(recordOf("v2"), "00 00 00 80 3F 00 00 00 40");
  EXPECT_EQ(recordOf("q"), "00 00 00 80 3F 00 00 00 40 00 00 40 40 00 00 80 40");
  // Same four numbers, same record: nothing in a single value's entry tells a colour from a
  // quaternion.
  EXPECT_EQ(recordOf("c"), recordOf("q"));
  EXPECT_EQ(save.GetVector2("v2", {9, 9}), (eng::Vec2{1, 2}));
  EXPECT_EQ(save.GetQuaternion("q"), (Quaternion{1, 2, 3, 4}));
  EXPECT_EQ(save.GetColor("c"), (eng::Color{1, 2, 3, 4}));
  // A one-element Vector3 array (code 5) is no single vector.
  ASSERT_TRUE(save.SetVector3Array("arr", {{1, 2, 3}}));
  // The wrong kind code gives zero and an error, although the twelve bytes after the code are the
  // same as those of a single vector.
  EXPECT_EQ(save.GetVector3("arr"), (eng::Vec3{0, 0, 0}));
  EXPECT_EQ(log.errors(), std::vector<std::string>{"arr is not a Float array"});
}

// The key holds two floats, one too few for a Vec3. The kind is right, so no error is logged.
TEST_F(SaveLevelTest, Vector3OfAVector2KeyIsZeroWithoutAMessage) {
  ASSERT_TRUE(save.SetVector2("k", {5, 6}));
  EXPECT_EQ(save.GetVector3("k"), (eng::Vec3{0, 0, 0}));
  // The caller's default does not stand in for a short record; it is used when the key is missing.
  EXPECT_EQ(save.GetVector3("k", {7, 8, 9}), (eng::Vec3{0, 0, 0}));
  EXPECT_TRUE(log.lines().empty());
}

// Reading a Vec3 needs at least three floats and ignores those that follow, so the 8 is dropped
// silently.
TEST_F(SaveLevelTest, Vector3OfAQuaternionKeyIsItsFirstThreeComponents) {
  ASSERT_TRUE(save.SetQuaternion("k", {5, 6, 7, 8}));
  EXPECT_EQ(save.GetVector3("k"), (eng::Vec3{5, 6, 7}));
  EXPECT_TRUE(log.lines().empty());
}

// The fallback for a short record depends on the type: zero for vectors and colours, but the
// identity for a quaternion. The {9, 9} passed for "one" is not used, because the key exists.
TEST_F(SaveLevelTest, ShortFloatRecordsGiveTheFallbacks) {
  ASSERT_TRUE(save.SetFloatArray("one", {5}));
  ASSERT_TRUE(save.SetFloatArray("three", {5, 6, 7}));
  EXPECT_EQ(save.GetVector2("one", {9, 9}), (eng::Vec2{0, 0}));
  EXPECT_EQ(save.GetQuaternion("three"), Quaternion::identity());
  EXPECT_EQ(save.GetColor("three"), (eng::Color{0, 0, 0, 0}));
  EXPECT_TRUE(log.lines().empty());
}

// ---- boolean arrays ----

TEST_F(SaveLevelTest, BoolArraysPackBitsLowFirstAndLeaveSpareBitsZero) {
  // Nine elements need two bytes of bits. Elements 0, 1 and 7 give 01 + 02 + 80 = 83, and element
  // 8 is the lowest bit of the second byte, 01. The count 09 00 00 00 comes first, because the
  // bytes alone could mean anything from 9 to 16 elements.
  ASSERT_TRUE(save.SetBoolArray("k", {true, true, false, false, false, false, false, true, true}));
  EXPECT_EQ(recordOf("k"), "02 09 00 00 00 83 01");
  EXPECT_EQ(save.GetBoolArray("k"), (std::vector<bool>{true, true, false, false, false, false, false, true, true}));
}

// The count decides the length of the result; bits that the record lacks read as false instead of
// making it corrupt.
TEST_F(SaveLevelTest, BoolCountBeyondTheStoredBitsReadsFalse) {
  // Count 10, one byte of bits: elements 8 and 9 are not stored.
  store.setString("k", base64Encode(test::hex("02 0A 00 00 00 FF")));
  EXPECT_EQ(save.GetBoolArray("k"),
            (std::vector<bool>{true, true, true, true, true, true, true, true, false, false}));
  // Count 12, no bits at all.
  store.setString("k", base64Encode(test::hex("02 0C 00 00 00")));
  EXPECT_EQ(save.GetBoolArray("k"), std::vector<bool>(12, false));
  EXPECT_TRUE(log.lines().empty());
}

// FD is 11111101 in binary, so reading from the lowest bit gives true, false. The other six bits
// and the whole FF byte lie beyond the count of 2.
TEST_F(SaveLevelTest, StoredBitsBeyondTheCountAreDropped) {
  store.setString("k", base64Encode(test::hex("02 02 00 00 00 FD FF")));
  EXPECT_EQ(save.GetBoolArray("k"), (std::vector<bool>{true, false}));
}

TEST_F(SaveLevelTest, AnImplausibleBoolCountIsCorruption) {
  // The count bytes FF FF FF 7F are 0x7FFFFFFF, far above kMaxBoolCount, so the record is refused
  // instead of being padded to that size.
  store.setString("k", base64Encode(test::hex("02 FF FF FF 7F 01")));
  EXPECT_TRUE(save.GetBoolArray("k").empty());
  EXPECT_EQ(log.errors(), std::vector<std::string>{"Corrupt preference file for k"});
  // Drops the expected error so that the last check of the test sees only what the accepted count
  // logs.
  log.clear();
  // The largest accepted count is still padded.
  store.setString("k", base64Encode(test::hex("02 00 00 00 01 01")));
  // The count bytes 00 00 00 01 are 0x01000000, or 16777216 elements. The single byte 01 sets
  // element 0, and the rest are padding.
  const std::vector<bool> big = save.GetBoolArray("k");
  ASSERT_EQ(big.size(), static_cast<std::size_t>(SaveLevel::kMaxBoolCount));
  EXPECT_TRUE(big[0]);
  EXPECT_FALSE(big[1]);
  EXPECT_FALSE(big.back());
  EXPECT_TRUE(log.lines().empty());
}

// ---- single booleans ----

struct BoolCase {
  const char* name;
  // When false, the key is left unset and stored is ignored.
  bool present;
  int stored;
  bool defaultValue;
  // Picks the GetBool overload; defaultValue has no effect on the plain form.
  bool withDefault;  // plain form when false
  bool expected;
};

class GetBoolTest : public ::testing::TestWithParam<BoolCase> {};

// A stored int other than 1 is false, even 2 or -1 and even when the default is true. The default
// counts only when the key is absent.
TEST_P(GetBoolTest, IsTrueExactlyWhenTheIntIsOne) {
  const BoolCase& c = GetParam();
  eng::MemoryPrefStore store;
  SaveLevel save(store);
  if (c.present) store.setInt("b", c.stored);
  EXPECT_EQ(c.withDefault ? save.GetBool("b", c.defaultValue) : save.GetBool("b"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, GetBoolTest,
    ::testing::Values(BoolCase{"MissingPlain", false, 0, false, false, false},
                      BoolCase{"MissingDefaultTrue", false, 0, true, true, true},
                      BoolCase{"MissingDefaultFalse", false, 0, false, true, false},
                      BoolCase{"ZeroDefaultTrue", true, 0, true, true, false},
                      BoolCase{"OneDefaultFalse", true, 1, false, true, true},
                      BoolCase{"OnePlain", true, 1, false, false, true},
                      BoolCase{"TwoDefaultTrue", true, 2, true, true, false},
                      BoolCase{"TwoPlain", true, 2, false, false, false},
                      BoolCase{"MinusOneDefaultTrue", true, -1, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The default of -5 is neither 0 nor 1, so a key that was not written would fail the check instead
// of passing as false.
TEST_F(SaveLevelTest, SetBoolStoresOneOrZero) {
  ASSERT_TRUE(save.SetBool("t", true));
  ASSERT_TRUE(save.SetBool("f", false));
  EXPECT_EQ(store.getInt("t", -5), 1);
  EXPECT_EQ(store.getInt("f", -5), 0);
}

// ---- 64-bit integers ----

TEST_F(SaveLevelTest, MinusOneLongIsMinusOneInBothHalves) {
  // A 64-bit value is kept as two int entries named after the key, with no entry under the key
  // itself. Code that looks for or deletes "L" alone would therefore miss it.
  save.SetLong("L", -1);
  EXPECT_EQ(store.getInt("L_lowBits", 0), -1);
  EXPECT_EQ(store.getInt("L_highBits", 0), -1);
  EXPECT_FALSE(store.hasKey("L"));
  EXPECT_EQ(save.GetLong("L"), -1);
  EXPECT_EQ(save.GetLong("L", 99), -1);
}

TEST_F(SaveLevelTest, LongsRoundTrip) {
  // These values stress the join of the halves. 0xFFFFFFFF has the low half -1 and the high half
  // 0; if the low half were sign-extended, it would read back as -1. -4294967296 is the reverse,
  // high half -1 and low half 0.
  for (std::int64_t v : {std::int64_t{0}, std::int64_t{1} << 32, std::int64_t{0xFFFFFFFF}, std::int64_t{-4294967296},
                         std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                         std::int64_t{0x123456789ABCDEF0}}) {
    save.SetLong("L", v);
    EXPECT_EQ(save.GetLong("L"), v);
  }
}

// Each half falls back separately to the same half of the default, so a result can mix stored and
// default bits.
TEST_F(SaveLevelTest, AMissingHalfComesFromTheDefault) {
  // Only the low half: its bits unsigned, the high half from 5 (that is 0).
  store.setInt("L_lowBits", -7);
  // -7 as 32 unsigned bits is 0xFFFFFFF9, or 4294967289. The high half of 5 is 0, so the result is
  // positive.
  EXPECT_EQ(save.GetLong("L", 5), std::int64_t{0xFFFFFFF9});
  EXPECT_EQ(save.GetLong("L"), std::int64_t{0xFFFFFFF9});
  // Only the high half: the low half from the default.
  store.deleteKey("L_lowBits");
  store.setInt("L_highBits", 2);
  // The stored high half 2 joins the low half 5, giving 8589934597. With the default -1, the low
  // half is 0xFFFFFFFF.
  EXPECT_EQ(save.GetLong("L", 5), (std::int64_t{2} << 32) | 5);
  EXPECT_EQ(save.GetLong("L", -1), (std::int64_t{2} << 32) | 0xFFFFFFFF);
  EXPECT_EQ(save.GetLong("L"), std::int64_t{2} << 32);
  store.deleteAll();
  // With both halves gone, the two pieces of the default must join back into exactly that default.
  EXPECT_EQ(save.GetLong("L", std::numeric_limits<std::int64_t>::min()), std::numeric_limits<std::int64_t>::min());
}

// ---- defaults only for a missing key ----

TEST_F(SaveLevelTest, DefaultArraysOnlyForAMissingKey) {
  // For a missing key the getter repeats the value as often as the last argument says; a zero or
  // negative count gives an empty array. None of this logs or needs a stored entry.
  EXPECT_EQ(save.GetIntArray("k", 7, 3), (std::vector<int>{7, 7, 7}));
  EXPECT_EQ(save.GetFloatArray("k", 0.5f, 2), (std::vector<float>{0.5f, 0.5f}));
  EXPECT_EQ(save.GetBoolArray("k", true, 2), (std::vector<bool>{true, true}));
  EXPECT_EQ(save.GetStringArray("k", "x", 2), (std::vector<std::string>{"x", "x"}));
  EXPECT_EQ(save.GetVector2Array("k", {1, 2}, 1), (std::vector<eng::Vec2>{{1, 2}}));
  EXPECT_EQ(save.GetVector3Array("k", {1, 2, 3}, 1), (std::vector<eng::Vec3>{{1, 2, 3}}));
  EXPECT_EQ(save.GetQuaternionArray("k", {1, 2, 3, 4}, 1), (std::vector<Quaternion>{{1, 2, 3, 4}}));
  EXPECT_EQ(save.GetColorArray("k", {1, 2, 3, 4}, 1), (std::vector<eng::Color>{{1, 2, 3, 4}}));
  EXPECT_TRUE(save.GetIntArray("k", 7, 0).empty());
  EXPECT_TRUE(save.GetIntArray("k", 7, -3).empty());
  EXPECT_TRUE(log.lines().empty());

  // Present and valid: the stored array, however short.
  ASSERT_TRUE(save.SetIntArray("k", {}));
  // An empty array that was saved is a real value, so it must not turn into three sevens.
  EXPECT_TRUE(save.GetIntArray("k", 7, 3).empty());
  ASSERT_TRUE(save.SetIntArray("k", {4}));
  EXPECT_EQ(save.GetIntArray("k", 7, 3), std::vector<int>{4});

  // Present but corrupt: empty, with the message.
  store.setString("k", "%%%%");
  // "%" is outside the base64 alphabet, so decoding fails. Each of the three reads logs its own
  // error, hence the count of 3 below.
  EXPECT_TRUE(save.GetIntArray("k", 7, 3).empty());
  EXPECT_TRUE(save.GetStringArray("k", "x", 2).empty());
  EXPECT_TRUE(save.GetBoolArray("k", true, 2).empty());
  EXPECT_EQ(log.errors().size(), 3u);
}

// First the key is missing and the default comes back. Then it holds a record with no floats, and
// the same calls give the fixed fallbacks of the types instead.
TEST_F(SaveLevelTest, DefaultSingleValuesOnlyForAMissingKey) {
  EXPECT_EQ(save.GetVector2("k", {1, 2}), (eng::Vec2{1, 2}));
  EXPECT_EQ(save.GetVector3("k", {1, 2, 3}), (eng::Vec3{1, 2, 3}));
  EXPECT_EQ(save.GetQuaternion("k", {1, 2, 3, 4}), (Quaternion{1, 2, 3, 4}));
  EXPECT_EQ(save.GetColor("k", {1, 2, 3, 4}), (eng::Color{1, 2, 3, 4}));
  store.setString("k", "AA==");  // an empty float record: present, too short
  EXPECT_EQ(save.GetVector2("k", {1, 2}), (eng::Vec2{0, 0}));
  EXPECT_EQ(save.GetVector3("k", {1, 2, 3}), (eng::Vec3{0, 0, 0}));
  EXPECT_EQ(save.GetQuaternion("k", {1, 2, 3, 4}), Quaternion::identity());
  EXPECT_EQ(save.GetColor("k", {1, 2, 3, 4}), (eng::Color{0, 0, 0, 0}));
  EXPECT_TRUE(log.lines().empty());
}

// ---- byte order ----

struct OrderCase {
  // The two orders are passed to the SaveLevel constructor, so one machine can play a writer and a
  // reader of different byte order.
  const char* name;
  std::endian writer;
  std::endian reader;
};

class ByteOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Writer and reader share one store, so the text written under one order is what the other has to
// decode.
TEST_P(ByteOrderTest, RecordsAreTheSameOnEitherByteOrder) {
  const OrderCase& c = GetParam();
  eng::MemoryPrefStore store;
  SaveLevel writer(store, c.writer);
  SaveLevel reader(store, c.reader);
  // Its bytes 7F A0 00 01 all differ, so a wrong or missing swap cannot go unnoticed, and a
  // payload changed on the way would show as well.
  const float nan = std::bit_cast<float>(0x7FA00001u);
  ASSERT_TRUE(writer.SetFloatArray("f", {1.0f, -2.5f, nan, -0.0f}));
  ASSERT_TRUE(writer.SetIntArray("i", {1, 256, -2}));
  ASSERT_TRUE(writer.SetBoolArray("b", {true, false, true}));
  // The text is the little-endian record whatever the writer's order.
  EXPECT_EQ(store.getString("f").substr(0, 12), "AAAAgD8AACDA");
  // Decodes to 02 03 00 00 00 05: the count 3 is little-endian too, and the bits 101 fit in one
  // byte that needs no swapping.
  EXPECT_EQ(store.getString("b"), "AgMAAAAF");
  const std::vector<float> f = reader.GetFloatArray("f");
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(f[0]), 0x3F800000u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(f[1]), 0xC0200000u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(f[2]), 0x7FA00001u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(f[3]), 0x80000000u);
  EXPECT_EQ(reader.GetIntArray("i"), (std::vector<int>{1, 256, -2}));
  EXPECT_EQ(reader.GetBoolArray("b"), (std::vector<bool>{true, false, true}));
}

INSTANTIATE_TEST_SUITE_P(Orders, ByteOrderTest,
                         ::testing::Values(OrderCase{"LittleToLittle", std::endian::little, std::endian::little},
                                           OrderCase{"LittleToBig", std::endian::little, std::endian::big},
                                           OrderCase{"BigToLittle", std::endian::big, std::endian::little},
                                           OrderCase{"BigToBig", std::endian::big, std::endian::big}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- string arrays ----

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

const std::string kGrin = "\xF0\x9F\x98\x80";  // outside the basic plane: two units
const std::string kEuro = "\xE2\x82\xAC";      // three bytes, one unit

// Only the first "|" separates, as base64 contains none. After it the texts are cut by the lengths
// in the record, here 3, 1, 0, 3 and 4, so a "|" inside a text is ordinary data.
TEST_F(SaveLevelTest, StringsMayHoldTheSeparator) {
  const std::vector<std::string> values = {"a|b", "|", "", "||x", "end|"};
  ASSERT_TRUE(save.SetStringArray("k", values));
  EXPECT_EQ(save.GetStringArray("k"), values);
  EXPECT_TRUE(log.lines().empty());
}

// The length bytes are 2 for the surrogate pair, 2 for the euro sign plus "a", and 1 for the
// two-byte letter. In UTF-8 bytes they would be 4, 4 and 2, so the reader must count units while
// it walks the UTF-8 text.
TEST_F(SaveLevelTest, LengthsCountUtf16Units) {
  ASSERT_TRUE(save.SetStringArray("k", std::vector<std::string>{kGrin, kEuro + "a", "\xC3\xA9"}));
  EXPECT_EQ(recordOf("k"), "03 02 02 01");
  EXPECT_EQ(save.GetStringArray("k"), (std::vector<std::string>{kGrin, kEuro + "a", "\xC3\xA9"}));
}

// "AwIB" is 03 02 01: lengths 2 and 1 take "ab" and "c", and "def" is left over.
TEST_F(SaveLevelTest, TextLeftAfterTheLastStringIsIgnored) {
  store.setString("k", "AwIB|abcdef");
  EXPECT_EQ(save.GetStringArray("k"), (std::vector<std::string>{"ab", "c"}));
  EXPECT_TRUE(log.lines().empty());
}

struct LongStringCase {
  const char* name;
  std::string text;
  bool accepted;
};

class StringLengthTest : public ::testing::TestWithParam<LongStringCase> {};

// A length has one byte in the record, so 255 units is the most it can hold. The long text comes
// second, after a valid "first", to show that a refused array is not written in part.
TEST_P(StringLengthTest, AcceptsUpTo255UnitsAndLeavesTheKeyAloneOtherwise) {
  const LongStringCase& c = GetParam();
  eng::MemoryPrefStore store;
  SaveLevel save(store);
  eng::LogCapture log;
  ASSERT_TRUE(save.SetStringArray("k", std::vector<std::string>{"old"}));
  const std::string before = store.getString("k");
  EXPECT_EQ(save.SetStringArray("k", std::vector<std::string>{"first", c.text}), c.accepted);
  if (c.accepted) {
    EXPECT_EQ(save.GetStringArray("k"), (std::vector<std::string>{"first", c.text}));
    EXPECT_TRUE(log.lines().empty());
  } else {
    EXPECT_EQ(store.getString("k"), before);
    EXPECT_EQ(log.errors(),
              std::vector<std::string>{"Strings cannot be longer than 255 characters when setting k"});
  }
}

// The limit is on UTF-16 units, not bytes: 127 pairs and an "x" make 255 units in 509 bytes and
// pass, while 128 pairs make 256 units in 512 bytes and fail. 255 euro signs pass with 765 bytes.
INSTANTIATE_TEST_SUITE_P(
    Lengths, StringLengthTest,
    ::testing::Values(LongStringCase{"Ascii255", std::string(255, 'x'), true},
                      LongStringCase{"Ascii256", std::string(256, 'x'), false},
                      LongStringCase{"Pairs127AndOne", repeat(kGrin, 127) + "x", true},
                      LongStringCase{"Pairs128", repeat(kGrin, 128), false},
                      LongStringCase{"ThreeByte255", repeat(kEuro, 255), true},
                      LongStringCase{"ThreeByte256", repeat(kEuro, 256), false}),
    [](const auto& info) { return std::string(info.param.name); });

// The int array saved first must survive the refusal. The later valid write then replaces it,
// although the kind is different.
TEST_F(SaveLevelTest, ANullEntryRejectsTheArray) {
  ASSERT_TRUE(save.SetIntArray("k", {1}));
  const char* const entries[] = {"a", nullptr, "b"};
  EXPECT_FALSE(save.SetStringArray("k", entries));
  EXPECT_EQ(log.errors(), std::vector<std::string>{"Can't save null entries in the string array when setting k"});
  EXPECT_EQ(save.GetIntArray("k"), std::vector<int>{1});
  const char* const fine[] = {"a", "b"};
  EXPECT_TRUE(save.SetStringArray("k", fine));
  EXPECT_EQ(save.GetStringArray("k"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(SaveLevelTest, TextThatIsNotUtf8IsRejected) {
  // In order: a byte that UTF-8 does not use, a euro sign cut short, an encoded surrogate
  // (U+D800), and an overlong form of "/".
  for (const std::string& bad : {std::string("\xFF"), std::string("\xE2\x82"), std::string("\xED\xA0\x80"),
                                std::string("\xC0\xAF")}) {
    // The log gathers messages across the loop, and the check below expects exactly one.
    log.clear();
    EXPECT_FALSE(save.SetStringArray("k", std::vector<std::string>{"ok", bad}));
    EXPECT_EQ(log.errors(),
              std::vector<std::string>{"Can't save text that is not UTF-8 in the string array when setting k"});
    EXPECT_FALSE(store.hasKey("k"));
  }
}

// ---- a store that refuses writes ----

TEST(SaveLevelRefusedWrites, SettersReportFalse) {
  // This store drops writes, and its setters return nothing. SaveLevel can learn of a refusal only
  // by asking the store afterwards.
  test::RefusingStore store;
  SaveLevel save(store);
  eng::LogCapture log;
  EXPECT_FALSE(save.SetBool("k", true));
  EXPECT_FALSE(save.SetFloatArray("k", {1}));
  EXPECT_FALSE(save.SetIntArray("k", {}));
  EXPECT_FALSE(save.SetVector3("k", {1, 2, 3}));
  EXPECT_FALSE(save.SetColorArray("k", {{1, 2, 3, 4}}));
  EXPECT_FALSE(save.SetBoolArray("k", {true}));
  EXPECT_FALSE(save.SetStringArray("k", std::vector<std::string>{"a"}));
  // A refused rewrite of the value already there still leaves the right value.
  store.seed.setString("same", "AQ==");
  // "AQ==" is already the record of an empty int array. The write is dropped, yet the setter
  // reports true because the store holds the right value.
  EXPECT_TRUE(save.SetIntArray("same", {}));
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace reef
