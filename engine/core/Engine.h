#pragma once
// The engine: the facade components talk to. It owns the parts of a running
// game (object table, component registry, scheduler, scene director,
// systems), samples time and input once per frame, and runs one frame per
// step(dt) in the documented order. The host hands in the services (the
// preference store, the platform); the engine makes none of its own.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Easing.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/Random.h"
#include "engine/core/SceneDirector.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SystemRegistry.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

namespace eng {

class PrefStore;
class Platform;

class Engine final {
public:
  using SceneBuilder = SceneDirector::SceneBuilder;
  using TemplateFactory = SceneDirector::TemplateFactory;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ---- frame ----
  /// Runs one frame of dt seconds (see docs/ARCHITECTURE.md for the order).
  void step(float dt);
  /// Asks systems to draw (step 10); the host calls it after step() when it shows the frame.
  void render();
  /// Raises the application pause callback on every component.
  void sendApplicationPause(bool paused) { m_components.sendApplicationPause(paused); }
  /// Raises the application quit callback on every component.
  void sendApplicationQuit() { m_components.sendApplicationQuit(); }

  const Time& time() const { return m_time; }
  /// How fast game time runs against the real frame: 1 normally, 0 while the
  /// game is paused (frame time, timers, tweens and sequences stand still).
  /// Values outside 0..100 are held there; a non-finite value means 1.
  void setTimeScale(float scale);
  float timeScale() const { return m_timeScale; }
  Input& input() { return m_input; }
  Random& random() { return m_random; }
  Screen& screen() { return m_screen; }
  const Screen& screen() const { return m_screen; }
  /// Time since the level loaded starts again (the scene director calls it on a load).
  void resetLevelTime() { m_time.timeSinceLevelLoad = 0; }

  // ---- services handed in by the host ----
  void setPrefs(PrefStore* store) { m_prefs = store; }
  /// The preference store; using it before the host set one is a programming error (throws).
  PrefStore& prefs() const;
  bool hasPrefs() const { return m_prefs != nullptr; }
  void setPlatform(Platform* p) { m_platform = p; }
  /// The platform services; using them before the host set them is a programming error (throws).
  Platform& platform() const;
  bool hasPlatform() const { return m_platform != nullptr; }

  // ---- systems ----
  /// Registers a system; the engine owns it and attaches it at once. Systems run in registration order.
  template <class T>
  T& addSystem(std::unique_ptr<T> sys) {
    T& ref = *sys;
    m_systems.add(typeid(T), std::move(sys));
    ref.onAttach(*this);
    return ref;
  }
  template <class T>
  T* system() const {
    return static_cast<T*>(m_systems.find(typeid(T)));
  }

  // ---- objects ----
  /// Creates an empty active object in the current scene.
  GameObject& createObject(const std::string& name, GameObject* parent = nullptr) {
    return m_objects.create(name, parent, false);
  }
  /// Creates an inactive prototype (template) object that clones copy.
  GameObject& createTemplate(const std::string& name, GameObject* parent = nullptr) {
    return m_objects.create(name, parent, true);
  }
  /// Clones a template (or any object) with its children; the root is named name + "(Clone)".
  /// Creation and enabling of the clones run before this returns.
  GameObject* instantiate(ObjectHandle original, Vec3 position, float eulerZ = 0, GameObject* parent = nullptr) {
    return m_objects.instantiate(original, position, eulerZ, parent);
  }
  /// Clones as a child of parent at local position zero, no rotation, unit scale, the parent's layer.
  GameObject* addChild(GameObject& parent, ObjectHandle original);
  /// Marks an object (and its children) for destruction at the end of this frame, or after delay seconds.
  void destroy(GameObject* obj, double delay = 0);
  void destroy(ObjectHandle h, double delay = 0) { destroy(h.get(), delay); }
  /// Keeps an object's root alive across scene loads.
  void dontDestroyOnLoad(GameObject& obj);
  GameObject* get(ObjectId id) const { return m_objects.get(id); }
  /// Every live, non-template object in creation order.
  std::vector<GameObject*> allObjects() const { return m_objects.all(); }
  /// Every object active in the hierarchy, in creation order.
  std::vector<GameObject*> activeObjects() const { return m_objects.active(); }
  /// First active object with that name, or nullptr.
  GameObject* find(const std::string& name) const { return m_objects.find(name); }
  /// Every active object with that tag.
  std::vector<GameObject*> findWithTag(const std::string& tag) const { return m_objects.withTag(tag); }
  /// First component of type T on an active object (a query: walks the table).
  template <class T>
  T* findFirst() const {
    for (GameObject* g : activeObjects())
      if (T* c = g->getComponent<T>()) return c;
    return nullptr;
  }
  std::size_t objectCount() const { return m_objects.liveCount(); }

