#pragma once
// Stores for the persistence tests: one that journals every write and save,
// one that refuses every write.
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefStore.h"

namespace reef::test {

/// A memory store that records "int KEY=V", "float KEY=V", "string KEY=V" and "save" in order.
class JournalStore final : public eng::PrefStore {
public:
  int getInt(std::string_view key, int def = 0) const override { return m_inner.getInt(key, def); }
  float getFloat(std::string_view key, float def = 0.0f) const override { return m_inner.getFloat(key, def); }
  std::string getString(std::string_view key, std::string_view def = "") const override {
    return m_inner.getString(key, def);
  }
  void setInt(std::string_view key, int value) override {
    journal.push_back("int " + std::string(key) + "=" + std::to_string(value));
    m_inner.setInt(key, value);
  }
  void setFloat(std::string_view key, float value) override {
    journal.push_back("float " + std::string(key) + "=" + std::to_string(value));
    m_inner.setFloat(key, value);
  }
  void setString(std::string_view key, std::string_view value) override {
    journal.push_back("string " + std::string(key) + "=" + std::string(value));
    m_inner.setString(key, value);
  }
  bool hasKey(std::string_view key) const override { return m_inner.hasKey(key); }
  void deleteKey(std::string_view key) override { m_inner.deleteKey(key); }
  void deleteAll() override { m_inner.deleteAll(); }
  void save() override { journal.push_back("save"); }
  std::vector<eng::PrefEntry> entries() const override { return m_inner.entries(); }

  std::vector<std::string> journal;

private:
  eng::MemoryPrefStore m_inner;
};

/// A store that keeps what it was seeded with and refuses every later write.
class RefusingStore final : public eng::PrefStore {
public:
  eng::MemoryPrefStore seed;
  int getInt(std::string_view key, int def = 0) const override { return seed.getInt(key, def); }
  float getFloat(std::string_view key, float def = 0.0f) const override { return seed.getFloat(key, def); }
  std::string getString(std::string_view key, std::string_view def = "") const override {
    return seed.getString(key, def);
  }
  void setInt(std::string_view, int) override {}
  void setFloat(std::string_view, float) override {}
  void setString(std::string_view, std::string_view) override {}
  bool hasKey(std::string_view key) const override { return seed.hasKey(key); }
  void deleteKey(std::string_view) override {}
  void deleteAll() override {}
  void save() override {}
  std::vector<eng::PrefEntry> entries() const override { return seed.entries(); }
};

}  // namespace reef::test
