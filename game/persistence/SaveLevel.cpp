/*
 * Keeps typed values and arrays in a preference store as int entries and text. A number array
 * becomes a byte record, one type byte and then the elements, written as base64; reading decodes
 * the text, checks size and type, and rebuilds the elements. The converters share the cursor idx
 * and the scratch block byteBlock, so Initialize() must run before the first conversion of a
 * record, and one object must not convert on two threads at once. Single vectors, rotations and
 * colours travel as float arrays, while booleans and 64-bit integers use plain int entries.
 */
#include "game/persistence/SaveLevel.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/persistence/Base64.h"
#include "game/persistence/Utf16Text.h"

namespace reef {
namespace {

// A string's length is kept in a single byte of the record, which cannot hold more than 255.
constexpr std::size_t kMaxStringUnits = 255;
constexpr char kSeparator = '|';

std::string corrupt(std::string_view key) { return "Corrupt preference file for " + std::string(key); }

}  // namespace

// Serves log messages only: a record holds the numeric code, not this name. A new array type needs
// a case here, or it falls through to the last return.
const char* SaveLevel::arrayTypeName(ArrayType type) {
  switch (type) {
    case ArrayType::Float: return "Float";
    case ArrayType::Int32: return "Int32";
    case ArrayType::Bool: return "Bool";
    case ArrayType::String: return "String";
    case ArrayType::Vector2: return "Vector2";
    case ArrayType::Vector3: return "Vector3";
    case ArrayType::Quaternion: return "Quaternion";
    case ArrayType::Color: return "Color";
  }
  return "";
}

// Takes the byte order of the running machine, so m_playsOtherOrder comes out false and blocks are
// used as they lie in memory.
SaveLevel::SaveLevel(eng::PrefStore& store)
    : SaveLevel(store, eng::Platform::isLittleEndian() ? std::endian::little : std::endian::big) {}

// m_playsOtherOrder is computed from m_littleEndian, so the class must declare m_littleEndian
// first: members are initialized in declaration order, whatever the order of this list.
SaveLevel::SaveLevel(eng::PrefStore& store, std::endian machineOrder)
    : m_store(store),
      m_littleEndian(machineOrder == std::endian::little),
      m_playsOtherOrder(m_littleEndian != eng::Platform::isLittleEndian()) {}

// ---- byte conversion ----

void SaveLevel::Initialize() {
  // The two offsets choose which block byte goes where, so that a record has the same layout
  // whichever order is in use. With 0 and 0 the block is taken as bytes 0, 1, 2, 3; with 3 and 1
  // it is taken as 3, 2, 1, 0.
  if (m_littleEndian) {
    endianDiff1 = 0;
    endianDiff2 = 0;
  } else {
    endianDiff1 = 3;
    endianDiff2 = 1;
  }
  // byteBlock is a member array: it always exists with its 4 bytes.
  idx = 1;
}

// Fills byteBlock in the order of the machine being played. On a little-endian host the value 258
// gives 2, 1, 0, 0; when the object plays a big-endian machine the block is turned round to 0, 0,
// 1, 2.
void SaveLevel::machineBytes(std::uint32_t bits) {
  std::memcpy(byteBlock.data(), &bits, 4);
  // When this object plays a machine of the other order, the block holds what
  // that machine would hold.
  if (m_playsOtherOrder) std::reverse(byteBlock.begin(), byteBlock.end());
}

// Undoes machineBytes on a copy, so byteBlock still holds what ConvertFrom4Bytes put there.
std::uint32_t SaveLevel::machineBits() const {
  std::array<std::uint8_t, 4> b = byteBlock;
  if (m_playsOtherOrder) std::reverse(b.begin(), b.end());
  std::uint32_t bits;
  std::memcpy(&bits, b.data(), 4);
  return bits;
}

// Writes the block at idx with the lowest byte first and moves idx past it. The int 258 lands as
// 2, 1, 0, 0 for both machine orders. The caller must have sized the record so that four bytes
// remain from idx on.
void SaveLevel::ConvertTo4Bytes(Bytes& bytes) {
  bytes[idx] = byteBlock[endianDiff1];
  bytes[idx + 1] = byteBlock[1 + endianDiff2];
  bytes[idx + 2] = byteBlock[2 - endianDiff2];
  bytes[idx + 3] = byteBlock[3 - endianDiff1];
  idx += 4;
}

// Mirror of ConvertTo4Bytes: the same offsets now index the target, so a block comes back exactly
// as it went in. A change to one of the two must be made in the other, or stored records become
// unreadable.
void SaveLevel::ConvertFrom4Bytes(const Bytes& bytes) {
  byteBlock[endianDiff1] = bytes[idx];
  byteBlock[1 + endianDiff2] = bytes[idx + 1];
  byteBlock[2 - endianDiff2] = bytes[idx + 2];
  byteBlock[3 - endianDiff1] = bytes[idx + 3];
  idx += 4;
}

void SaveLevel::ConvertInt32ToBytes(std::int32_t i, Bytes& bytes) {
  // The bit pattern is kept, not the numeric value, so negative numbers need no special case: -1
  // becomes four bytes of 255.
  machineBytes(std::bit_cast<std::uint32_t>(i));
  ConvertTo4Bytes(bytes);
}

void SaveLevel::ConvertFloatToBytes(float f, Bytes& bytes) {
  // The bits are copied unchanged: NaN payloads and negative zero survive.
  machineBytes(std::bit_cast<std::uint32_t>(f));
  ConvertTo4Bytes(bytes);
}

std::int32_t SaveLevel::ConvertBytesToInt32(const Bytes& bytes) {
  // The block must be filled before machineBits() looks at it; the other way round, the result
  // would be the value of the previous conversion.
  ConvertFrom4Bytes(bytes);
  return std::bit_cast<std::int32_t>(machineBits());
}

float SaveLevel::ConvertBytesToFloat(const Bytes& bytes) {
  ConvertFrom4Bytes(bytes);
  return std::bit_cast<float>(machineBits());
}

// ---- element routines ----

void SaveLevel::ConvertFromInt(const std::vector<int>& array, Bytes& bytes, std::size_t i) {
  // i only picks the source element. The place in the record comes from idx, so elements have to
  // be converted in rising order, as SetValue does.
  ConvertInt32ToBytes(array[i], bytes);
}
void SaveLevel::ConvertFromFloat(const std::vector<float>& array, Bytes& bytes, std::size_t i) {
  ConvertFloatToBytes(array[i], bytes);
}
void SaveLevel::ConvertFromVector2(const std::vector<eng::Vec2>& array, Bytes& bytes, std::size_t i) {
  // The order of these calls is the stored order, and ConvertToVector2 has to read it back the
  // same way. Two floats per element must also match the 2 that SetVector2Array passes, since the
  // record is sized from it.
  ConvertFloatToBytes(array[i].x, bytes);
  ConvertFloatToBytes(array[i].y, bytes);
}
void SaveLevel::ConvertFromVector3(const std::vector<eng::Vec3>& array, Bytes& bytes, std::size_t i) {
  ConvertFloatToBytes(array[i].x, bytes);
  ConvertFloatToBytes(array[i].y, bytes);
  ConvertFloatToBytes(array[i].z, bytes);
}
void SaveLevel::ConvertFromQuaternion(const std::vector<Quaternion>& array, Bytes& bytes, std::size_t i) {
  ConvertFloatToBytes(array[i].x, bytes);
  ConvertFloatToBytes(array[i].y, bytes);
  ConvertFloatToBytes(array[i].z, bytes);
  ConvertFloatToBytes(array[i].w, bytes);
}
void SaveLevel::ConvertFromColor(const std::vector<eng::Color>& array, Bytes& bytes, std::size_t i) {
  ConvertFloatToBytes(array[i].r, bytes);
  ConvertFloatToBytes(array[i].g, bytes);
  ConvertFloatToBytes(array[i].b, bytes);
  ConvertFloatToBytes(array[i].a, bytes);
}

void SaveLevel::ConvertToInt(std::vector<int>& list, const Bytes& bytes) {
  // Elements are appended, not assigned by index, so the list has to arrive empty; the array
  // getters pass a fresh one.
  list.push_back(ConvertBytesToInt32(bytes));
}
void SaveLevel::ConvertToFloat(std::vector<float>& list, const Bytes& bytes) {
  list.push_back(ConvertBytesToFloat(bytes));
}
void SaveLevel::ConvertToVector2(std::vector<eng::Vec2>& list, const Bytes& bytes) {
  // Each read moves idx by four, so the components are read in separate statements. As arguments
  // of one function call they could be evaluated in any order and end up swapped.
  const float x = ConvertBytesToFloat(bytes);
  const float y = ConvertBytesToFloat(bytes);
  list.push_back({x, y});
}
void SaveLevel::ConvertToVector3(std::vector<eng::Vec3>& list, const Bytes& bytes) {
  const float x = ConvertBytesToFloat(bytes);
  const float y = ConvertBytesToFloat(bytes);
  const float z = ConvertBytesToFloat(bytes);
  list.push_back({x, y, z});
}
void SaveLevel::ConvertToQuaternion(std::vector<Quaternion>& list, const Bytes& bytes) {
  Quaternion q;
  // x, y, z, w is the order ConvertFromQuaternion writes; reordering these statements would
  // silently turn a stored rotation into another one.
  q.x = ConvertBytesToFloat(bytes);
  q.y = ConvertBytesToFloat(bytes);
  q.z = ConvertBytesToFloat(bytes);
  q.w = ConvertBytesToFloat(bytes);
  list.push_back(q);
}
void SaveLevel::ConvertToColor(std::vector<eng::Color>& list, const Bytes& bytes) {
  eng::Color c;
  // Each channel is a full float, not a byte, so a colour takes 16 bytes and channel values above
  // 1 survive the round trip.
  c.r = ConvertBytesToFloat(bytes);
  c.g = ConvertBytesToFloat(bytes);
  c.b = ConvertBytesToFloat(bytes);
  c.a = ConvertBytesToFloat(bytes);
  list.push_back(c);
}

// ---- storing and loading records ----

bool SaveLevel::storeString(std::string_view key, const std::string& text) {
  m_store.setString(key, text);
  // The store reports no failure of its own; reading back tells whether it took the text.
  return m_store.hasKey(key) && m_store.getString(key) == text;
}

bool SaveLevel::SaveBytes(std::string_view key, const Bytes& bytes) { return storeString(key, base64Encode(bytes)); }

// True only says that the text decoded. The record may still be too short for its header, so
// callers check the size before they look at bytes[0].
bool SaveLevel::loadRecord(std::string_view key, Bytes& bytes) const {
  return base64Decode(m_store.getString(key), bytes);
}

// Builds the whole record in memory and stores it in one write. convert must write exactly
// vectorNumber four-byte values per element, because the buffer is sized from that number and does
// not grow.
template <class T>
bool SaveLevel::SetValue(std::string_view key, const std::vector<T>& array, ArrayType arrayType, int vectorNumber,
                         FromFn<T> convert) {
  // One type byte plus four bytes per component: two Vec3 elements need 4 * 3 * 2 + 1 = 25 bytes.
  // An empty array still gives a one-byte record, which differs from a missing key.
  Bytes bytes(4 * static_cast<std::size_t>(vectorNumber) * array.size() + 1);
  bytes[0] = static_cast<std::uint8_t>(arrayType);
  Initialize();
  for (std::size_t i = 0; i < array.size(); ++i) (this->*convert)(array, bytes, i);
  return SaveBytes(key, bytes);
}

// Reverse of SetValue. On a missing key, a damaged record or another type it returns with the list
// untouched, so the getters hand back an empty array; only a missing key passes without a log
// entry.
template <class T>
void SaveLevel::GetValue(std::string_view key, std::vector<T>& list, ArrayType arrayType, int vectorNumber,
                         ToFn<T> convert) {
  if (!m_store.hasKey(key)) return;
  Bytes bytes;
  // For Vec3 the width is 12, so 25 bytes hold (25 - 1) / 12 = 2 elements, while 26 bytes leave a
  // remainder and are refused. Testing for an empty record first keeps size() - 1 from wrapping
  // round.
  const std::size_t width = 4 * static_cast<std::size_t>(vectorNumber);
  // The size check comes before the type check; an empty record fails it.
  if (!loadRecord(key, bytes) || bytes.empty() || (bytes.size() - 1) % width != 0) {
    eng::Log::error(corrupt(key));
    return;
  }
  // Catches records whose size happens to fit: three floats fill 12 bytes just as one Vec3 does,
  // and only the type byte tells them apart.
  if (bytes[0] != static_cast<std::uint8_t>(arrayType)) {
    eng::Log::error(std::string(key) + " is not a " + arrayTypeName(arrayType) + " array");
    return;
  }
  // Puts idx back behind the type byte; an earlier conversion on this object may have left it
  // anywhere.
  Initialize();
  const std::size_t count = (bytes.size() - 1) / width;
  list.reserve(count);
  for (std::size_t i = 0; i < count; ++i) (this->*convert)(list, bytes);
}

template <class T>
std::vector<T> SaveLevel::defaultArray(const T& defaultValue, int defaultSize) {
  // A zero or negative size gives an empty array. Without the test, a negative int would turn into
  // a huge unsigned size.
  return std::vector<T>(defaultSize > 0 ? static_cast<std::size_t>(defaultSize) : 0, defaultValue);
}

// ---- booleans and 64-bit integers ----

bool SaveLevel::SetBool(std::string_view name, bool value) {
  const int v = value ? 1 : 0;
  m_store.setInt(name, v);
  // The fallback is the opposite of the value just written, so an absent entry cannot pass for a
  // successful write: after writing 1, the read falls back to 0.
  return m_store.hasKey(name) && m_store.getInt(name, 1 - v) == v;
}

// Only 1 counts as true; a stored 2 or -1 reads as false.
bool SaveLevel::GetBool(std::string_view name) const { return m_store.getInt(name) == 1; }

bool SaveLevel::GetBool(std::string_view name, bool defaultValue) const {
  return m_store.getInt(name, defaultValue ? 1 : 0) == 1;
}

// Cuts the 64-bit pattern into two ints without losing bits. 4294967301, which is 2^32 + 5, gives
// low 5 and high 1; -1 gives -1 in both halves, because the right shift keeps the sign.
void SaveLevel::SplitLong(std::int64_t input, std::int32_t& lowBits, std::int32_t& highBits) {
  lowBits = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(input)));
  highBits = static_cast<std::int32_t>(input >> 32);
}

