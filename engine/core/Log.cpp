/*
 * Sends each log line to one shared sink if one is set, and otherwise to stderr unless quiet mode
 * is on. A capture installs itself as that sink and reinstates the previous one when it ends, so
 * overlapping captures must end in the reverse order of their start.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace eng {
namespace {
Log::Sink g_sink;
bool g_quiet = false;

void emit(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  if (g_sink) {
    g_sink(line);
    return;
  }
  if (!g_quiet) {
    std::fprintf(stderr, "%s %s\n", level == LogLevel::Error ? "[error]" : "[info]", line.text.c_str());
  }
}
}  // namespace

void Log::info(std::string_view text) { emit(LogLevel::Info, text); }
void Log::error(std::string_view text) { emit(LogLevel::Error, text); }
Log::Sink Log::setSink(Sink sink) {
  Sink old = std::move(g_sink);
  g_sink = std::move(sink);
  return old;
}
void Log::setQuiet(bool quiet) { g_quiet = quiet; }

LogCapture::LogCapture() {
  // The sink keeps this object's address, so it must be uninstalled before m_lines goes away; the
  // destructor does that.
  m_previous = Log::setSink([this](const LogLine& l) { m_lines.push_back(l); });
}
LogCapture::~LogCapture() { Log::setSink(std::move(m_previous)); }

bool LogCapture::has(LogLevel level, std::string_view text) const {
  for (const auto& l : m_lines)
    if (l.level == level && l.text == text) return true;
  return false;
}
bool LogCapture::contains(LogLevel level, std::string_view fragment) const {
  for (const auto& l : m_lines)
    if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
  return false;
}
std::vector<std::string> LogCapture::errors() const {
  std::vector<std::string> out;
  for (const auto& l : m_lines)
    if (l.level == LogLevel::Error) out.push_back(l.text);
  return out;
}

}  // namespace eng
