#pragma once
// The engine: owns every object, runs one frame per step(dt) in a fixed,
// documented order, and gives components their services (time, input,
// random, scenes, templates, store, systems).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Easing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"

namespace eng {

class PrefStore;
class Platform;

struct Time {
  float deltaTime = 0;          // this frame's step, seconds
  float smoothDeltaTime = 0;    // exponentially smoothed step
  double time = 0;              // seconds since start
  double timeSinceLevelLoad = 0;
  std::uint64_t frameCount = 0;
};

struct Screen {
  int width = 1280, height = 720;
};

/// A system hooked into the frame (physics, visibility, rendering, UI input).
class EngineSystem {
public:
  virtual ~EngineSystem() = default;
  /// Step 1, after the frame's input was applied (UI buttons, taps).
  virtual void onInput(Engine&) {}
  /// Step 7.
  virtual void onPhysics(Engine&) {}
  /// Step 8.
  virtual void onVisibility(Engine&) {}
  /// Step 10 (only when the host asks for drawing).
  virtual void onRender(Engine&) {}
  /// A scene was just unloaded (its objects are gone).
  virtual void onSceneUnloaded(Engine&) {}
};

/// Done flag of an asynchronous scene load.
struct AsyncLoad {
  std::string scene;
  bool isDone = false;
  bool failed = false;
};

class Engine final {
public:
  using SceneBuilder = std::function<void(Engine&)>;
  using TemplateFactory = std::function<ObjectHandle(Engine&)>;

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
  void sendApplicationPause(bool paused);
  /// Raises the application quit callback on every component.
  void sendApplicationQuit();

  const Time& time() const { return m_time; }
  Input& input() { return m_input; }
  Random& random() { return m_random; }
  Screen& screen() { return m_screen; }

  // ---- services ----
  void setPrefs(PrefStore* store) { m_prefs = store; }
  PrefStore& prefs() const;
  void setPlatform(Platform* p) { m_platform = p; }
  Platform& platform() const;
  /// Registers a system; the engine owns it. Systems run in registration order.
  template <class T>
  T& addSystem(std::unique_ptr<T> sys) {
    T& ref = *sys;
    m_systemIndex[std::type_index(typeid(T))] = sys.get();
    m_systems.push_back(std::move(sys));
    return ref;
  }
  template <class T>
  T* system() const {
    auto it = m_systemIndex.find(std::type_index(typeid(T)));
    return it == m_systemIndex.end() ? nullptr : static_cast<T*>(it->second);
  }

  // ---- objects ----
  /// Creates an empty active object in the current scene.
  GameObject& createObject(const std::string& name, GameObject* parent = nullptr);
  /// Creates an inactive prototype (template) object that clones copy.
  GameObject& createTemplate(const std::string& name, GameObject* parent = nullptr);
  /// Clones a template (or any object) with its children; the root is named name + "(Clone)".
  /// Creation and enabling of the clones run before this returns.
  GameObject* instantiate(ObjectHandle original, Vec3 position, float eulerZ = 0, GameObject* parent = nullptr);
  /// Clones as a child of parent at local position zero, no rotation, unit scale, the parent's layer.
  GameObject* addChild(GameObject& parent, ObjectHandle original);
  /// Marks an object (and its children) for destruction at the end of this frame, or after delay seconds.
  void destroy(GameObject* obj, double delay = 0);
  void destroy(ObjectHandle h, double delay = 0) { destroy(h.get(), delay); }
  /// Keeps an object (a root) alive across scene loads.
  void dontDestroyOnLoad(GameObject& obj);
  GameObject* get(ObjectId id) const;
  /// Every live, non-template object in creation order.
  std::vector<GameObject*> allObjects() const;
  /// Every object active in the hierarchy, in creation order.
  std::vector<GameObject*> activeObjects() const;
  /// First active object with that name, or nullptr.
  GameObject* find(const std::string& name) const;
  /// Every active object with that tag.
  std::vector<GameObject*> findWithTag(const std::string& tag) const;
  /// First component of type T on an active object.
  template <class T>
  T* findFirst() const {
    for (GameObject* g : activeObjects())
      if (T* c = g->getComponent<T>()) return c;
    return nullptr;
  }
  std::size_t objectCount() const { return m_liveCount; }

  // ---- resources (templates loaded by name) ----
  /// Registers how to build the resource template `name`; built on first load and kept.
  void registerResource(const std::string& name, TemplateFactory factory);
  /// The resource template, or an empty handle (and an error in the log) when unknown.
  ObjectHandle loadResource(const std::string& name);