// The value lives under two derived keys and the plain key is never written, so hasKey(key) does
// not tell whether a long is stored.
void SaveLevel::SetLong(std::string_view key, std::int64_t value) {
  std::int32_t low = 0, high = 0;
  SplitLong(value, low, high);
  m_store.setInt(std::string(key) + "_lowBits", low);
  m_store.setInt(std::string(key) + "_highBits", high);
}

std::int64_t SaveLevel::GetLong(std::string_view key, std::int64_t defaultValue) const {
  std::int32_t lowDefault = 0, highDefault = 0;
  // The default is split in the same way, so that with both halves missing the join below rebuilds
  // exactly defaultValue.
  SplitLong(defaultValue, lowDefault, highDefault);
  const std::int32_t low = m_store.getInt(std::string(key) + "_lowBits", lowDefault);
  const std::int32_t high = m_store.getInt(std::string(key) + "_highBits", highDefault);
  // Both halves pass through uint32_t before they are widened. For 4294967295 the low half is
  // stored as -1; widened directly, its sign would fill the upper 32 bits and the result would be
  // -1.
  const std::uint64_t joined = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32) |
                               static_cast<std::uint32_t>(low);
  return static_cast<std::int64_t>(joined);
}

std::int64_t SaveLevel::GetLong(std::string_view key) const { return GetLong(key, 0); }

