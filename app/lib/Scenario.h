#pragma once
// The headless runner's scenario language: one command a line, `#` starts a
// comment, times in seconds since the run started, coordinates in screen
// pixels from the top-left corner.
//   0.5 tap 640 200 | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 SECONDS
//   | press NAME | back | screenshot PATH | dump PATH | quit
#include <string>
#include <vector>

namespace reef {

struct ScenarioCommand {
  enum class Kind { Tap, Down, Move, Up, Drag, Press, Back, Screenshot, Dump, Quit };
  double time = 0;
  Kind kind = Kind::Quit;
  float x = 0, y = 0;
  float x2 = 0, y2 = 0;  // drag: where the finger ends
  double seconds = 0;    // drag: how long the finger moves (more than 0)
  std::string arg;  // button name or path
  int line = 0;
};

struct ScenarioParse {
  std::vector<ScenarioCommand> commands;  // in file order
  std::string error;                      // "line N: ..." when malformed
  bool ok() const { return error.empty(); }
};

/// Parses scenario text; a malformed line stops the parse with its line number.
/// Malformed: an unknown command or wrong arguments, a number that is not one
/// (coordinates must be finite floats), a drag that lasts no time (or not a
/// finite one), a time before the previous line's, or a NUL byte anywhere in
/// the line. Coordinates are not limited to a screen.
ScenarioParse parseScenario(const std::string& text);

}  // namespace reef
