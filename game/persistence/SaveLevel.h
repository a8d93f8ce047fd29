#pragma once
// Typed values on top of the preference store's ints, floats and strings.
// A boolean is an int 1 / 0 and a 64-bit integer two ints; every other value
// becomes a small byte record (type code first, 4-byte values least
// significant byte first on every machine) stored as base64 text. String
// arrays add "|" and their texts after the base64 text. Readers log
// "Corrupt preference file for " + key (or a type mismatch) and give an empty
// result for anything they cannot decode; a missing key is no error.
//
// One SaveLevel works on one store; its cursor and byte block are reset at the
// start of every record operation, so one operation must finish before the
// next starts (main thread only).
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/prefs/PrefStore.h"
#include "game/persistence/Quaternion.h"

namespace reef {

class SaveLevel final {
public:
  /// The record's first byte.
  enum class ArrayType : std::uint8_t {
    Float = 0,
    Int32 = 1,
    Bool = 2,
    String = 3,
    Vector2 = 4,
    Vector3 = 5,
    Quaternion = 6,
    Color = 7,
  };
  /// "Float", "Int32", ... as the type code is named.
  static const char* arrayTypeName(ArrayType type);

  /// Works on store, with the machine's own byte order.
  explicit SaveLevel(eng::PrefStore& store);
  /// Works on store as if the machine had that byte order (to check records across byte orders).
  SaveLevel(eng::PrefStore& store, std::endian machineOrder);

  // ---- booleans and 64-bit integers ----
  /// Stores the int 1 or 0; false when the store refused it.
  bool SetBool(std::string_view name, bool value);
  /// True exactly when the stored int is 1 (false when missing).
  bool GetBool(std::string_view name) const;
  /// The stored int (read with 1 / 0 for a missing key) compared with 1.
  bool GetBool(std::string_view name, bool defaultValue) const;
  /// Stores the low and high 32 bits under key + "_lowBits" / key + "_highBits".
  void SetLong(std::string_view key, std::int64_t value);
  /// Joins the two halves; a missing half is taken from defaultValue.
  std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) const;
  /// Joins the two halves; a missing half is 0.
  std::int64_t GetLong(std::string_view key) const;

  // ---- single values (float records of 2, 3, 4, 4 components) ----
  bool SetVector2(std::string_view key, eng::Vec2 vector);
  /// The stored vector (or (0, 0)); defaultValue only when the key is missing.
  eng::Vec2 GetVector2(std::string_view key, eng::Vec2 defaultValue);
  bool SetVector3(std::string_view key, eng::Vec3 vector);
  /// The first three stored floats, or (0, 0, 0) when fewer were read.
  eng::Vec3 GetVector3(std::string_view key);
  eng::Vec3 GetVector3(std::string_view key, eng::Vec3 defaultValue);
  bool SetQuaternion(std::string_view key, Quaternion vector);
  /// The first four stored floats, or the identity when fewer were read.
  Quaternion GetQuaternion(std::string_view key);
  Quaternion GetQuaternion(std::string_view key, Quaternion defaultValue);
  bool SetColor(std::string_view key, eng::Color color);
  /// The first four stored floats, or (0, 0, 0, 0) when fewer were read.
  eng::Color GetColor(std::string_view key);
  eng::Color GetColor(std::string_view key, eng::Color defaultValue);

  // ---- arrays ----
  // Set*: true when the store took the record. Get*(key): empty when missing
  // or undecodable. Get*(key, defaultValue, defaultSize): defaultSize copies of
  // defaultValue only when the key is missing (a negative size gives none).
  bool SetIntArray(std::string_view key, const std::vector<int>& intArray);
  std::vector<int> GetIntArray(std::string_view key);
  std::vector<int> GetIntArray(std::string_view key, int defaultValue, int defaultSize);
  bool SetFloatArray(std::string_view key, const std::vector<float>& floatArray);
  std::vector<float> GetFloatArray(std::string_view key);
  std::vector<float> GetFloatArray(std::string_view key, float defaultValue, int defaultSize);
  bool SetVector2Array(std::string_view key, const std::vector<eng::Vec2>& vector2Array);
  std::vector<eng::Vec2> GetVector2Array(std::string_view key);
  std::vector<eng::Vec2> GetVector2Array(std::string_view key, eng::Vec2 defaultValue, int defaultSize);
  bool SetVector3Array(std::string_view key, const std::vector<eng::Vec3>& vector3Array);
  std::vector<eng::Vec3> GetVector3Array(std::string_view key);
  std::vector<eng::Vec3> GetVector3Array(std::string_view key, eng::Vec3 defaultValue, int defaultSize);
  bool SetQuaternionArray(std::string_view key, const std::vector<Quaternion>& quaternionArray);
  std::vector<Quaternion> GetQuaternionArray(std::string_view key);
  std::vector<Quaternion> GetQuaternionArray(std::string_view key, Quaternion defaultValue, int defaultSize);
  bool SetColorArray(std::string_view key, const std::vector<eng::Color>& colorArray);
  std::vector<eng::Color> GetColorArray(std::string_view key);
  std::vector<eng::Color> GetColorArray(std::string_view key, eng::Color defaultValue, int defaultSize);
  bool SetBoolArray(std::string_view key, const std::vector<bool>& boolArray);
  /// Exactly the stored count of elements; those beyond the stored bits read false.
  std::vector<bool> GetBoolArray(std::string_view key);
  std::vector<bool> GetBoolArray(std::string_view key, bool defaultValue, int defaultSize);
  /// Rejects (logs, stores nothing, false) a text over 255 UTF-16 units or not valid UTF-8.
  bool SetStringArray(std::string_view key, const std::vector<std::string>& stringArray);
  /// As above; a null pointer is a null entry and rejects the array.
  bool SetStringArray(std::string_view key, std::span<const char* const> stringArray);
  std::vector<std::string> GetStringArray(std::string_view key);
  std::vector<std::string> GetStringArray(std::string_view key, const std::string& defaultValue, int defaultSize);

