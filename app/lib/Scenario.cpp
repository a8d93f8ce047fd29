#include "app/lib/Scenario.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace reef {
namespace {
bool parseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}
}  // namespace

ScenarioParse parseScenario(const std::string& text) {
  ScenarioParse result;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream ls(raw);
    std::vector<std::string> words;
    for (std::string w; ls >> w;) words.push_back(w);
    if (words.empty()) continue;
    auto fail = [&](const std::string& why) {
      result.error = "line " + std::to_string(lineNo) + ": " + why;
      result.commands.clear();
      return result;
    };
    ScenarioCommand c;
    c.line = lineNo;
    if (!parseNumber(words[0], c.time) || c.time < 0) return fail("expected a time in seconds, got \"" + words[0] + "\"");
    if (words.size() < 2) return fail("missing command after the time");
    const std::string& cmd = words[1];
    const std::size_t args = words.size() - 2;
    auto needPoint = [&](ScenarioCommand::Kind k) -> bool {
      double x, y;
      if (args != 2 || !parseNumber(words[2], x) || !parseNumber(words[3], y)) return false;
      c.kind = k;
      c.x = static_cast<float>(x);
      c.y = static_cast<float>(y);
      return true;
    };
    if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up") {
      const auto k = cmd == "tap"    ? ScenarioCommand::Kind::Tap
                     : cmd == "down" ? ScenarioCommand::Kind::Down
                     : cmd == "move" ? ScenarioCommand::Kind::Move
                                     : ScenarioCommand::Kind::Up;
      if (!needPoint(k)) return fail(cmd + " takes two pixel coordinates X Y");
    } else if (cmd == "press" || cmd == "screenshot" || cmd == "dump") {
      if (args != 1) return fail(cmd + " takes one argument");
      c.kind = cmd == "press" ? ScenarioCommand::Kind::Press
               : cmd == "screenshot" ? ScenarioCommand::Kind::Screenshot
                                     : ScenarioCommand::Kind::Dump;
      c.arg = words[2];
    } else if (cmd == "back" || cmd == "quit") {
      if (args != 0) return fail(cmd + " takes no argument");
      c.kind = cmd == "back" ? ScenarioCommand::Kind::Back : ScenarioCommand::Kind::Quit;
    } else {
      return fail("unknown command \"" + cmd + "\"");
    }
    result.commands.push_back(c);
  }
  return result;
}

}  // namespace reef