// ---- single values ----

bool SaveLevel::SetVector2(std::string_view key, eng::Vec2 vector) {
  // Stored as a plain float array of two, with the Float type byte. GetVector2Array therefore
  // refuses this record, while GetFloatArray can read it.
  return SetFloatArray(key, {vector.x, vector.y});
}

eng::Vec2 SaveLevel::GetVector2(std::string_view key) {
  const std::vector<float> f = GetFloatArray(key);
  // The float array is empty when the key is missing, damaged or of another type, and all these
  // cases end in the zero vector. Floats beyond the second are ignored.
  return f.size() >= 2 ? eng::Vec2{f[0], f[1]} : eng::Vec2{0, 0};
}

eng::Vec2 SaveLevel::GetVector2(std::string_view key, eng::Vec2 defaultValue) {
  // The default stands in for a missing key only. A record that is present but unreadable still
  // gives (0, 0); the other single-value getters with a default follow the same rule.
  return m_store.hasKey(key) ? GetVector2(key) : defaultValue;
}

bool SaveLevel::SetVector3(std::string_view key, eng::Vec3 vector) {
  return SetFloatArray(key, {vector.x, vector.y, vector.z});
}

eng::Vec3 SaveLevel::GetVector3(std::string_view key) {
  const std::vector<float> f = GetFloatArray(key);
  return f.size() >= 3 ? eng::Vec3{f[0], f[1], f[2]} : eng::Vec3{0, 0, 0};
}

