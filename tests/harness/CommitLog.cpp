/*
 * Turns the text of a commit log into records, applies them to a starting set of values, and
 * judges what a kill cost by comparing the outcome with the values found afterwards. Parsing
 * brings numbers to one canonical text, and equality compares them by value, so different
 * spellings of a number do not show up as differences. The comparison keeps every state a key
 * passed through, because a return to an earlier state is what separates a lost write from a
 * change the log never saw. Its result is then worded for the report, using the replayed contents
 * as the expected side.
 */
#include "CommitLog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <system_error>

namespace harness {
namespace {

// Empty fields are kept, so the result has at least one element: an empty line gives one empty
// field, and "del" followed by a tab gives two. The views point into the caller's text and must
// not outlive it.
std::vector<std::string_view> splitTabs(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t from = 0;
  while (true) {
    const std::size_t tab = line.find('\t', from);
    if (tab == std::string_view::npos) {
      out.push_back(line.substr(from));
      return out;
    }
    out.push_back(line.substr(from, tab - from));
    from = tab + 1;
  }
}

std::optional<float> parseFloat(std::string_view text) {
  if (text.empty()) return std::nullopt;
  float v = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // The whole text has to be consumed. For "12x" the parse succeeds but stops at the x, so ptr
  // differs from end and the text is refused; a value out of range is caught by ec.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return v;
}

std::optional<std::int64_t> parseInt(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::int64_t v = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return v;
}

// The state of one key at some moment: its value, or nothing when absent.
using KeyState = std::optional<StoredValue>;

// Absence becomes an empty optional, so two states compare with plain == and absent equals absent.
KeyState stateOf(const StoreContents& s, const std::string& key) {
  const auto it = s.find(key);
  if (it == s.end()) return std::nullopt;
  return it->second;
}

// The most keys one batch of the log changes.
std::size_t largestBatch(const std::vector<LogRecord>& records) {
  std::size_t most = 0;
  std::set<std::string> batch;
  bool inBatch = false;
  for (const LogRecord& r : records) {
    if (r.op == LogRecord::Op::Begin) {
      inBatch = true;
      batch.clear();
    } else if (r.op == LogRecord::Op::Commit) {
      inBatch = false;
    } else if (inBatch && !r.key.empty()) {
      // A set counts a key once however often the batch changes it: gold, level, gold gives 2. A
      // delall has an empty key and adds nothing to the size.
      batch.insert(r.key);
      // Updated at each insert and not at the commit, so a batch whose commit line is missing
      // counts too.
      most = std::max(most, batch.size());
    }
  }
  return most;
}

}  // namespace

bool StoredValue::operator==(const StoredValue& o) const {
  if (kind != o.kind) return false;
  if (kind == "float") {
    const std::optional<float> a = parseFloat(text), b = parseFloat(o.text);
    // When either text is not a float there is no value to compare, so the raw text decides.
    if (!a || !b) return text == o.text;
    // NaN is unequal to itself, so without this line a stored NaN would be reported as changed on
    // every comparison. Its sign is ignored.
    if (std::isnan(*a) || std::isnan(*b)) return std::isnan(*a) && std::isnan(*b);
    // 0 == -0 holds for floats, so the sign bit is compared as well to tell them apart.
    return *a == *b && std::signbit(*a) == std::signbit(*b);
  }
  if (kind == "int") {
    const std::optional<std::int64_t> a = parseInt(text), b = parseInt(o.text);
    // Compared as numbers, so "7" equals "007". If either side does not parse, control falls
    // through to the text comparison.
    if (a && b) return *a == *b;
  }
  return text == o.text;
}

std::optional<std::string> unescapeLogText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (i + 1 >= text.size()) return std::nullopt;
    // Stepping over the escaped character here keeps it from being read again: two backslashes
    // followed by n give one backslash and the letter n, not a newline.
    const char c = text[++i];
    if (c == 't') out += '\t';
    else if (c == 'n') out += '\n';
    else if (c == '\\') out += '\\';
    else return std::nullopt;
  }
  return out;
}

std::optional<std::string> canonicalFloat(std::string_view text) {
  const std::optional<float> v = parseFloat(text);
  if (!v) return std::nullopt;
  // The sign of a NaN stays in the text even though StoredValue's equality ignores it.
  if (std::isnan(*v)) return std::string(std::signbit(*v) ? "-nan" : "nan");
  if (std::isinf(*v)) return std::string(*v < 0 ? "-inf" : "inf");
  char buf[64];
  // Without a precision argument to_chars writes the shortest text that reads back as the same
  // float, so "0.100000001" comes out as "0.1".
  const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, *v);
  if (ec != std::errc()) return std::nullopt;
  return std::string(buf, ptr);
}

