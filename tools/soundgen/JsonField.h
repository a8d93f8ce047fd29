#pragma once
// A value in a JSON document together with where it is ("songs[1].parts[0]"),
// so that every complaint about the data names the place it is about.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/soundgen/DataError.h"

namespace soundgen {

class JsonField final {
public:
  JsonField(const nlohmann::json& value, std::string path) : m_j(&value), m_path(std::move(path)) {}

  const std::string& path() const { return m_path; }
  const nlohmann::json& json() const { return *m_j; }
  [[noreturn]] void fail(const std::string& what) const;

  bool isNumber() const { return m_j->is_number(); }
  bool isString() const { return m_j->is_string(); }
  bool isArray() const { return m_j->is_array(); }
  bool isObject() const { return m_j->is_object(); }

  /// Members of an object (fails unless it is one), sorted by key.
  std::vector<std::pair<std::string, JsonField>> members() const;
  /// Elements of an array (fails unless it is one); `min`..`max` of them.
  std::vector<JsonField> items(std::size_t min = 0, std::size_t max = 1u << 20) const;
  bool has(const char* key) const { return m_j->is_object() && m_j->contains(key); }
  /// A member that must be there.
  JsonField operator[](const char* key) const;
  /// Fails on any key outside the list (a misspelt name would otherwise be ignored).
  void allowOnly(const std::vector<const char*>& keys) const;
  /// Fails unless exactly one of the keys is there; returns it.
  std::string oneOf(std::initializer_list<const char*> keys) const;

  double number(double min, double max) const;
  int integer(int min, int max) const;
  std::string text() const;
  bool flag() const;
  /// Optional members: the fallback when the key is absent.
  double number(const char* key, double min, double max, double fallback) const;
  int integer(const char* key, int min, int max, int fallback) const;
  bool flag(const char* key, bool fallback) const;

private:
  const nlohmann::json* m_j;
  std::string m_path;
};

}  // namespace soundgen