  /// Logs (as information) the name of the stored record's type code.
  void ShowArrayType(std::string_view key);

  /// Boolean counts above this are taken as corruption rather than padded with false.
  static constexpr std::int32_t kMaxBoolCount = 1 << 24;

private:
  using Bytes = std::vector<std::uint8_t>;
  template <class T>
  using FromFn = void (SaveLevel::*)(const std::vector<T>& array, Bytes& bytes, std::size_t i);
  template <class T>
  using ToFn = void (SaveLevel::*)(std::vector<T>& list, const Bytes& bytes);

  eng::Vec2 GetVector2(std::string_view key);

  template <class T>
  bool SetValue(std::string_view key, const std::vector<T>& array, ArrayType arrayType, int vectorNumber,
                FromFn<T> convert);
  template <class T>
  void GetValue(std::string_view key, std::vector<T>& list, ArrayType arrayType, int vectorNumber, ToFn<T> convert);
  template <class T>
  static std::vector<T> defaultArray(const T& defaultValue, int defaultSize);
  /// The shared writer of both SetStringArray forms; an empty optional is a null entry.
  bool setStrings(std::string_view key, const std::vector<std::optional<std::string_view>>& entries);

  void ConvertFromInt(const std::vector<int>& array, Bytes& bytes, std::size_t i);
  void ConvertFromFloat(const std::vector<float>& array, Bytes& bytes, std::size_t i);
  void ConvertFromVector2(const std::vector<eng::Vec2>& array, Bytes& bytes, std::size_t i);
  void ConvertFromVector3(const std::vector<eng::Vec3>& array, Bytes& bytes, std::size_t i);
  void ConvertFromQuaternion(const std::vector<Quaternion>& array, Bytes& bytes, std::size_t i);
  void ConvertFromColor(const std::vector<eng::Color>& array, Bytes& bytes, std::size_t i);
  void ConvertToInt(std::vector<int>& list, const Bytes& bytes);
  void ConvertToFloat(std::vector<float>& list, const Bytes& bytes);
  void ConvertToVector2(std::vector<eng::Vec2>& list, const Bytes& bytes);
  void ConvertToVector3(std::vector<eng::Vec3>& list, const Bytes& bytes);
  void ConvertToQuaternion(std::vector<Quaternion>& list, const Bytes& bytes);
  void ConvertToColor(std::vector<eng::Color>& list, const Bytes& bytes);

  void ConvertInt32ToBytes(std::int32_t i, Bytes& bytes);
  void ConvertFloatToBytes(float f, Bytes& bytes);
  std::int32_t ConvertBytesToInt32(const Bytes& bytes);
  float ConvertBytesToFloat(const Bytes& bytes);
  void ConvertTo4Bytes(Bytes& bytes);
  void ConvertFrom4Bytes(const Bytes& bytes);

  void Initialize();
  bool SaveBytes(std::string_view key, const Bytes& bytes);
  static void SplitLong(std::int64_t input, std::int32_t& lowBits, std::int32_t& highBits);

  /// Writes a string and reads it back: false when the store did not take it.
  bool storeString(std::string_view key, const std::string& text);
  /// Decodes the stored base64 text of key into bytes; false (nothing logged) when it is not base64.
  bool loadRecord(std::string_view key, Bytes& bytes) const;
  /// machine order <-> the 4-byte block, for a simulated byte order.
  void machineBytes(std::uint32_t bits);
  std::uint32_t machineBits() const;

  eng::PrefStore& m_store;
  bool m_littleEndian;      // the machine's byte order as this object treats it
  bool m_playsOtherOrder;   // that order is not the real machine's

  // The byte conversion's state, reset by Initialize.
  int endianDiff1 = 0;
  int endianDiff2 = 0;
  std::size_t idx = 1;
  std::array<std::uint8_t, 4> byteBlock{};
};

}  // namespace reef