eng::Vec3 SaveLevel::GetVector3(std::string_view key, eng::Vec3 defaultValue) {
  return m_store.hasKey(key) ? GetVector3(key) : defaultValue;
}

bool SaveLevel::SetQuaternion(std::string_view key, Quaternion vector) {
  return SetFloatArray(key, {vector.x, vector.y, vector.z, vector.w});
}

Quaternion SaveLevel::GetQuaternion(std::string_view key) {
  const std::vector<float> f = GetFloatArray(key);
  // The fallback is the identity and not four zeros, because a quaternion of zeros describes no
  // rotation.
  return f.size() >= 4 ? Quaternion{f[0], f[1], f[2], f[3]} : Quaternion::identity();
}

Quaternion SaveLevel::GetQuaternion(std::string_view key, Quaternion defaultValue) {
  return m_store.hasKey(key) ? GetQuaternion(key) : defaultValue;
}

bool SaveLevel::SetColor(std::string_view key, eng::Color color) {
  return SetFloatArray(key, {color.r, color.g, color.b, color.a});
}

eng::Color SaveLevel::GetColor(std::string_view key) {
  const std::vector<float> f = GetFloatArray(key);
  // A colour that cannot be read comes back with alpha 0 as well, so it is fully transparent, not
  // opaque black.
  return f.size() >= 4 ? eng::Color{f[0], f[1], f[2], f[3]} : eng::Color{0, 0, 0, 0};
}