LogParse parseCommitLog(std::string_view text) {
  LogParse result;
  int lineNo = 0;
  bool inBatch = false;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t nl = text.find('\n', from);
    if (nl == std::string_view::npos) {
      // Cut by the kill in the middle of a line: that change cannot be read.
      result.truncatedTail = true;
      break;
    }
    const std::string_view line = text.substr(from, nl - from);
    from = nl + 1;
    ++lineNo;
    // Drops the records gathered so far, so a caller that gets an error never sees part of a log.
    // lineNo is captured by reference and has already been advanced to the current line.
    auto fail = [&](const std::string& why) {
      result.error = "line " + std::to_string(lineNo) + ": " + why;
      result.records.clear();
      return result;
    };
    const std::vector<std::string_view> f = splitTabs(line);
    LogRecord r;
    r.line = lineNo;
    // splitTabs returns at least one field, so f[0] exists even for an empty line, which then ends
    // as an unknown record with an empty name.
    const std::string_view op = f[0];
    if (op == "set") {
      if (f.size() != 4) return fail("set takes KEY KIND VALUE, got " + std::to_string(f.size() - 1) + " fields");
      if (f[1].empty()) return fail("set with an empty key");
      r.op = LogRecord::Op::Set;
      r.key = std::string(f[1]);
      r.value.kind = std::string(f[2]);
      if (f[2] == "int") {
        const std::optional<std::int64_t> v = parseInt(f[3]);
        // Parsing in 64 bits lets 2147483648 be read and then refused by the range test; a number
        // too big even for 64 bits arrives as nullopt.
        if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
          return fail("\"" + std::string(f[3]) + "\" is not a 32-bit int");
        // Written anew from the number, so "007" is kept as "7" and "-0" as "0".
        r.value.text = std::to_string(*v);
      } else if (f[2] == "float") {
        const std::optional<std::string> v = canonicalFloat(f[3]);
        if (!v) return fail("\"" + std::string(f[3]) + "\" is not a float");
        r.value.text = *v;
      } else if (f[2] == "string") {
        const std::optional<std::string> v = unescapeLogText(f[3]);
        if (!v) return fail("bad escape in string value");
        r.value.text = *v;
      } else {
        return fail("unknown kind \"" + std::string(f[2]) + "\" (int, float or string)");
      }
    } else if (op == "del") {
      if (f.size() != 2 || f[1].empty()) return fail("del takes one KEY");
      r.op = LogRecord::Op::Delete;
      r.key = std::string(f[1]);
    } else if (op == "delall" || op == "begin" || op == "commit") {
      if (f.size() != 1) return fail(std::string(op) + " takes nothing after it");
      if (op == "delall") {
        r.op = LogRecord::Op::DeleteAll;
      } else if (op == "begin") {
        // Batches do not nest; one flag is enough to follow them, here and in compareAfterKill.
        if (inBatch) return fail("begin inside a batch");
        inBatch = true;
        r.op = LogRecord::Op::Begin;
      } else {
        if (!inBatch) return fail("commit without begin");
        inBatch = false;
        r.op = LogRecord::Op::Commit;
      }
    } else {
      return fail("unknown record \"" + std::string(op) + "\"");
    }
    result.records.push_back(std::move(r));
  }
  // Still true when a begin had no commit before the end of the text. That is reported as a flag
  // and not as an error, and the records of the batch are kept.
  result.openBatch = inBatch;
  return result;
}

// Works on a copy of start. The batch markers change nothing, so the changes of an open batch are
// applied like any others.
StoreContents replay(const StoreContents& start, const std::vector<LogRecord>& records) {
  StoreContents s = start;
  for (const LogRecord& r : records) {
    switch (r.op) {
      case LogRecord::Op::Set: s[r.key] = r.value; break;
      case LogRecord::Op::Delete: {
        const auto it = s.find(r.key);
        if (it != s.end()) s.erase(it);
        break;
      }
      case LogRecord::Op::DeleteAll: s.clear(); break;
      case LogRecord::Op::Begin:
      case LogRecord::Op::Commit: break;
    }
  }
  return s;
}

