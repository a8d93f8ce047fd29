/*
 * Parses the catalogue into two maps, clip name to path and group name to settings, then feeds
 * them to an AudioSystem. load() checks the clips first, because a group is accepted only if the
 * clips it names were. One bad entry costs that entry alone, while a bad file fails the load.
 * registerInto() comes after load() and changes nothing here.
 */
#include "engine/audio/SoundCatalog.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace eng {
namespace {

using nlohmann::json;

// "sounds/catalog.json" gives "sounds"; a bare "catalog.json" gives ".", so that joining with "/"
// still yields a relative path.
std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// A clip file must stay inside the sound folder: relative, with no ".." step.
bool insideFolder(const std::string& file) {
  // Whole steps between slashes are compared: "a/../b" is refused at its second step, while
  // "..a.wav" passes.
  if (file.empty() || file[0] == '/') return false;
  std::size_t from = 0;
  while (from <= file.size()) {
    const std::size_t slash = std::min(file.find('/', from), file.size());
    if (file.compare(from, slash - from, "..") == 0) return false;
    from = slash + 1;
  }
  return true;
}

// Fills a group from its entry; returns what is wrong with it, or "".
std::string readGroup(const json& e, const std::map<std::string, std::string>& files, SoundGroup& g) {
  if (!e.is_object()) return "is not an object";
  auto clips = e.find("clips");
  if (clips == e.end() || !clips->is_array() || clips->empty()) return "needs a list of clips";
  for (const json& c : *clips) {
    if (!c.is_string()) return "has a clip that is not a name";
    const std::string name = c.get<std::string>();
    // A clip that load() rejected is missing from this map too, so a bad clip entry also removes
    // the groups that name it.
    if (!files.count(name)) return "names the unknown clip \"" + name + "\"";
    g.clips.push_back(name);
  }
  if (auto v = e.find("volume"); v != e.end()) {
    if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < 0 || v->get<double>() > 1)
      return "volume must be a number from 0 to 1";
    g.volume = v->get<float>();
  }
  if (auto l = e.find("loop"); l != e.end()) {
    if (!l->is_boolean()) return "loop must be true or false";
    g.loop = l->get<bool>();
  }
  if (auto n = e.find("voices"); n != e.end()) {
    // The range is checked as long long before narrowing to int; otherwise 4294967297 could wrap
    // to 1 and pass. A value written as 6.0 is not an integer to the parser and is refused.
    if (!n->is_number_integer() || n->get<long long>() < 1 || n->get<long long>() > SoundCatalog::kMaxVoices)
      return "voices must be a whole number from 1 to " + std::to_string(SoundCatalog::kMaxVoices);
    g.voiceLimit = n->get<int>();
  }
  return {};
}

}  // namespace

bool SoundCatalog::load(const std::string& path) {
  m_folder = folderOf(path);
  // Cleared before reading, so a failed load leaves an empty catalogue, not the previous one.
  m_files.clear();
  m_groups.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::error("Cannot read sound catalogue " + path);
    return false;
  }
  // The false turns parse exceptions off; broken JSON comes back as a discarded value, tested
  // next.
  const json doc = json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("clips") || !doc["clips"].is_object() ||
      !doc.contains("groups") || !doc["groups"].is_object()) {
    Log::error("Malformed sound catalogue " + path + " (it needs \"clips\" and \"groups\" objects)");
    return false;
  }
  const std::string where = "Sound catalogue " + path + ": ";
  for (auto it = doc["clips"].begin(); it != doc["clips"].end(); ++it) {
    if (!it->is_string() || !insideFolder(it->get<std::string>())) {
      Log::error(where + "clip \"" + it.key() + "\" needs a file name inside the sound folder");
      continue;
    }
    m_files[it.key()] = m_folder + "/" + it->get<std::string>();
  }
  for (auto it = doc["groups"].begin(); it != doc["groups"].end(); ++it) {
    SoundGroup g;
    const std::string problem = readGroup(it.value(), m_files, g);
    if (!problem.empty()) {
      Log::error(where + "group \"" + it.key() + "\" " + problem);
      continue;
    }
    m_groups[it.key()] = std::move(g);
  }
  return true;
}

int SoundCatalog::registerInto(AudioSystem& audio) const {
  int loaded = 0, failed = 0;
  for (const auto& [name, file] : m_files) {
    if (audio.loadClipFile(name, file))
      ++loaded;
    else
      ++failed;
  }
  // Groups are copied into the audio system, so the catalogue need not outlive this call. They are
  // defined even when some of their clips failed to load.
  for (const auto& [name, group] : m_groups) audio.defineGroup(name, group);
  std::string line = "Sounds loaded from files: " + std::to_string(loaded) + " clips from " + m_folder;
  if (failed) line += " (" + std::to_string(failed) + " could not be loaded)";
  Log::info(line);
  return loaded;
}

}  // namespace eng
