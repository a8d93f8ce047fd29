#pragma once
// Every stored key, defined once with its type and the default its readers
// pass. No other file spells a key or a default by hand. Keys are
// case-sensitive: "level" (arena) and "LEVEL" (level scenes) are two keys, and
// so are "gold" (arena wallet) and "MONEY" (status-screen money).
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/prefs/PrefStore.h"

namespace reef {

struct IntKey {
  const char* name;
  int def;
  int get(const eng::PrefStore& s) const { return s.getInt(name, def); }
  /// For the few readers that pass another default (named in the catalogue).
  int getOr(const eng::PrefStore& s, int otherDefault) const { return s.getInt(name, otherDefault); }
  void set(eng::PrefStore& s, int v) const { s.setInt(name, v); }
  /// Reads with the readers' default, writes back value + delta (held at the int limits) and returns it.
  int add(eng::PrefStore& s, int delta) const;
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
  /// For readers whose default is computed at the moment of reading.
  std::string getOr(const eng::PrefStore& s, std::string_view otherDefault) const {
    return s.getString(name, otherDefault);
  }
  void set(eng::PrefStore& s, const std::string& v) const { s.setString(name, v); }
  bool present(const eng::PrefStore& s) const { return s.hasKey(name); }
};

/// Int keys made of a prefix and a level number in plain decimal digits ("startsCount12").
struct IntKeyFamily {
  const char* prefix;
  int def;
  /// The key of level n.
  std::string nameFor(int n) const { return prefix + std::to_string(n); }
  int get(const eng::PrefStore& s, int n) const { return s.getInt(nameFor(n), def); }
  void set(eng::PrefStore& s, int n, int v) const { s.setInt(nameFor(n), v); }
  bool present(const eng::PrefStore& s, int n) const { return s.hasKey(nameFor(n)); }
};

/// Boolean keys (the int 1 / 0 of SaveLevel::SetBool) made of a prefix and a level number.
struct BoolKeyFamily {
  const char* prefix;
  std::string nameFor(int n) const { return prefix + std::to_string(n); }
  /// True exactly when the stored int is 1.
  bool get(eng::PrefStore& s, int n) const;
  /// Stores 1 or 0; false when the store refused the write.
  bool set(eng::PrefStore& s, int n, bool v) const;
  bool present(const eng::PrefStore& s, int n) const { return s.hasKey(nameFor(n)); }
};

/// A 3D vector kept as the float-array record of three floats.
struct Vector3Key {
  const char* name;
  eng::Vec3 def;
  /// The stored vector, (0, 0, 0) when it holds fewer than three floats, def when missing.
  eng::Vec3 get(eng::PrefStore& s) const;
  /// Stores the vector; false when the store refused the write.
  bool set(eng::PrefStore& s, eng::Vec3 v) const;
  bool present(const eng::PrefStore& s) const { return s.hasKey(name); }
};

namespace keys {

// ---- arena ----
/// The arena wallet: every reader and every read-modify-write passes 200.
inline constexpr IntKey gold{"gold", 200};
/// Experience toward the next arena level.
inline constexpr FloatKey EXP{"EXP", 0.0f};
/// Arena player level, read with 1 by the wallet's bookkeeping ...
inline constexpr IntKey level{"level", 1};
/// ... and with 0 by the background wipe.
inline constexpr int kLevelDefaultForBackground = 0;

// Item stocks; the shop's buy buttons and count labels name one of these in
// their scene configuration (`_str`).
inline constexpr IntKey itemnt{"itemnt", 0};        // kill everything on screen
inline constexpr IntKey itemcamap{"itemcamap", 0};  // kill every shark
inline constexpr IntKey itemmuc{"itemmuc", 0};      // kill every squid
inline constexpr IntKey itemx2{"itemx2", 0};        // double gold
inline constexpr IntKey itemx3{"itemx3", 0};        // triple gold
inline constexpr IntKey itembom{"itembom", 0};      // bomb
inline constexpr IntKey kItemKeys[] = {itemnt, itemcamap, itemmuc, itemx2, itemx3, itembom};
/// The item key with that text, or nullptr when the text names no item.
const IntKey* findItemKey(std::string_view name);

/// Remaining kills. Its only reader (`KillPlus.Kill1`) passes its own counter
/// `kill` through getOr; 0 is the first-use value.
inline constexpr IntKey KillLeft{"KillLeft", 0};

// ---- level map ----
/// Level n finished; read only when present.
inline constexpr BoolKeyFamily isFinished{"isFinished"};
/// Best star count of level n; read only when present (the prefix is spelled so).
inline constexpr IntKeyFamily startsCount{"startsCount", 0};
/// Camera position on the level map; read only when present.
inline constexpr Vector3Key currentCamPos{"currentCamPos", eng::Vec3{0, 0, 0}};

// ---- level scenes, story and the character screens ----
/// Number of the level scene "LV" + n to load; every reader passes 0, first use writes 1.
inline constexpr IntKey LEVEL{"LEVEL", 0};
inline constexpr IntKey Story{"Story", 0};
inline constexpr IntKey Character{"Character", 0};
inline constexpr IntKey CharacterUnlock{"CharacterUnlock", 0};
inline constexpr IntKey HP{"HP", 100};
inline constexpr IntKey STAMINA{"STAMINA", 100};
inline constexpr IntKey MONEY{"MONEY", 0};
inline constexpr IntKey SOUL{"SOUL", 0};
/// Play counter, read with 0 by the review prompt ...
inline constexpr IntKey PlayTime{"PlayTime", 0};
/// ... and with 1 by the prize panel. A won level raises it by one.
inline constexpr int kPlayTimeDefaultForPrize = 1;
/// Prizes earned by won levels and not collected yet: each win adds one,
/// each collected prize takes one, so the prize panel cannot be farmed.
inline constexpr IntKey PrizesWon{"PrizesWon", 0};

/// When the player last left. Its reader passes the current time, formatted,
/// through getOr; there is no fixed default.
inline constexpr StringKey datetime{"datetime", ""};

// Written at first use and never read; the defaults are the first-use values.
inline constexpr IntKey HANDGUNPOWER{"HANDGUNPOWER", 20};
inline constexpr IntKey HANDGUNAMMO{"HANDGUNAMMO", 20};
inline constexpr IntKey SHOTGUNAMMO{"SHOTGUNAMMO", 20};
inline constexpr IntKey SHOTGUNPOWER{"SHOTGUNPOWER", 20};
inline constexpr IntKey AK47POWER{"AK47POWER", 20};
inline constexpr IntKey AK47AMMO{"AK47AMMO", 20};
inline constexpr IntKey M416POWER{"M416POWER", 20};
inline constexpr IntKey M416AMMO{"M416AMMO", 20};
inline constexpr IntKey PlayerPower{"PlayerPower", 100};
inline constexpr IntKey PlayerHP{"PlayerHP", 100};

// ---- settings and first-run hints ----
/// Sound effects on (1) or off (0); absent means on.
inline constexpr IntKey SoundOn{"SoundOn", 1};
/// Music on (1) or off (0); absent means on.
inline constexpr IntKey MusicOn{"MusicOn", 1};
/// 1 once the arena's first-run hints have been seen; absent means not yet.
inline constexpr IntKey HintsShown{"HintsShown", 0};

/// A value written on first use, where the key is missing.
struct FirstUseValue {
  IntKey key;
  int value;
};
/// The first-use values, in the order they are written.
inline constexpr FirstUseValue kFirstUseValues[] = {
    {Story, 0},         {KillLeft, 0},     {Character, 0},    {CharacterUnlock, 0}, {LEVEL, 1},
    {HP, 100},          {STAMINA, 100},    {MONEY, 0},        {SOUL, 0},            {HANDGUNPOWER, 20},
    {HANDGUNAMMO, 20},  {SHOTGUNAMMO, 20}, {SHOTGUNPOWER, 20}, {AK47POWER, 20},     {AK47AMMO, 20},
    {M416POWER, 20},    {M416AMMO, 20},    {PlayTime, 0},     {PlayerPower, 100},   {PlayerHP, 100},
};

}  // namespace keys

}  // namespace reef
