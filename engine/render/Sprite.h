#pragma once
// Sprites by name. The sprite catalogue maps a name to an SVG file under
// assets/ and the size it is drawn at in world units; SVGs are rasterised
// once, at the pixel size they are drawn at.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

namespace eng {

struct SpriteInfo {
  std::string file;     // path relative to the asset folder, e.g. "sprites/fish/fish1_0.svg"
  Vec2 size{1, 1};      // drawn size in world units at scale 1
  Vec2 pivot{0.5f, 0.5f};  // fractions of the size, x from the left, y from the bottom
};

class SpriteCatalog;

/// A sprite reference as components hold it: a catalogue name (empty = none).
/// It remembers its last catalogue look-up (see SpriteCatalog::find(const Sprite&)).
struct Sprite {
  std::string name;
  Sprite() = default;
  Sprite(std::string n) : name(std::move(n)) {}  // NOLINT: a sprite is named by its string
  Sprite(const char* n) : name(n) {}             // NOLINT
  bool empty() const { return name.empty(); }
  bool operator==(const Sprite& o) const { return name == o.name; }

private:
  friend class SpriteCatalog;
  // The name, catalogue and catalogue generation the entry below was found
  // for: a renderer is drawn and tested for visibility every frame, and
  // comparing a short name is much cheaper than hashing it.
  mutable std::string m_lookedUp;
  mutable const SpriteCatalog* m_catalog = nullptr;
  mutable std::uint64_t m_generation = 0;
  mutable const SpriteInfo* m_info = nullptr;
  mutable const std::string* m_path = nullptr;
};

class SpriteCatalog final {
public:
  /// Adds or replaces an entry; a relative file is looked up under assetDir().
  void add(const std::string& name, SpriteInfo info);
  /// Loads entries from a JSON file {"name": {"file": "...", "w": 1, "h": 1, "px": 0.5, "py": 0.5}};
  /// relative files are taken from the JSON file's folder. Returns false and logs an error
  /// naming the file when it cannot be read.
  bool loadJson(const std::string& path);
  /// The entry, or nullptr (the caller draws a placeholder and the miss is logged once).
  const SpriteInfo* find(const std::string& name) const;
  /// The entry's file as the backend opens it (empty for an unknown name).
  const std::string& pathOf(const std::string& name) const;
  /// find() and pathOf() for a sprite (entryOf, fileOf), answered from the sprite's memory of
  /// its last look-up while its name and this catalogue are unchanged.
  const SpriteInfo* entryOf(const Sprite& s) const {
    if (!lookedUp(s)) remember(s);
    return s.m_info;
  }
  const std::string& fileOf(const Sprite& s) const {
    if (!lookedUp(s)) remember(s);
    return *s.m_path;
  }
  const std::unordered_map<std::string, SpriteInfo>& entries() const { return m_entries; }

  /// The folder that holds the assets (the build's asset folder unless REEF_ASSETS is set).
  static std::string assetDir();

private:
  bool lookedUp(const Sprite& s) const {
    return s.m_catalog == this && s.m_generation == m_generation && s.m_lookedUp == s.name;
  }
  void remember(const Sprite& s) const;
  std::uint64_t m_generation = 1;  // changes with every add
  std::unordered_map<std::string, SpriteInfo> m_entries;
  std::unordered_map<std::string, std::string> m_paths;
  mutable std::unordered_map<std::string, bool> m_reported;
};

}  // namespace eng
