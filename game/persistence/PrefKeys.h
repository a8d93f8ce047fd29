#pragma once
// Every stored key, defined once with its type and the default its readers
// pass. No other file spells a key or a default by hand.
#include <string>

#include "engine/prefs/PrefStore.h"

namespace reef {

struct IntKey {
  const char* name;
  int def;
  int get(const eng::PrefStore& s) const { return s.getInt(name, def); }
  /// For the few readers that pass another default (named in the catalogue).
  int getOr(const eng::PrefStore& s, int otherDefault) const { return s.getInt(name, otherDefault); }
  void set(eng::PrefStore& s, int v) const { s.setInt(name, v); }
  bool present(const eng::PrefStore& s) const { return s.hasKey(name); }
};

struct FloatKey {
  const char* name;
  float def;
  float get(const eng::PrefStore& s) const { return s.getFloat(name, def); }
  void set(eng::PrefStore& s, float v) const { s.setFloat(name, v); }
  bool present(const eng::PrefStore& s) const { return s.hasKey(name); }
};

struct StringKey {
  const char* name;
  const char* def;
  std::string get(const eng::PrefStore& s) const { return s.getString(name, def); }
  void set(eng::PrefStore& s, const std::string& v) const { s.setString(name, v); }
  bool present(const eng::PrefStore& s) const { return s.hasKey(name); }
};

namespace keys {
// Arena wallet and experience.
inline constexpr IntKey gold{"gold", 200};
inline constexpr FloatKey EXP{"EXP", 0.0f};
inline constexpr IntKey level{"level", 1};
/// The background wipe reads "level" with 0 where absent.
inline constexpr int kLevelDefaultForBackground = 0;
}  // namespace keys

}  // namespace reef
