/*
 * Keeps the list of named scene builders, switches between scenes and caches resource templates.
 * load() and loadAsync() only record a request, which applyPending() later carries out, while
 * loadNow() switches at once; all three end in doLoad(). Names and builders sit in parallel
 * vectors, so one index serves both and doubles as the build index.
 */
#include "engine/core/SceneDirector.h"

#include "engine/core/Engine.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

namespace eng {

int SceneDirector::indexOf(const std::string& name) const {
  for (std::size_t i = 0; i < m_names.size(); ++i)
    if (m_names[i] == name) return static_cast<int>(i);
  return -1;
}

void SceneDirector::registerScene(const std::string& name, SceneBuilder builder) {
  if (const int i = indexOf(name); i >= 0) {
    // Replacing in place keeps the scene's build index unchanged.
    m_builders[static_cast<std::size_t>(i)] = std::move(builder);
    return;
  }
  m_names.push_back(name);
  m_builders.push_back(std::move(builder));
}

bool SceneDirector::has(const std::string& name) const { return indexOf(name) >= 0; }

void SceneDirector::load(const std::string& name) {
  if (!has(name)) {
    Log::error("Scene not found: \"" + name + "\"");
    return;
  }
  m_pending = name;
}

void SceneDirector::load(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(m_names.size())) {
    Log::error("Scene not found: build index " + std::to_string(buildIndex));
    return;
  }
  load(m_names[static_cast<std::size_t>(buildIndex)]);
}

std::shared_ptr<AsyncLoad> SceneDirector::loadAsync(const std::string& name) {
  auto op = std::make_shared<AsyncLoad>();
  op->scene = name;
  if (!has(name)) {
    Log::error("Scene not found: \"" + name + "\"");
    op->failed = true;
    return op;
  }
  m_pendingAsync = op;
  // The first applyPending() that reaches this request lowers the count from 1 to 0, and the next
  // one loads.
  m_asyncDelay = 1;
  return op;
}

bool SceneDirector::loadNow(const std::string& name) {
  if (!has(name)) {
    Log::error("Scene not found: \"" + name + "\"");
    return false;
  }
  doLoad(name);
  return true;
}

void SceneDirector::applyPending() {
  if (!m_pending.empty()) {
    // Emptied before loading, so a load() made by the builder is kept for the next call. A named
    // request also goes ahead of an asynchronous one, whose countdown stands still meanwhile.
    std::string name = std::move(m_pending);
    m_pending.clear();
    doLoad(name);
  } else if (m_pendingAsync) {
    if (m_asyncDelay > 0) {
      --m_asyncDelay;
    } else {
      auto op = std::move(m_pendingAsync);
      doLoad(op->scene);
      op->isDone = true;
    }
  }
}

void SceneDirector::doLoad(const std::string& name) {
  // The old scene's objects go first, then the systems are told, and only then does the builder
  // fill the new scene.
  m_engine.objects().destroySceneObjects();
  m_engine.systems().sceneUnloaded(m_engine);
  m_previous = std::move(m_current);
  m_current = name;
  m_currentIndex = indexOf(name);
  m_engine.resetLevelTime();
  m_engine.setTimeScale(1);  // a pause belongs to the scene it was made in
  Log::info("Scene loaded: " + name);
  if (m_currentIndex < 0) return;
  auto builder = m_builders[static_cast<std::size_t>(m_currentIndex)];  // the builder may register scenes
  guarded("scene builder", [&] { builder(m_engine); });
}

void SceneDirector::registerResource(const std::string& name, TemplateFactory factory) {
  m_resourceFactories[name] = std::move(factory);
}

ObjectHandle SceneDirector::loadResource(const std::string& name) {
  // A resource destroyed meanwhile reads as an empty handle and is built again.
  if (auto it = m_resources.find(name); it != m_resources.end() && it->second) return it->second;
  auto f = m_resourceFactories.find(name);
  if (f == m_resourceFactories.end()) {
    Log::error("Resource not found: " + name);
    return {};
  }
  ObjectHandle h = f->second(m_engine);
  // Without this the next doLoad() could destroy the template along with the scene's objects.
  if (GameObject* g = h.get()) m_engine.dontDestroyOnLoad(*g);
  m_resources[name] = h;
  return h;
}

}  // namespace eng
