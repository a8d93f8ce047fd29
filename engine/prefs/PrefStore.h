#pragma once
// The key-value preference store: int, float and string values by key.
// A key holds one kind at a time; writing another kind replaces it; reading a
// key of another kind gives the reader's default. A set is seen by the next
// read at once; the file-backed store commits it before returning when it
// can, and otherwise keeps it pending (flushPending retries it).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

enum class PrefKind { Int, Float, String };

struct PrefEntry {
  std::string key;
  PrefKind kind;
  std::variant<int, float, std::string> value;
};

const char* prefKindName(PrefKind kind);

class PrefStore {
public:
  virtual ~PrefStore() = default;

  /// Stored int for key, or def when absent or of another kind.
  virtual int getInt(std::string_view key, int def = 0) const = 0;
  /// Stored float for key, or def when absent or of another kind.
  virtual float getFloat(std::string_view key, float def = 0.0f) const = 0;
  /// Stored string for key, or def when absent or of another kind.
  virtual std::string getString(std::string_view key, std::string_view def = "") const = 0;
  /// Stores an int (replacing any value of another kind).
  virtual void setInt(std::string_view key, int value) = 0;
  /// Stores a float (replacing any value of another kind).
  virtual void setFloat(std::string_view key, float value) = 0;
  /// Stores a string (replacing any value of another kind).
  virtual void setString(std::string_view key, std::string_view value) = 0;
  /// True when the key holds a value of any kind.
  virtual bool hasKey(std::string_view key) const = 0;
  /// Removes one key (no-op when absent).
  virtual void deleteKey(std::string_view key) = 0;
  /// Removes every key.
  virtual void deleteAll() = 0;
  /// Forces everything written so far onto storage.
  virtual void save() = 0;
  /// Every entry, ordered by key (for dumps and the save inspector).
  virtual std::vector<PrefEntry> entries() const = 0;

  /// Starts grouping sets and deletes into one atomic commit, ended by the
  /// matching endBatch(); batches nest (the outermost one commits). Use
  /// PrefBatch rather than calling these directly.
  virtual void beginBatch() {}
  virtual void endBatch() {}

  /// Retries changes that could not be written yet; the host calls it once a
  /// frame. Cheap when nothing is pending.
  virtual void flushPending() {}
  /// Why some change made so far is not on storage (the file is read-only,
  /// the disk is full, ...); empty when every change is, or the store has no
  /// storage to be on.
  virtual std::string unsavedReason() const { return {}; }
};

/// Makes every change to the store during its life one atomic commit: after a
/// kill at any moment the store shows all of them or none.
class PrefBatch final {
public:
  explicit PrefBatch(PrefStore& store) : m_store(store) { m_store.beginBatch(); }
  ~PrefBatch() { m_store.endBatch(); }
  PrefBatch(const PrefBatch&) = delete;
  PrefBatch& operator=(const PrefBatch&) = delete;

private:
  PrefStore& m_store;
};

/// A store held in memory only (tests, and a save that cannot be opened); its changes are atomic by nature.
class MemoryPrefStore final : public PrefStore {
public:
  int getInt(std::string_view key, int def = 0) const override;
  float getFloat(std::string_view key, float def = 0.0f) const override;
  std::string getString(std::string_view key, std::string_view def = "") const override;
  void setInt(std::string_view key, int value) override;
  void setFloat(std::string_view key, float value) override;
  void setString(std::string_view key, std::string_view value) override;
  bool hasKey(std::string_view key) const override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  void save() override { ++m_saves; }
  std::vector<PrefEntry> entries() const override;

  /// How many explicit saves were asked for (tests).
  int saveCount() const { return m_saves; }

private:
  const PrefEntry* find(std::string_view key) const;
  void put(std::string_view key, PrefKind kind, std::variant<int, float, std::string> v);
  std::vector<PrefEntry> m_entries;  // sorted by key
  int m_saves = 0;
};

}  // namespace eng
