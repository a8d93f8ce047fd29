/*
 * Carries out the save inspector's commands on a store that is already open. run() checks the
 * command's shape and type name, then hands typed work to setArray or getArray, which go through
 * SaveLevel. Text is turned into values by small strict parsers, and values into text by
 * formatFloat and joinFloats. Failures inside the store are learnt from the log: ErrorLines takes
 * over the global log sink for the length of a block, and what it gathered helps to choose the
 * message or the exit status.
 */
#include "app/lib/PrefsViewer.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>

#include "app/lib/StoreJson.h"
#include "engine/core/Log.h"
#include "game/persistence/SaveLevel.h"

namespace reef {
namespace {

// Each name here needs its own branch in both setArray and getArray. Their final else handles
// "color", so a name added only here would be treated as a color.
const char* const kTypes[] = {"int", "float", "bool", "string", "vector2", "vector3", "quaternion", "color"};

bool knownType(const std::string& type) {
  for (const char* t : kTypes)
    if (type == t) return true;
  return false;
}

// Reads into a long long first, so that a number too large for int can be seen and refused:
// 2147483648 fits there but is one above the int maximum. out is left alone on failure.
bool parseInt(const std::string& text, int& out) {
  if (text.empty()) return false;
  // strtoll sets errno on overflow but does not clear it on success, so an old value would look
  // like a failure.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  // end stops at the first character not used, so "12x" and "abc" both fail here. Empty text would
  // pass this test, which is why it is refused earlier.
  if (errno != 0 || *end != '\0' || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return false;
  out = static_cast<int>(v);
  return true;
}

// strtof skips leading white space, so it is refused by hand. This also makes "1, 2" a bad vector,
// because its second part starts with a space.
bool parseFloat(const std::string& text, float& out) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  errno = 0;
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  if (*end != '\0') return false;
  // ERANGE can also mean a value too close to zero, and that one is accepted as strtof rounds it.
  // A written "inf" does not set ERANGE and is accepted too, so the text of formatFloat can be
  // read back.
  if (errno == ERANGE && std::isinf(v)) return false;  // too large for a float
  out = v;
  return true;
}

// Only these two lower-case words count; "1" and "True" are refused.
bool parseBool(const std::string& text, bool& out) {
  if (text == "true") out = true;
  else if (text == "false") out = false;
  else return false;
  return true;
}

// Components joined by commas: exactly n floats.
bool parseFloats(const std::string& text, std::size_t n, float* out) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t comma = text.find(',', start);
    const bool last = i + 1 == n;
    // The last part must have no comma after it and the others must have one. With n = 3, "1,2"
    // fails at the second part and "1,2,3,4" at the third, so both too few and too many components
    // are caught.
    if (last != (comma == std::string::npos)) return false;
    const std::string part = text.substr(start, last ? std::string::npos : comma - start);
    if (!parseFloat(part, out[i])) return false;
    // After the last part comma is npos and this wraps to 0, but the loop ends before start is
    // used again.
    start = comma + 1;
  }
  return true;
}

// The reverse of parseFloats: {1, 2.5} becomes "1,2.5", which set-array takes back as a vector2.
std::string joinFloats(std::initializer_list<float> values) {
  std::string s;
  for (float v : values) {
    if (!s.empty()) s += ',';
    s += PrefsViewer::formatFloat(v);
  }
  return s;
}

// Parses every value with parse; reports the first bad one.
template <class T, class Parse>
bool parseAll(const std::vector<std::string>& values, const std::string& type, std::vector<T>& out,
              std::ostream& err, Parse parse) {
  // No values at all is a success with an empty out, which lets set-array store an empty array. On
  // failure out keeps the values read so far, and the callers then drop it.
  for (const std::string& v : values) {
    // A separate T is needed for bool: an element of std::vector<bool> cannot be bound to the
    // bool& that parseBool fills.
    T item{};
    if (!parse(v, item)) {
      err << "not a " << type << " value: " << v << "\n";
      return false;
    }
    out.push_back(item);
  }
  return true;
}

