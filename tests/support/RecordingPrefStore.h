#pragma once
// A store double that records commits: each change outside a batch is a
// commit of its own; the changes inside the outermost begin/end pair are one
// commit. It keeps its values in a MemoryPrefStore.
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"

namespace testing_support {

class RecordingPrefStore final : public eng::PrefStore {
public:
  /// The keys changed by one commit, in the order they were written.
  using Commit = std::vector<std::string>;

  int getInt(std::string_view key, int def = 0) const override { return m_mem.getInt(key, def); }
  float getFloat(std::string_view key, float def = 0.0f) const override { return m_mem.getFloat(key, def); }
  std::string getString(std::string_view key, std::string_view def = "") const override {
    return m_mem.getString(key, def);
  }
  void setInt(std::string_view key, int value) override {
    m_mem.setInt(key, value);
    changed(key);
  }
  void setFloat(std::string_view key, float value) override {
    m_mem.setFloat(key, value);
    changed(key);
  }
  void setString(std::string_view key, std::string_view value) override {
    m_mem.setString(key, value);
    changed(key);
  }
  bool hasKey(std::string_view key) const override { return m_mem.hasKey(key); }
  void deleteKey(std::string_view key) override {
    m_mem.deleteKey(key);
    changed(key);
  }
  void deleteAll() override {
    m_mem.deleteAll();
    changed("*");
  }
  void save() override { m_mem.save(); }
  std::vector<eng::PrefEntry> entries() const override { return m_mem.entries(); }
  void beginBatch() override {
    if (m_depth++ == 0) m_open.clear();
  }
  void endBatch() override {
    if (m_depth == 0) {
      ++m_unbalanced;
      return;
    }
    if (--m_depth == 0 && !m_open.empty()) commits.push_back(m_open);
  }

  std::vector<Commit> commits;
  int depth() const { return m_depth; }
  int unbalancedEnds() const { return m_unbalanced; }

private:
  void changed(std::string_view key) {
    if (m_depth > 0) m_open.emplace_back(key);
    else commits.push_back({std::string(key)});
  }
  eng::MemoryPrefStore m_mem;
  Commit m_open;
  int m_depth = 0;
  int m_unbalanced = 0;
};

}  // namespace testing_support
