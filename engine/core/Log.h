#pragma once
// The engine log: information and error lines. Sinks can be attached so that
// tests can capture exact lines; by default lines go to stderr.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log final {
public:
  using Sink = std::function<void(const LogLine&)>;

  /// Writes an information line.
  static void info(std::string_view text);
  /// Writes an error line.
  static void error(std::string_view text);
  /// Replaces the sink; an empty sink restores the stderr default. Returns the previous one.
  static Sink setSink(Sink sink);
  /// Silences the default stderr output (the sink still receives lines).
  static void setQuiet(bool quiet);
};

/// Captures every log line for its lifetime (tests).
class LogCapture final {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return m_lines; }
  /// True when a line of that level with exactly this text was logged.
  bool has(LogLevel level, std::string_view text) const;
  /// True when some line of that level contains the fragment.
  bool contains(LogLevel level, std::string_view fragment) const;
  std::vector<std::string> errors() const;
  void clear() { m_lines.clear(); }

private:
  std::vector<LogLine> m_lines;
  Log::Sink m_previous;
};

}  // namespace eng
