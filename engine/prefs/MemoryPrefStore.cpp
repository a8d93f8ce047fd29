/*
 * Keeps preferences in one vector sorted by key, so reads, writes and deletes all locate their
 * entry by binary search. Setters funnel through put, which overwrites or inserts in place, and
 * typed getters go through find and fall back to the default on a kind mismatch.
 */
#include <algorithm>

#include "engine/prefs/PrefStore.h"

namespace eng {

const char* prefKindName(PrefKind kind) {
  switch (kind) {
    case PrefKind::Int: return "int";
    case PrefKind::Float: return "float";
    case PrefKind::String: return "string";
  }
  return "int";
}

// The returned pointer is good only until the next insert or erase, which may move entries. With
// keys "a" and "c", searching "b" stops at "c", so the equality test is what turns a near miss
// into null.
const PrefEntry* MemoryPrefStore::find(std::string_view key) const {
  auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                             [](const PrefEntry& e, std::string_view k) { return e.key < k; });
  if (it != m_entries.end() && it->key == key) return &*it;
  return nullptr;
}

// The kind must name the alternative held in v, because the getters check kind and then call
// std::get, which throws on a mismatch.
void MemoryPrefStore::put(std::string_view key, PrefKind kind, std::variant<int, float, std::string> v) {
  auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                             [](const PrefEntry& e, std::string_view k) { return e.key < k; });
  if (it != m_entries.end() && it->key == key) {
    it->kind = kind;
    it->value = std::move(v);
  } else {
    // Inserting at the lower bound keeps the keys sorted and unique, which every search here
    // relies on.
    m_entries.insert(it, PrefEntry{std::string(key), kind, std::move(v)});
  }
}

int MemoryPrefStore::getInt(std::string_view key, int def) const {
  const PrefEntry* e = find(key);
  // No conversion between kinds: a stored float read as an int yields def.
  return e && e->kind == PrefKind::Int ? std::get<int>(e->value) : def;
}
float MemoryPrefStore::getFloat(std::string_view key, float def) const {
  const PrefEntry* e = find(key);
  return e && e->kind == PrefKind::Float ? std::get<float>(e->value) : def;
}
std::string MemoryPrefStore::getString(std::string_view key, std::string_view def) const {
  const PrefEntry* e = find(key);
  return e && e->kind == PrefKind::String ? std::get<std::string>(e->value) : std::string(def);
}
void MemoryPrefStore::setInt(std::string_view key, int value) { put(key, PrefKind::Int, value); }
void MemoryPrefStore::setFloat(std::string_view key, float value) { put(key, PrefKind::Float, value); }
void MemoryPrefStore::setString(std::string_view key, std::string_view value) {
  put(key, PrefKind::String, std::string(value));
}
bool MemoryPrefStore::hasKey(std::string_view key) const { return find(key) != nullptr; }
void MemoryPrefStore::deleteKey(std::string_view key) {
  auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                             [](const PrefEntry& e, std::string_view k) { return e.key < k; });
  if (it != m_entries.end() && it->key == key) m_entries.erase(it);
}
void MemoryPrefStore::deleteAll() { m_entries.clear(); }
// Returns a copy in key order, unaffected by later changes to the store.
std::vector<PrefEntry> MemoryPrefStore::entries() const { return m_entries; }

}  // namespace eng