  // ---- scenes ----
  /// Adds a scene to the build list (its position is the order of registration).
  void registerScene(const std::string& name, SceneBuilder builder);
  bool hasScene(const std::string& name) const;
  /// Loads a scene at the start of the next frame; unknown names log an error and keep the current scene.
  void loadScene(const std::string& name);
  /// Loads the scene at that position of the build list.
  void loadScene(int buildIndex);
  /// Starts an asynchronous load; the current scene keeps running until the new one is ready.
  std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
  /// Loads a scene now (host start-up and tests); returns false for an unknown name.
  bool loadSceneNow(const std::string& name);
  const std::string& sceneName() const { return m_sceneName; }
  int sceneBuildIndex() const { return m_sceneIndex; }
  const std::vector<std::string>& sceneNames() const { return m_sceneOrder; }

  // ---- tweens ----
  /// Moves obj's world position to target over duration seconds.
  void tweenMove(GameObject& obj, Vec3 target, float duration, Ease ease = Ease::Linear,
                 std::function<void()> onComplete = {});
  /// Scales obj's local scale to target over duration seconds.
  void tweenScale(GameObject& obj, Vec3 target, float duration, Ease ease = Ease::Linear,
                  std::function<void()> onComplete = {});
  std::size_t tweenCount() const { return m_tweens.size(); }
  /// Sequences still pending.
  std::size_t coroutineCount() const;

  // ---- used by Component ----
  void startTask(Component& owner, Task task);
  void stopTasks(Component& owner);
  void addInvoke(Component& owner, const std::string& name, double delay, std::function<void()> fn);
  void cancelInvoke(Component& owner, const std::string& name);
  bool isInvoking(const Component& owner, const std::string& name) const;
  std::uint64_t nextComponentOrder() { return m_componentOrder++; }
  void registerComponent(Component& c);

  /// Counters that game code publishes for dumps (for example the registry size).
  std::map<std::string, double>& counters() { return m_counters; }

private:
  struct Slot {
    std::unique_ptr<GameObject> obj;
    std::uint32_t generation = 1;
  };
  struct TaskEntry {
    Task::Handle h;
    Component* owner;
    ObjectHandle ownerObj;
    bool running = false;
    bool cancelled = false;
  };
  struct InvokeEntry {
    Component* owner;
    ObjectHandle ownerObj;
    std::string name;
    double due;
    std::uint64_t dueFrame;
    std::function<void()> fn;
    bool cancelled = false;
  };
  struct Tween {
    ObjectHandle target;
    bool scale;
    Vec3 from, to;
    float duration, elapsed = 0;
    Ease ease;
    std::function<void()> onComplete;
  };
  struct PendingDestroy {
    ObjectHandle obj;
    double due;
  };
  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };

  GameObject& newObject(const std::string& name, GameObject* parent, bool isTemplate);
  GameObject* cloneRecursive(GameObject& src, GameObject* parent, CloneMap& map, std::vector<GameObject*>& made);
  void runStarts();
  void runUpdates();
  void runTasks();
  void runInvokes();
  void runTweens();
  void flushDestroys();
  void destroyNow(GameObject& obj);
  void unloadScene();
  void doLoad(const std::string& name);

  std::vector<Slot> m_slots;
  std::vector<std::uint32_t> m_free;
  std::size_t m_liveCount = 0;
  std::vector<Component*> m_componentList;  // creation order; nulled on destroy
  std::uint64_t m_componentOrder = 0;
  std::uint64_t m_objectSerial = 0;
  std::vector<TaskEntry> m_tasks;
  std::vector<InvokeEntry> m_invokes;
  std::vector<Tween> m_tweens;
  std::vector<PendingDestroy> m_destroyQueue;
  std::vector<std::unique_ptr<EngineSystem>> m_systems;
  std::unordered_map<std::type_index, EngineSystem*> m_systemIndex;
  std::vector<SceneEntry> m_scenes;
  std::vector<std::string> m_sceneOrder;
  std::unordered_map<std::string, TemplateFactory> m_resourceFactories;
  std::unordered_map<std::string, ObjectHandle> m_resources;
  std::map<std::string, double> m_counters;
  std::string m_sceneName;
  int m_sceneIndex = -1;
  std::string m_pendingScene;
  std::shared_ptr<AsyncLoad> m_pendingAsync;
  int m_asyncDelay = 0;
  Time m_time;
  Input m_input;
  Random m_random;
  Screen m_screen;
  PrefStore* m_prefs = nullptr;
  Platform* m_platform = nullptr;
  std::unique_ptr<PrefStore> m_fallbackPrefs;
  std::unique_ptr<Platform> m_fallbackPlatform;
  bool m_inStep = false;
};

}  // namespace eng