eng::Color SaveLevel::GetColor(std::string_view key, eng::Color defaultValue) {
  return m_store.hasKey(key) ? GetColor(key) : defaultValue;
}

// ---- number arrays ----

bool SaveLevel::SetIntArray(std::string_view key, const std::vector<int>& intArray) {
  // The type code, the component count and the converter belong together, and GetIntArray must
  // name the same code and count. The other number array pairs follow this pattern.
  return SetValue(key, intArray, ArrayType::Int32, 1, &SaveLevel::ConvertFromInt);
}
std::vector<int> SaveLevel::GetIntArray(std::string_view key) {
  std::vector<int> list;
  GetValue(key, list, ArrayType::Int32, 1, &SaveLevel::ConvertToInt);
  return list;
}
std::vector<int> SaveLevel::GetIntArray(std::string_view key, int defaultValue, int defaultSize) {
  // The default array is for a missing key. A stored empty array is returned empty, and so is a
  // damaged one.
  return m_store.hasKey(key) ? GetIntArray(key) : defaultArray(defaultValue, defaultSize);
}

bool SaveLevel::SetFloatArray(std::string_view key, const std::vector<float>& floatArray) {
  return SetValue(key, floatArray, ArrayType::Float, 1, &SaveLevel::ConvertFromFloat);
}
std::vector<float> SaveLevel::GetFloatArray(std::string_view key) {
  std::vector<float> list;
  GetValue(key, list, ArrayType::Float, 1, &SaveLevel::ConvertToFloat);
  return list;
}
std::vector<float> SaveLevel::GetFloatArray(std::string_view key, float defaultValue, int defaultSize) {
  return m_store.hasKey(key) ? GetFloatArray(key) : defaultArray(defaultValue, defaultSize);
}

