#pragma once
// The kill harness's model of the store: the commit log the game appends to
// (REEF_COMMIT_LOG), replayed onto the contents the store had when the run
// started, and compared with what the store holds after the kill.
//
// Log lines (TAB-separated, one per committed change, written right after the
// commit returns):
//   set KEY KIND VALUE     KIND int, float or string; a string escapes tab,
//                          newline and backslash as backslash-t, -n, -backslash
//   del KEY
//   delall
//   begin ... commit       the changes of one batch, committed as one
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace harness {

/// One stored value, as the store's table keeps it: the kind's name and the
/// value as text (an int in decimal, a float as the shortest text that reads
/// back the same float, a string as it is).
struct StoredValue {
  std::string kind;
  std::string text;
  bool operator==(const StoredValue& o) const;  // floats compare as floats
};

using StoreContents = std::map<std::string, StoredValue, std::less<>>;

struct LogRecord {
  enum class Op { Set, Delete, DeleteAll, Begin, Commit };
  Op op = Op::Set;
  std::string key;
  StoredValue value;
  int line = 0;
};

struct LogParse {
  std::vector<LogRecord> records;
  /// "line N: ..." for the first malformed line; empty when the log is sound.
  std::string error;
  /// A last line without its newline (cut by the kill); it is left out.
  bool truncatedTail = false;
  /// The log ends inside a batch whose commit line the kill cut off. Its
  /// lines are written after the commit returned, so what is there counts.
  bool openBatch = false;
  bool ok() const { return error.empty(); }
};

/// Parses a commit log; a malformed line stops the parse with its number.
LogParse parseCommitLog(std::string_view text);

/// Undoes the log's string escapes; nullopt for a stray backslash.
std::optional<std::string> unescapeLogText(std::string_view text);

/// Canonical text of a float value ("0.1", "inf", "nan"), nullopt when text is not a float.
std::optional<std::string> canonicalFloat(std::string_view text);

/// The store's contents after every record is applied to start.
StoreContents replay(const StoreContents& start, const std::vector<LogRecord>& records);

/// What one kill did to the player's progress.
struct KillFindings {
  /// Keys whose last committed value is gone and the store shows an older
  /// one, where the differences are more than one commit could make.
  std::vector<std::string> lostWrites;
  /// Keys that differ from the log in a way one commit the log never saw
  /// explains: a commit made in the instant before the kill, whose line the
  /// kill cut off (the log trails the store by at most one commit).
  std::vector<std::string> unlogged;
  /// Gold the log committed that the store no longer has (0 when none).
  std::int64_t lostGold = 0;
  /// Changes the log reported during the run.
  int commits = 0;
};

/// Compares the store after a kill with the run's log. start is what the
/// store held when the run began; goldKey names the wallet.
KillFindings compareAfterKill(const StoreContents& start, const std::vector<LogRecord>& records,
                              const StoreContents& after, std::string_view goldKey = "gold");

/// One line per difference, for the harness's report.
std::string describeFindings(const KillFindings& f, const StoreContents& expected, const StoreContents& after);

}  // namespace harness
