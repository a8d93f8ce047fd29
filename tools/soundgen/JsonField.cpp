/*
 * Reads typed values out of a JSON document and stops at the first wrong one with a DataError that
 * names its path. Each step down by key or index makes a new JsonField with a longer path. Fields
 * point into the document instead of copying it, so it has to outlive them. The readers that take
 * a key go through operator[] to the plain ones, so both check type and range alike.
 */
#include "tools/soundgen/JsonField.h"

#include <cmath>
#include <sstream>

namespace soundgen {
namespace {
std::string show(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
}  // namespace

void JsonField::fail(const std::string& what) const { throw DataError(m_path + ": " + what); }

// The order by key comes from nlohmann::json, whose default object type is a sorted map.
std::vector<std::pair<std::string, JsonField>> JsonField::members() const {
  if (!m_j->is_object()) fail("must be an object");
  std::vector<std::pair<std::string, JsonField>> out;
  for (auto it = m_j->begin(); it != m_j->end(); ++it)
    out.emplace_back(it.key(), JsonField(it.value(), m_path + "." + it.key()));
  return out;
}

std::vector<JsonField> JsonField::items(std::size_t min, std::size_t max) const {
  if (!m_j->is_array()) fail("must be a list");
  // Equal bounds mean an exact count and get the shorter message: 3 and 3 give "must have 3
  // items".
  if (m_j->size() < min || m_j->size() > max)
    fail(min == max ? "must have " + std::to_string(min) + " items"
                    : "must have " + std::to_string(min) + " to " + std::to_string(max) + " items");
  std::vector<JsonField> out;
  for (std::size_t i = 0; i < m_j->size(); ++i) out.emplace_back((*m_j)[i], m_path + "[" + std::to_string(i) + "]");
  return out;
}

JsonField JsonField::operator[](const char* key) const {
  if (!m_j->is_object()) fail("must be an object");
  auto it = m_j->find(key);
  // fail() doesn't return, so the iterator is dereferenced only when the key was found.
  if (it == m_j->end()) fail(std::string("needs \"") + key + "\"");
  return JsonField(*it, m_path + "." + key);
}

void JsonField::allowOnly(const std::vector<const char*>& keys) const {
  if (!m_j->is_object()) fail("must be an object");
  for (auto it = m_j->begin(); it != m_j->end(); ++it) {
    bool known = false;
    for (const char* k : keys) known = known || it.key() == k;
    // The complaint is raised on the unknown member, so that the path leads to it and not just to
    // its parent.
    if (!known) JsonField(it.value(), m_path + "." + it.key()).fail("unknown key \"" + it.key() + "\"");
  }
}

// Goes on after a hit, because a second key is an error too. On a value that isn't an object has()
// is false, so the complaint is that a key is needed.
std::string JsonField::oneOf(std::initializer_list<const char*> keys) const {
  std::string found, names;
  for (const char* k : keys) {
    names += names.empty() ? std::string("\"") + k + "\"" : std::string(", \"") + k + "\"";
    if (!has(k)) continue;
    if (!found.empty()) fail("has both \"" + found + "\" and \"" + k + "\"");
    found = k;
  }
  if (found.empty()) fail("needs one of " + names);
  return found;
}

double JsonField::number(double min, double max) const {
  if (!m_j->is_number()) fail("must be a number");
  const double v = m_j->get<double>();
  // NaN compares false with both bounds, so it takes isfinite to reject it.
  if (!std::isfinite(v) || v < min || v > max) fail(show(v) + " is outside " + show(min) + ".." + show(max));
  return v;
}

int JsonField::integer(int min, int max) const {
  if (!m_j->is_number_integer()) fail("must be a whole number");
  // Read wide, so that 3000000000 is still itself when compared with the bounds; what passes fits
  // an int.
  const long long v = m_j->get<long long>();
  if (v < min || v > max) fail(std::to_string(v) + " is outside " + std::to_string(min) + ".." + std::to_string(max));
  return static_cast<int>(v);
}

std::string JsonField::text() const {
  if (!m_j->is_string()) fail("must be a string");
  return m_j->get<std::string>();
}

bool JsonField::flag() const {
  if (!m_j->is_boolean()) fail("must be true or false");
  return m_j->get<bool>();
}

// The fallback is returned unchecked, even if it lies outside min..max. A key set to null counts
// as present and fails as not being a number.
double JsonField::number(const char* key, double min, double max, double fallback) const {
  return has(key) ? (*this)[key].number(min, max) : fallback;
}

int JsonField::integer(const char* key, int min, int max, int fallback) const {
  return has(key) ? (*this)[key].integer(min, max) : fallback;
}

bool JsonField::flag(const char* key, bool fallback) const { return has(key) ? (*this)[key].flag() : fallback; }

}  // namespace soundgen