  // ---- resources (templates loaded by name) ----
  /// Registers how to build the resource template `name`; built on first load and kept.
  void registerResource(const std::string& name, TemplateFactory factory) {
    m_scenes.registerResource(name, std::move(factory));
  }
  /// The resource template, or an empty handle (and an error in the log) when unknown.
  ObjectHandle loadResource(const std::string& name) { return m_scenes.loadResource(name); }

  // ---- scenes ----
  /// Adds a scene to the build list (its position is the order of registration).
  void registerScene(const std::string& name, SceneBuilder builder) {
    m_scenes.registerScene(name, std::move(builder));
  }
  bool hasScene(const std::string& name) const { return m_scenes.has(name); }
  /// Loads a scene at the start of the next frame; unknown names log an error and keep the current scene.
  void loadScene(const std::string& name) { m_scenes.load(name); }
  /// Loads the scene at that position of the build list.
  void loadScene(int buildIndex) { m_scenes.load(buildIndex); }
  /// Starts an asynchronous load; the current scene keeps running until the new one is ready.
  std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name) { return m_scenes.loadAsync(name); }
  /// Loads a scene now (host start-up and tests); returns false for an unknown name.
  bool loadSceneNow(const std::string& name) { return m_scenes.loadNow(name); }
  const std::string& sceneName() const { return m_scenes.current(); }
  /// The scene the player came from (empty for the first scene).
  const std::string& previousSceneName() const { return m_scenes.previous(); }
  int sceneBuildIndex() const { return m_scenes.currentIndex(); }
  const std::vector<std::string>& sceneNames() const { return m_scenes.names(); }

  // ---- tweens ----
  /// Moves obj's world position to target over duration seconds.
  void tweenMove(GameObject& obj, Vec3 target, float duration, Ease ease = Ease::Linear,
                 std::function<void()> onComplete = {}) {
    m_scheduler.tweenMove(obj, target, duration, ease, std::move(onComplete));
  }
  /// Scales obj's local scale to target over duration seconds.
  void tweenScale(GameObject& obj, Vec3 target, float duration, Ease ease = Ease::Linear,
                  std::function<void()> onComplete = {}) {
    m_scheduler.tweenScale(obj, target, duration, ease, std::move(onComplete));
  }
  std::size_t tweenCount() const { return m_scheduler.tweenCount(); }
  /// Sequences still pending.
  std::size_t coroutineCount() const { return m_scheduler.sequenceCount(); }

  /// Counters that game code publishes for dumps (for example the registry size).
  std::map<std::string, double>& counters() { return m_counters; }
  const std::map<std::string, double>& counters() const { return m_counters; }

  // ---- the parts ----
  ObjectTable& objects() { return m_objects; }
  const ObjectTable& objects() const { return m_objects; }
  ComponentRegistry& components() { return m_components; }
  Scheduler& scheduler() { return m_scheduler; }
  SceneDirector& scenes() { return m_scenes; }
  SystemRegistry& systems() { return m_systems; }

private:
  Time m_time;
  float m_timeScale = 1;
  Input m_input;
  Random m_random;
  Screen m_screen;
  PrefStore* m_prefs = nullptr;
  Platform* m_platform = nullptr;
  std::map<std::string, double> m_counters;
  // Declared so that they are destroyed in a safe order: the systems outlive
  // the objects (destroyed explicitly first), the registry outlives both.
  ComponentRegistry m_components;
  SystemRegistry m_systems;
  Scheduler m_scheduler{m_time};
  ObjectTable m_objects{*this};
  SceneDirector m_scenes{*this};
};

}  // namespace eng