// Collects the log's error lines while a command runs (routed to a stream
// when one is given).
class ErrorLines final {
public:
  // While the object lives, its sink stands in for the previous one, so lines below Error level
  // are dropped. The sink holds this, hence no copies. Nested objects must end in reverse order,
  // or the wrong sink would be put back.
  explicit ErrorLines(std::ostream* err = nullptr) {
    m_previous = eng::Log::setSink([this, err](const eng::LogLine& line) {
      if (line.level != eng::LogLevel::Error) return;
      if (err) *err << line.text << "\n";
      m_lines.push_back(line.text);
    });
  }
  ~ErrorLines() { eng::Log::setSink(std::move(m_previous)); }
  ErrorLines(const ErrorLines&) = delete;
  ErrorLines& operator=(const ErrorLines&) = delete;
  int count() const { return static_cast<int>(m_lines.size()); }
  const std::vector<std::string>& lines() const { return m_lines; }

private:
  eng::Log::Sink m_previous;
  std::vector<std::string> m_lines;
};

}  // namespace

const char* PrefsViewer::usage() {
  return "usage: reefshot prefs [--prefs PATH] COMMAND\n"
         "  dump                     print every stored key with its kind and value as JSON\n"
         "  set-array KEY TYPE V...  store an array of the values V...\n"
         "  get-array KEY TYPE       print the stored array, one element a line\n"
         "TYPE is one of int, float, bool, string, vector2, vector3, quaternion, color.\n"
         "A vector value is its components joined by commas (1,2,3); a bool is true or false.\n"
         "PATH defaults to the game's own save file.\n";
}

// The reef:: is needed: a bare formatFloat would find this member and call itself without end.
std::string PrefsViewer::formatFloat(float f) { return reef::formatFloat(f); }

// The replace handler puts U+FFFD in place of invalid UTF-8, where the library's default would
// throw.
std::string PrefsViewer::dump() const {
  return storeJson(m_store).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

int PrefsViewer::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::string command = args.empty() ? "" : args[0];
  if (command == "dump" && args.size() == 1) {
    out << dump() << "\n";
    return 0;
  }
  // set-array with three arguments has no values and stores an empty array, while get-array takes
  // exactly three.
  if ((command == "set-array" && args.size() >= 3) || (command == "get-array" && args.size() == 3)) {
    // Must come before the calls below, since neither method refuses an unknown type.
    if (!knownType(args[2])) {
      err << "unknown TYPE " << args[2] << "\n" << usage();
      return 2;
    }
    if (command == "get-array") return getArray(args[1], args[2], out, err);
    return setArray(args[1], args[2], std::vector<std::string>(args.begin() + 3, args.end()), err);
  }
  err << usage();
  return 2;
}

