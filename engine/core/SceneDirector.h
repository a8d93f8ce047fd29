#pragma once
// The scene build list, loads asked for by name or position (applied at frame
// step 2, or at once for the host), asynchronous loads, and resources:
// templates built on first load by name and kept across scenes.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"

namespace eng {

class Engine;

/// Done flag of an asynchronous scene load.
struct AsyncLoad {
  std::string scene;
  bool isDone = false;
  bool failed = false;
};

class SceneDirector final {
public:
  using SceneBuilder = std::function<void(Engine&)>;
  using TemplateFactory = std::function<ObjectHandle(Engine&)>;

  explicit SceneDirector(Engine& engine) : m_engine(engine) {}

  /// Adds a scene to the build list (its position is the order of registration); a known name is rebuilt.
  void registerScene(const std::string& name, SceneBuilder builder);
  bool has(const std::string& name) const;
  /// Loads at the start of the next frame; an unknown name logs an error and keeps the current scene.
  void load(const std::string& name);
  /// Loads the scene at that position of the build list.
  void load(int buildIndex);
  /// The current scene keeps running one more frame while the new one "loads".
  std::shared_ptr<AsyncLoad> loadAsync(const std::string& name);
  /// Loads now (host start-up and tests); false for an unknown name.
  bool loadNow(const std::string& name);
  /// Frame step 2: a load asked for earlier takes effect.
  void applyPending();

  const std::string& current() const { return m_current; }
  /// The scene that was current before the last load (empty at start-up).
  const std::string& previous() const { return m_previous; }
  int currentIndex() const { return m_currentIndex; }
  const std::vector<std::string>& names() const { return m_names; }

  void registerResource(const std::string& name, TemplateFactory factory);
  /// The resource template (built and kept on first use), or an empty handle and a logged error.
  ObjectHandle loadResource(const std::string& name);

private:
  void doLoad(const std::string& name);
  int indexOf(const std::string& name) const;

  Engine& m_engine;
  std::vector<std::string> m_names;
  std::vector<SceneBuilder> m_builders;
  std::string m_current;
  std::string m_previous;
  int m_currentIndex = -1;
  std::string m_pending;
  std::shared_ptr<AsyncLoad> m_pendingAsync;
  int m_asyncDelay = 0;
  std::unordered_map<std::string, TemplateFactory> m_resourceFactories;
  std::unordered_map<std::string, ObjectHandle> m_resources;
};

}  // namespace eng