// Rebuilds the expected contents from the records while noting each key's past states, collects
// the keys whose expected and actual states differ, and then sorts them into lost and unlogged.
// Both lists come out in key order because the keys pass through a set.
KillFindings compareAfterKill(const StoreContents& start, const std::vector<LogRecord>& records,
                              const StoreContents& after, std::string_view goldKey) {
  KillFindings f;
  // Every state each key went through, oldest first, starting from the start.
  std::map<std::string, std::vector<KeyState>, std::less<>> history;
  StoreContents now = start;
  for (const auto& [key, value] : start) history[key].push_back(value);
  auto touch = [&](const std::string& key) -> std::vector<KeyState>& {
    auto [it, added] = history.try_emplace(key);
    // Keys held at the start were seeded above, so a key added here begins as absent. If EXP is
    // first set during the run and is missing afterwards, that matches its first state and can
    // count as lost.
    if (added) it->second.push_back(stateOf(start, key));
    return it->second;
  };
  bool inBatch = false;
  for (const LogRecord& r : records) {
    switch (r.op) {
      case LogRecord::Op::Set:
        now[r.key] = r.value;
        touch(r.key).push_back(r.value);
        break;
      case LogRecord::Op::Delete:
        now.erase(r.key);
        touch(r.key).push_back(std::nullopt);
        break;
      case LogRecord::Op::DeleteAll:
        // Only keys present at this moment gain an absent state. touch changes history and not
        // now, so the loop's iterators stay valid.
        for (const auto& [key, value] : now) touch(key).push_back(std::nullopt);
        now.clear();
        break;
      case LogRecord::Op::Begin: inBatch = true; break;
      // The flag has dropped by the time the count below runs, which is why that test must exclude
      // Commit by name. The sequence begin, set, set, commit, set, set counts 3.
      case LogRecord::Op::Commit: inBatch = false; break;
    }
    // A batch is one commit, counted at its begin.
    if (r.op == LogRecord::Op::Begin || (!inBatch && r.op != LogRecord::Op::Commit)) ++f.commits;
  }

  // The union of all three sources is needed: a key found only in after was never logged, and a
  // key the log deleted may survive only in history.
  std::set<std::string> keys;
  for (const auto& [key, v] : now) keys.insert(key);
  for (const auto& [key, v] : after) keys.insert(key);
  for (const auto& [key, v] : history) keys.insert(key);
  std::vector<std::string> differing;
  for (const std::string& key : keys)
    if (stateOf(now, key) != stateOf(after, key)) differing.push_back(key);
  if (differing.empty()) return f;

  // The log trails the store by at most one commit: a line is written after
  // its commit returns, and the next change waits for it. So when the
  // differences fit in one commit (one key, or as many keys as the largest
  // batch of the log), they may be that commit, and nothing counts as lost.
  if (differing.size() <= std::max<std::size_t>(1, largestBatch(records))) {
    f.unlogged = differing;
    return f;
  }
  for (const std::string& key : differing) {
    const KeyState expected = stateOf(now, key);
    const KeyState actual = stateOf(after, key);
    // Lost: the store went back to a state the key had earlier.
    bool older = false;
    if (const auto it = history.find(key); it != history.end())
      for (const KeyState& st : it->second) older = older || st == actual;
    if (!older) {
      f.unlogged.push_back(key);
      continue;
    }
    f.lostWrites.push_back(key);
    // If the log itself left gold absent or of another kind, there is no expected amount to
    // measure a loss against.
    if (key == goldKey && expected && expected->kind == "int") {
      const std::int64_t want = parseInt(expected->text).value_or(0);
      // A wallet that is absent or not an int counts as 0, so the whole expected amount is lost.
      // With 260 expected and 150 found, 110 is added below; a store holding more than expected
      // adds nothing.
      const std::int64_t have = actual && actual->kind == "int" ? parseInt(actual->text).value_or(0) : 0;
      if (want > have) f.lostGold += want - have;
    }
  }
  return f;
}

// expected should be the replay of the same records that produced the findings, or the amounts
// shown will not match them. Lost writes come first, then unlogged changes, then the gold total
// when it is above zero; with no findings the result is empty.
std::string describeFindings(const KillFindings& f, const StoreContents& expected, const StoreContents& after) {
  auto show = [](const StoreContents& s, const std::string& key) -> std::string {
    const auto it = s.find(key);
    if (it == s.end()) return "(absent)";
    return it->second.kind + " " + it->second.text;
  };
  std::string out;
  for (const std::string& k : f.lostWrites)
    out += "lost write: " + k + " committed " + show(expected, k) + ", store has " + show(after, k) + "\n";
  for (const std::string& k : f.unlogged)
    out += "unlogged change: " + k + " logged " + show(expected, k) + ", store has " + show(after, k) + "\n";
  if (f.lostGold > 0) out += "lost gold: " + std::to_string(f.lostGold) + "\n";
  return out;
}

}  // namespace harness