int PrefsViewer::setArray(const std::string& key, const std::string& type, const std::vector<std::string>& values,
                             std::ostream& err) {
  // The outcome is kept in two flags and two texts declared outside the block, so that the
  // messages are written once the previous log sink is back.
  bool parsed = false;
  bool stored = false;
  std::vector<std::string> problems;
  std::string unsaved;
  {
    // Given no stream, it only gathers the lines: one of them may become the reason in the single
    // message below.
    ErrorLines errors;
    SaveLevel save(m_store);
    if (type == "int") {
      std::vector<int> a;
      // The whole list is parsed before the store is touched, so "1 2 x" stores nothing. stored
      // then stays false, and the other parsed branches work the same way.
      if ((parsed = parseAll(values, type, a, err, parseInt))) stored = save.SetIntArray(key, a);
    } else if (type == "float") {
      std::vector<float> a;
      if ((parsed = parseAll(values, type, a, err, parseFloat))) stored = save.SetFloatArray(key, a);
    } else if (type == "bool") {
      std::vector<bool> a;
      if ((parsed = parseAll(values, type, a, err, parseBool))) stored = save.SetBoolArray(key, a);
    } else if (type == "string") {
      // Strings are taken as given, empty ones included, so there is nothing to refuse.
      parsed = true;
      stored = save.SetStringArray(key, values);
    } else if (type == "vector2") {
      std::vector<eng::Vec2> a;
      // f takes the components first, so v is assigned only when all of them were read.
      auto p = [](const std::string& s, eng::Vec2& v) {
        float f[2];
        if (!parseFloats(s, 2, f)) return false;
        v = {f[0], f[1]};
        return true;
      };
      if ((parsed = parseAll(values, type, a, err, p))) stored = save.SetVector2Array(key, a);
    } else if (type == "vector3") {
      std::vector<eng::Vec3> a;
      auto p = [](const std::string& s, eng::Vec3& v) {
        float f[3];
        if (!parseFloats(s, 3, f)) return false;
        v = {f[0], f[1], f[2]};
        return true;
      };
      if ((parsed = parseAll(values, type, a, err, p))) stored = save.SetVector3Array(key, a);
    } else if (type == "quaternion") {
      std::vector<Quaternion> a;
      auto p = [](const std::string& s, Quaternion& v) {
        float f[4];
        if (!parseFloats(s, 4, f)) return false;
        v = {f[0], f[1], f[2], f[3]};
        return true;
      };
      if ((parsed = parseAll(values, type, a, err, p))) stored = save.SetQuaternionArray(key, a);
    } else {
      // Reached for "color" only, because run() has checked the name. The components are r, g, b,
      // a, the order in which getArray prints them, and no range is imposed here.
      std::vector<eng::Color> a;
      auto p = [](const std::string& s, eng::Color& v) {
        float f[4];
        if (!parseFloats(s, 4, f)) return false;
        v = {f[0], f[1], f[2], f[3]};
        return true;
      };
      if ((parsed = parseAll(values, type, a, err, p))) stored = save.SetColorArray(key, a);
    }
    // Stored in the store is not yet on the disk: only a committed and synced
    // change counts as done.
    if (parsed && stored) {
      m_store.save();
      unsaved = m_store.unsavedReason();
    }
    // Copied because lines() refers to a vector that ends with errors at the close of this block.
    problems = errors.lines();
  }
  // parseAll has already named the bad value, so only the usage status is left to return. This
  // test comes first because stored is false in this case too.
  if (!parsed) return 2;
  // The store refused the array. The first error line logged meanwhile is given as the reason,
  // when there is one.
  if (!stored) {
    err << key << " was not stored" << (problems.empty() ? "" : ": " + problems.front()) << "\n";
    return 1;
  }
  if (!unsaved.empty()) {
    err << key << " was not stored: " << unsaved << "\n";
    return 1;
  }
  return 0;
}

// Values are gathered first and printed after the block, while error lines go straight to err as
// they are logged. An empty array prints nothing and returns 0, so the status tells it from a
// failed read.
int PrefsViewer::getArray(const std::string& key, const std::string& type, std::ostream& out,
                             std::ostream& err) {
  std::vector<std::string> lines;
  int errorCount = 0;
  {
    ErrorLines errors(&err);
    SaveLevel save(m_store);
    if (type == "int") {
      for (int v : save.GetIntArray(key)) lines.push_back(std::to_string(v));
    } else if (type == "float") {
      for (float v : save.GetFloatArray(key)) lines.push_back(formatFloat(v));
    } else if (type == "bool") {
      for (bool v : save.GetBoolArray(key)) lines.push_back(v ? "true" : "false");
    } else if (type == "string") {
      lines = save.GetStringArray(key);
    } else if (type == "vector2") {
      for (eng::Vec2 v : save.GetVector2Array(key)) lines.push_back(joinFloats({v.x, v.y}));
    } else if (type == "vector3") {
      for (eng::Vec3 v : save.GetVector3Array(key)) lines.push_back(joinFloats({v.x, v.y, v.z}));
    } else if (type == "quaternion") {
      for (Quaternion v : save.GetQuaternionArray(key)) lines.push_back(joinFloats({v.x, v.y, v.z, v.w}));
    } else {
      for (eng::Color v : save.GetColorArray(key)) lines.push_back(joinFloats({v.r, v.g, v.b, v.a}));
    }
    // Read before the block ends, as errors does not outlive it.
    errorCount = errors.count();
  }
  for (const std::string& l : lines) out << l << "\n";
  // Values that were returned are still printed when an error was logged; the status 1 warns that
  // they may not be the full array.
  return errorCount > 0 ? 1 : 0;
}

}  // namespace reef
