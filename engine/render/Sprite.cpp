/*
 * Keeps a table of named sprites and the file each one opens, filled by add() or from a JSON
 * object by loadJson(). A Sprite caches pointers into that table together with the generation it
 * saw; adding entries raises the generation, so the next entryOf() or fileOf() looks the name up
 * again.
 */
#include "engine/render/Sprite.h"

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace eng {
namespace {
bool isAbsolute(const std::string& p) { return !p.empty() && p[0] == '/'; }

std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  // "a/b.json" gives "a", "b.json" gives ".", and "/b.json" gives an empty string, which still
  // forms "/file" once the slash is joined on.
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

float number(const nlohmann::json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}
}  // namespace

std::string SpriteCatalog::assetDir() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("REEF_ASSETS"); env && *env) return env;
#ifdef REEF_ASSET_DIR
  return REEF_ASSET_DIR;
#else
  return "assets";
#endif
}

// A miss is cached too: m_info is then null and m_path points at the static empty string in
// pathOf(), so fileOf() can still dereference it.
void SpriteCatalog::remember(const Sprite& s) const {
  s.m_info = find(s.name);
  s.m_path = &pathOf(s.name);
  s.m_lookedUp = s.name;
  s.m_catalog = this;
  s.m_generation = m_generation;
}

void SpriteCatalog::add(const std::string& name, SpriteInfo info) {
  ++m_generation;
  // Reads info.file before the next statement moves info away.
  m_paths[name] = isAbsolute(info.file) ? info.file : assetDir() + "/" + info.file;
  m_entries[name] = std::move(info);
  m_reported.erase(name);
}

const std::string& SpriteCatalog::pathOf(const std::string& name) const {
  static const std::string kNone;
  auto it = m_paths.find(name);
  return it == m_paths.end() ? kNone : it->second;
}

bool SpriteCatalog::loadJson(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::error("Cannot read sprite catalogue " + path);
    return false;
  }
  // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::error("Malformed sprite catalogue " + path);
    return false;
  }
  const std::string base = folderOf(path);
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const nlohmann::json& e = it.value();
    if (!e.is_object() || !e.contains("file") || !e["file"].is_string()) {
      Log::error("Sprite catalogue " + path + ": entry " + it.key() + " has no file");
      continue;
    }
    SpriteInfo info;
    info.file = e["file"].get<std::string>();
    info.size = {number(e, "w", 1), number(e, "h", 1)};
    info.pivot = {number(e, "px", 0.5f), number(e, "py", 0.5f)};
    // Worked out before info is moved. add() resolves a relative file against assetDir(), so its
    // path is then replaced by this one: "fish.svg" listed in "data/set.json" becomes
    // "data/fish.svg".
    const std::string full = isAbsolute(info.file) ? info.file : base + "/" + info.file;
    add(it.key(), std::move(info));
    m_paths[it.key()] = full;
    ++m_generation;
  }
  return true;
}

const SpriteInfo* SpriteCatalog::find(const std::string& name) const {
  auto it = m_entries.find(name);
  if (it != m_entries.end()) return &it->second;
  // Indexing inserts false for a name not seen before, so the first miss is logged and later ones
  // stay quiet.
  if (!name.empty() && !m_reported[name]) {
    m_reported[name] = true;
    Log::error("Sprite not found: " + name);
  }
  return nullptr;
}

}  // namespace eng