bool SaveLevel::SetVector2Array(std::string_view key, const std::vector<eng::Vec2>& vector2Array) {
  return SetValue(key, vector2Array, ArrayType::Vector2, 2, &SaveLevel::ConvertFromVector2);
}
std::vector<eng::Vec2> SaveLevel::GetVector2Array(std::string_view key) {
  std::vector<eng::Vec2> list;
  GetValue(key, list, ArrayType::Vector2, 2, &SaveLevel::ConvertToVector2);
  return list;
}
std::vector<eng::Vec2> SaveLevel::GetVector2Array(std::string_view key, eng::Vec2 defaultValue, int defaultSize) {
  return m_store.hasKey(key) ? GetVector2Array(key) : defaultArray(defaultValue, defaultSize);
}

bool SaveLevel::SetVector3Array(std::string_view key, const std::vector<eng::Vec3>& vector3Array) {
  // With 3 components an element takes 12 bytes, matching the three floats that ConvertFromVector3
  // writes; a smaller number here would let it write past the end of the record.
  return SetValue(key, vector3Array, ArrayType::Vector3, 3, &SaveLevel::ConvertFromVector3);
}
std::vector<eng::Vec3> SaveLevel::GetVector3Array(std::string_view key) {
  std::vector<eng::Vec3> list;
  GetValue(key, list, ArrayType::Vector3, 3, &SaveLevel::ConvertToVector3);
  return list;
}
std::vector<eng::Vec3> SaveLevel::GetVector3Array(std::string_view key, eng::Vec3 defaultValue, int defaultSize) {
  return m_store.hasKey(key) ? GetVector3Array(key) : defaultArray(defaultValue, defaultSize);
}

bool SaveLevel::SetQuaternionArray(std::string_view key, const std::vector<Quaternion>& quaternionArray) {
  return SetValue(key, quaternionArray, ArrayType::Quaternion, 4, &SaveLevel::ConvertFromQuaternion);
}
std::vector<Quaternion> SaveLevel::GetQuaternionArray(std::string_view key) {
  std::vector<Quaternion> list;
  GetValue(key, list, ArrayType::Quaternion, 4, &SaveLevel::ConvertToQuaternion);
  return list;
}
std::vector<Quaternion> SaveLevel::GetQuaternionArray(std::string_view key, Quaternion defaultValue,
                                                      int defaultSize) {
  return m_store.hasKey(key) ? GetQuaternionArray(key) : defaultArray(defaultValue, defaultSize);
}

bool SaveLevel::SetColorArray(std::string_view key, const std::vector<eng::Color>& colorArray) {
  return SetValue(key, colorArray, ArrayType::Color, 4, &SaveLevel::ConvertFromColor);
}
std::vector<eng::Color> SaveLevel::GetColorArray(std::string_view key) {
  std::vector<eng::Color> list;
  GetValue(key, list, ArrayType::Color, 4, &SaveLevel::ConvertToColor);
  return list;
}
std::vector<eng::Color> SaveLevel::GetColorArray(std::string_view key, eng::Color defaultValue, int defaultSize) {
  return m_store.hasKey(key) ? GetColorArray(key) : defaultArray(defaultValue, defaultSize);
}

