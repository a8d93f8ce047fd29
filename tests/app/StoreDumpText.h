#pragma once
// Reads one stored value's text out of a pretty-printed store dump (the
// program's --dump or the save inspector's dump), exactly as it was printed.
#include <string>

namespace storedump {

/// The text after "value": of key's member, found at or after from; empty when absent.
inline std::string valueText(const std::string& dump, const std::string& key, std::size_t from = 0) {
  const std::size_t member = dump.find("\"" + key + "\": {", from);
  if (member == std::string::npos) return {};
  const std::string tag = "\"value\": ";
  const std::size_t closing = dump.find('}', member);
  const std::size_t value = dump.find(tag, member);
  if (value == std::string::npos || value > closing) return {};
  const std::size_t start = value + tag.size();
  std::string text = dump.substr(start, dump.find('\n', start) - start);
  if (!text.empty() && text.back() == ',') text.pop_back();
  return text;
}

}  // namespace storedump