// ---- boolean arrays ----

bool SaveLevel::SetBoolArray(std::string_view key, const std::vector<bool>& boolArray) {
  const std::size_t n = boolArray.size();
  // One type byte, four bytes for the count, then eight booleans to a byte, rounded up: 10
  // booleans take (10 + 7) / 8 = 2 bytes, 7 in total. The count is stored because 10 and 16
  // booleans fill the same number of bytes.
  Bytes bytes((n + 7) / 8 + 5);
  bytes[0] = static_cast<std::uint8_t>(ArrayType::Bool);
  // The lowest bit comes first: element 9 goes to byte 5 + 9 / 8 = 6, bit 1. Only true elements
  // are written, so the buffer has to start out zeroed.
  for (std::size_t i = 0; i < n; ++i)
    if (boolArray[i]) bytes[5 + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
  Initialize();
  // idx is 1 after Initialize(), so the count fills bytes 1 to 4, just ahead of the bits.
  ConvertInt32ToBytes(static_cast<std::int32_t>(n), bytes);
  return SaveBytes(key, bytes);
}

std::vector<bool> SaveLevel::GetBoolArray(std::string_view key) {
  std::vector<bool> result;
  if (!m_store.hasKey(key)) return result;
  Bytes bytes;
  // Five bytes are the header of even an empty array; with fewer, reading the count would run past
  // the end.
  if (!loadRecord(key, bytes) || bytes.size() < 5) {
    eng::Log::error(corrupt(key));
    return result;
  }
  if (bytes[0] != static_cast<std::uint8_t>(ArrayType::Bool)) {
    eng::Log::error(std::string(key) + " is not a boolean array");
    return result;
  }
  Initialize();
  const std::int32_t count = ConvertBytesToInt32(bytes);
  // A negative count cannot be honoured, and a huge one would only be padding.
  if (count < 0 || count > kMaxBoolCount) {
    eng::Log::error(corrupt(key));
    return result;
  }
  const std::size_t n = static_cast<std::size_t>(count);
  result.resize(n, false);
  // The count may promise more than the record holds. With a count of 20 and two data bytes, 16
  // elements are read and the last four stay false from the resize.
  const std::size_t stored = std::min(n, (bytes.size() - 5) * 8);
  for (std::size_t i = 0; i < stored; ++i) result[i] = ((bytes[5 + i / 8] >> (i % 8)) & 1u) != 0;
  return result;
}

std::vector<bool> SaveLevel::GetBoolArray(std::string_view key, bool defaultValue, int defaultSize) {
  return m_store.hasKey(key) ? GetBoolArray(key) : defaultArray(defaultValue, defaultSize);
}

// ---- string arrays ----

bool SaveLevel::setStrings(std::string_view key, const std::vector<std::optional<std::string_view>>& entries) {
  // Produces base64 of the type byte and the lengths, a bar, then the texts run together: "ab" and
  // "c" give the lengths 2 and 1 and end in "|abc". The store is written only after every entry
  // has passed, so a refused array leaves the earlier value in place.
  Bytes bytes(entries.size() + 1);
  bytes[0] = static_cast<std::uint8_t>(ArrayType::String);
  Initialize();
  std::string joined;
  for (const auto& entry : entries) {
    if (!entry) {
      eng::Log::error("Can't save null entries in the string array when setting " + std::string(key));
      return false;
    }
    // Lengths count UTF-16 units, not bytes: an accented letter such as "é" is two bytes in UTF-8
    // but one unit, and a character outside the basic plane counts as two. GetStringArray has to
    // cut the text by the same measure.
    std::size_t units = 0;
    if (!utf16Length(*entry, units)) {
      eng::Log::error("Can't save text that is not UTF-8 in the string array when setting " + std::string(key));
      return false;
    }
    if (units > kMaxStringUnits) {
      eng::Log::error("Strings cannot be longer than 255 characters when setting " + std::string(key));
      return false;
    }
    bytes[idx] = static_cast<std::uint8_t>(units);
    idx += 1;
    joined += *entry;
  }
  return storeString(key, base64Encode(bytes) + kSeparator + joined);
}

bool SaveLevel::SetStringArray(std::string_view key, const std::vector<std::string>& stringArray) {
  // The entries are views into stringArray and copy no text; they are needed only until setStrings
  // returns.
  std::vector<std::optional<std::string_view>> entries(stringArray.begin(), stringArray.end());
  return setStrings(key, entries);
}

bool SaveLevel::SetStringArray(std::string_view key, std::span<const char* const> stringArray) {
  std::vector<std::optional<std::string_view>> entries;
  entries.reserve(stringArray.size());
  for (const char* s : stringArray) {
    // A null pointer becomes an empty optional, which setStrings reports and refuses; building a
    // string_view from null would be undefined behaviour.
    if (s)
      entries.emplace_back(std::string_view(s));
    else
      entries.emplace_back(std::nullopt);
  }
  return setStrings(key, entries);
}

std::vector<std::string> SaveLevel::GetStringArray(std::string_view key) {
  std::vector<std::string> result;
  if (!m_store.hasKey(key)) return result;
  const std::string stored = m_store.getString(key);
  // The shortest base64 text has four characters, and base64 never holds "|".
  const std::size_t bar = stored.find(kSeparator);
  Bytes bytes;
  // The search stops at the first bar, which is the separator even when the texts contain bars of
  // their own. Only the part before it is decoded.
  if (bar == std::string::npos || bar < 4 || !base64Decode(std::string_view(stored).substr(0, bar), bytes)) {
    eng::Log::error(corrupt(key));
    return result;
  }
  if (bytes[0] != static_cast<std::uint8_t>(ArrayType::String)) {
    eng::Log::error(std::string(key) + " is not a string array");
    return result;
  }
  Initialize();
  const std::string_view texts = std::string_view(stored).substr(bar + 1);
  // pos runs on from one entry to the next, since the joined text has no marks between entries; a
  // single wrong length would shift all the entries after it.
  std::size_t pos = 0;
  // Each byte after the type byte is one length, so their number is the number of entries, and
  // empty strings count too.
  const std::size_t n = bytes.size() - 1;
  result.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t len = bytes[idx];
    idx += 1;
    std::string_view text;
    if (!takeUtf16Units(texts, pos, len, text)) {
      eng::Log::error(corrupt(key));
      // Entries already read are dropped as well, so the caller gets the complete array or an
      // empty one, never a part.
      return {};
    }
    result.emplace_back(text);
  }
  return result;
}

std::vector<std::string> SaveLevel::GetStringArray(std::string_view key, const std::string& defaultValue,
                                                   int defaultSize) {
  return m_store.hasKey(key) ? GetStringArray(key) : defaultArray(defaultValue, defaultSize);
}

// ---- diagnostics ----

void SaveLevel::ShowArrayType(std::string_view key) {
  Bytes bytes;
  if (!loadRecord(key, bytes)) {
    eng::Log::error(corrupt(key));
    return;
  }
  if (bytes.empty()) return;
  // The code is kept as a raw number until it is known to be in range, because a damaged record
  // can hold any byte here.
  const std::uint8_t code = bytes[0];
  // Color is taken as the highest code, and larger ones are printed as numbers. A type added after
  // it needs this bound moved as well as a case in arrayTypeName.
  const std::string name = code <= static_cast<std::uint8_t>(ArrayType::Color)
                               ? arrayTypeName(static_cast<ArrayType>(code))
                               : std::to_string(code);
  eng::Log::info(std::string(key) + " is a " + name + " array");
}

}  // namespace reef
