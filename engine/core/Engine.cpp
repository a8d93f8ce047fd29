#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"

namespace eng {
namespace {
constexpr double kTimeEpsilon = 1e-7;

}  // namespace

Engine::Engine() = default;

Engine::~Engine() {
  // Every object gets its destroy callbacks (singletons unpublish themselves),
  // while the systems are still there.
  std::vector<ObjectHandle> roots;
  for (auto& s : m_slots)
    if (s.obj && !s.obj->parent()) roots.push_back(s.obj->handle());
  for (auto& h : roots)
    if (GameObject* g = h.get()) destroyNow(*g);
  // Coroutine frames may refer to components: destroy them first.
  for (auto& t : m_tasks)
    if (t.h) t.h.destroy();
  m_tasks.clear();
  m_invokes.clear();
  m_tweens.clear();
  for (auto& s : m_slots) s.obj.reset();
}

PrefStore& Engine::prefs() const {
  if (m_prefs) return *m_prefs;
  auto* self = const_cast<Engine*>(this);
  if (!self->m_fallbackPrefs) self->m_fallbackPrefs = std::make_unique<MemoryPrefStore>();
  return *self->m_fallbackPrefs;
}

Platform& Engine::platform() const {
  if (m_platform) return *m_platform;
  auto* self = const_cast<Engine*>(this);
  if (!self->m_fallbackPlatform) self->m_fallbackPlatform = std::make_unique<Platform>();
  return *self->m_fallbackPlatform;
}

// ---------------------------------------------------------------- frame

void Engine::step(float dt) {
  m_inStep = true;
  m_time.deltaTime = dt;
  m_time.smoothDeltaTime = m_time.frameCount == 0 ? dt : m_time.smoothDeltaTime * 0.8f + dt * 0.2f;
  m_time.frameCount++;
  m_time.time += dt;
  m_time.timeSinceLevelLoad += dt;

  // 1. input
  m_input.beginFrame();
  for (auto& s : m_systems) s->onInput(*this);

  // 2. scene load asked for earlier
  if (!m_pendingScene.empty()) {
    std::string name = std::move(m_pendingScene);
    m_pendingScene.clear();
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

  runStarts();    // 3
  runUpdates();   // 4
  runTasks();     // 5a
  runInvokes();   // 5b
  runTweens();    // 6
  for (auto& s : m_systems) s->onPhysics(*this);     // 7
  for (auto& s : m_systems) s->onVisibility(*this);  // 8
  flushDestroys();                                   // 9
  m_inStep = false;
}

void Engine::render() {
  for (auto& s : m_systems) s->onRender(*this);
}

void Engine::sendApplicationPause(bool paused) {
  for (std::size_t i = 0; i < m_componentList.size(); ++i)
    if (Component* c = m_componentList[i]; c && c->m_created)
      guarded("onApplicationPause", [&] { c->onApplicationPause(paused); });
}

void Engine::sendApplicationQuit() {
  for (std::size_t i = 0; i < m_componentList.size(); ++i)
    if (Component* c = m_componentList[i]; c && c->m_created)
      guarded("onApplicationQuit", [&] { c->onApplicationQuit(); });
}

void Engine::registerComponent(Component& c) {
  c.m_order = m_componentOrder++;
  c.m_listIndex = m_componentList.size();
  m_componentList.push_back(&c);
}

void Engine::runStarts() {
  const std::size_t n = m_componentList.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = m_componentList[i];
    if (!c || c->m_started || !c->m_created || !c->isActiveAndEnabled()) continue;
    c->m_started = true;
    guarded("onStart", [&] { c->onStart(); });
  }
}

void Engine::runUpdates() {
  const std::size_t n = m_componentList.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = m_componentList[i];
    if (!c || !c->m_started || !c->isActiveAndEnabled()) continue;
    guarded("update", [&] { c->update(); });
  }
}

// ---------------------------------------------------------------- objects

GameObject& Engine::newObject(const std::string& name, GameObject* parent, bool isTemplate) {
  std::uint32_t index;
  if (!m_free.empty()) {
    index = m_free.back();
    m_free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(m_slots.size());
    m_slots.push_back({});
  }
  Slot& slot = m_slots[index];
  slot.obj = std::make_unique<GameObject>(*this, name);
  GameObject& g = *slot.obj;
  g.m_id = ObjectId{index, slot.generation};
  g.m_isTemplate = isTemplate;
  g.m_serial = m_objectSerial++;
  ++m_liveCount;
  if (parent) {
    g.m_parent = parent->handle();
    parent->m_children.push_back(g.handle());
    g.m_isTemplate = isTemplate || parent->m_isTemplate;
    g.m_layer = parent->m_layer;
  }
  return g;
}

GameObject& Engine::createObject(const std::string& name, GameObject* parent) {
  return newObject(name, parent, false);
}

GameObject& Engine::createTemplate(const std::string& name, GameObject* parent) {
  return newObject(name, parent, true);
}

GameObject* Engine::get(ObjectId id) const {
  if (id.index >= m_slots.size()) return nullptr;
  const Slot& s = m_slots[id.index];
  if (s.generation != id.generation || !s.obj) return nullptr;
  return s.obj.get();
}

GameObject* Engine::cloneRecursive(GameObject& src, GameObject* parent, CloneMap& map,
                                   std::vector<GameObject*>& made) {
  // Built as a template first so that no callback runs before the whole
  // hierarchy exists and its internal references are re-pointed.
  GameObject& g = newObject(src.name(), nullptr, true);
  if (parent) {
    g.m_parent = parent->handle();
    parent->m_children.push_back(g.handle());
  }
  g.m_tag = src.m_tag;
  g.m_layer = src.m_layer;
  g.m_activeSelf = src.m_activeSelf;
  g.m_transform.copyPose(src.m_transform);
  map.add(src.handle(), g.handle());
  made.push_back(&g);
  for (const auto& c : src.m_components) {
    auto copy = c->clone();
    copy->m_object = &g;
    copy->m_created = copy->m_started = copy->m_enabledCalled = copy->m_destroyed = false;
    g.m_components.push_back(std::move(copy));
  }
  for (const auto& ch : src.m_children)
    if (GameObject* child = ch.get()) cloneRecursive(*child, &g, map, made);
  return &g;
}

GameObject* Engine::instantiate(ObjectHandle original, Vec3 position, float eulerZ, GameObject* parent) {
  GameObject* src = original.get();
  if (!src) {
    Log::error("instantiate: the template is missing");
    return nullptr;
  }
  CloneMap map;
  std::vector<GameObject*> made;
  GameObject* root = cloneRecursive(*src, nullptr, map, made);
  root->m_name = src->name() + "(Clone)";
  for (GameObject* g : made)
    for (auto& c : g->m_components) c->remap(map);
  for (GameObject* g : made) {
    g->m_isTemplate = false;
    for (auto& c : g->m_components) registerComponent(*c);
  }
  if (parent) {
    root->m_parent = parent->handle();
    parent->m_children.push_back(root->handle());
    root->m_isTemplate = parent->m_isTemplate;
  }
  root->m_transform.setPosition(position);
  root->m_transform.setEulerZ(eulerZ);
  if (!root->m_isTemplate && root->activeInHierarchy()) root->propagateActive(false);
  return root;
}

GameObject* Engine::addChild(GameObject& parent, ObjectHandle original) {
  GameObject* g = instantiate(original, parent.transform().position(), parent.transform().eulerZ(), &parent);
  if (!g) return nullptr;
  g->transform().setLocalPosition({});
  g->transform().setLocalEulerZ(0);
  g->transform().setLocalScale({1, 1, 1});
  g->setLayer(parent.layer());
  return g;
}

void Engine::destroy(GameObject* obj, double delay) {
  if (!obj) return;
  m_destroyQueue.push_back({obj->handle(), m_time.time + std::max(0.0, delay)});
  if (delay <= 0) obj->m_pendingDestroy = true;
}

void Engine::dontDestroyOnLoad(GameObject& obj) {
  GameObject* g = &obj;
  while (g->parent()) g = g->parent();
  g->m_persistent = true;
}

void Engine::destroyNow(GameObject& obj) {
  const auto kids = obj.m_children;
  for (const auto& h : kids)
    if (GameObject* g = h.get()) destroyNow(*g);
  ObjectHandle self = obj.handle();
  for (auto& c : obj.m_components) {
    Component& comp = *c;
    if (comp.m_destroyed) continue;
    if (comp.m_enabledCalled) {
      comp.m_enabledCalled = false;
      guarded("onDisable", [&] { comp.onDisable(); });
    }
    stopTasks(comp);
    comp.m_destroyed = true;
    if (comp.m_created) guarded("onDestroy", [&] { comp.onDestroy(); });
  }
  if (!self.get()) return;  // already gone through a callback
  for (auto& c : obj.m_components)
    if (c->m_listIndex < m_componentList.size() && m_componentList[c->m_listIndex] == c.get())
      m_componentList[c->m_listIndex] = nullptr;
  if (GameObject* p = obj.parent()) {
    auto& v = p->m_children;
    v.erase(std::remove(v.begin(), v.end(), self), v.end());
  }
  for (auto& [name, h] : m_resources)
    if (h == self) h.reset();
  Slot& slot = m_slots[obj.m_id.index];
  slot.generation++;
  m_free.push_back(obj.m_id.index);
  --m_liveCount;
  slot.obj.reset();
}

void Engine::flushDestroys() {
  // Destroy callbacks may destroy more objects; repeat until none is due.
  for (int guard = 0; guard < 64; ++guard) {
    std::vector<ObjectHandle> due;
    for (auto it = m_destroyQueue.begin(); it != m_destroyQueue.end();) {
      if (!it->obj.get()) {
        it = m_destroyQueue.erase(it);
      } else if (it->due <= m_time.time + kTimeEpsilon) {
        due.push_back(it->obj);
        it = m_destroyQueue.erase(it);
      } else {
        ++it;
      }
    }
    if (due.empty()) break;
    for (auto& h : due)
      if (GameObject* g = h.get()) destroyNow(*g);
  }
  // Compact the component list once it has many holes.
  std::size_t holes = static_cast<std::size_t>(std::count(m_componentList.begin(), m_componentList.end(), nullptr));
  if (holes > 256 && holes * 2 > m_componentList.size()) {
    m_componentList.erase(std::remove(m_componentList.begin(), m_componentList.end(), nullptr), m_componentList.end());
    for (std::size_t i = 0; i < m_componentList.size(); ++i) m_componentList[i]->m_listIndex = i;
  }
}

std::vector<GameObject*> Engine::allObjects() const {
  // Slots are reused, so creation order comes from each object's serial.
  std::vector<GameObject*> out;
  for (const auto& s : m_slots)
    if (s.obj && !s.obj->isTemplate()) out.push_back(s.obj.get());
  std::sort(out.begin(), out.end(),
                   [](const GameObject* a, const GameObject* b) { return a->m_serial < b->m_serial; });
  return out;
}

std::vector<GameObject*> Engine::activeObjects() const {
  std::vector<GameObject*> out;
  for (GameObject* g : allObjects())
    if (g->activeInHierarchy()) out.push_back(g);
  return out;
}

GameObject* Engine::find(const std::string& name) const {
  for (GameObject* g : activeObjects())
    if (g->name() == name) return g;
  return nullptr;
}

std::vector<GameObject*> Engine::findWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (GameObject* g : activeObjects())
    if (g->tag() == tag) out.push_back(g);
  return out;
}

// ---------------------------------------------------------------- resources

void Engine::registerResource(const std::string& name, TemplateFactory factory) {
  m_resourceFactories[name] = std::move(factory);
}

ObjectHandle Engine::loadResource(const std::string& name) {
  if (auto it = m_resources.find(name); it != m_resources.end() && it->second) return it->second;
  auto f = m_resourceFactories.find(name);
  if (f == m_resourceFactories.end()) {
    Log::error("Resource not found: " + name);
    return {};
  }
  ObjectHandle h = f->second(*this);
  if (GameObject* g = h.get()) g->m_persistent = true;
  m_resources[name] = h;
  return h;
}

// ---------------------------------------------------------------- scenes

void Engine::registerScene(const std::string& name, SceneBuilder builder) {
  for (auto& s : m_scenes)
    if (s.name == name) {
      s.builder = std::move(builder);
      return;
    }
  m_scenes.push_back({name, std::move(builder)});
  m_sceneOrder.push_back(name);
}

bool Engine::hasScene(const std::string& name) const {
  for (const auto& s : m_scenes)
    if (s.name == name) return true;
  return false;
}

void Engine::loadScene(const std::string& name) {
  if (!hasScene(name)) {
    Log::error("Scene not found: \"" + name + "\"");
    return;
  }
  m_pendingScene = name;
}

void Engine::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(m_scenes.size())) {
    Log::error("Scene not found: build index " + std::to_string(buildIndex));
    return;
  }
  loadScene(m_scenes[static_cast<std::size_t>(buildIndex)].name);
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncLoad>();
  op->scene = name;
  if (!hasScene(name)) {
    Log::error("Scene not found: \"" + name + "\"");
    op->failed = true;
    return op;
  }
  m_pendingAsync = op;
  m_asyncDelay = 1;  // the current scene runs one more frame while the new one "loads"
  return op;
}

bool Engine::loadSceneNow(const std::string& name) {
  if (!hasScene(name)) {
    Log::error("Scene not found: \"" + name + "\"");
    return false;
  }
  doLoad(name);
  return true;
}

void Engine::unloadScene() {
  std::vector<GameObject*> roots;
  for (auto& s : m_slots)
    if (s.obj && !s.obj->parent() && !s.obj->m_persistent) roots.push_back(s.obj.get());
  std::vector<ObjectHandle> handles;
  for (GameObject* g : roots) handles.push_back(g->handle());
  for (auto& h : handles)
    if (GameObject* g = h.get()) destroyNow(*g);
  m_destroyQueue.erase(std::remove_if(m_destroyQueue.begin(), m_destroyQueue.end(),
                                      [](const PendingDestroy& p) { return !p.obj.get(); }),
                       m_destroyQueue.end());
  for (auto& s : m_systems) s->onSceneUnloaded(*this);
}

void Engine::doLoad(const std::string& name) {
  unloadScene();
  m_sceneName = name;
  m_sceneIndex = -1;
  for (std::size_t i = 0; i < m_scenes.size(); ++i)
    if (m_scenes[i].name == name) m_sceneIndex = static_cast<int>(i);
  m_time.timeSinceLevelLoad = 0;
  Log::info("Scene loaded: " + name);
  for (auto& s : m_scenes)
    if (s.name == name) {
      auto builder = s.builder;  // the builder may register scenes
      guarded("scene builder", [&] { builder(*this); });
      break;
    }
}

// ---------------------------------------------------------------- sequences

void Task::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::error(std::string("sequence failed: ") + e.what());
  } catch (...) {
    Log::error("sequence failed");
  }
}

void WaitSeconds::await_suspend(Task::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::Seconds;
  p.wakeFrame = p.engine->time().frameCount + 1;
  p.wakeTime = p.engine->time().time + seconds;
}

void WaitFrame::await_suspend(Task::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::Frame;
  p.wakeFrame = p.engine->time().frameCount + 1;
}

void WaitUntil::await_suspend(Task::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::Until;
  p.wakeFrame = p.engine->time().frameCount + 1;
  p.pred = pred;
}

void Engine::startTask(Component& owner, Task task) {
  Task::Handle h = task.release();
  if (!h) return;
  if (!owner.gameObject().activeInHierarchy()) {
    Log::error("startCoroutine on inactive object " + owner.gameObject().name());
    h.destroy();
    return;
  }
  h.promise().engine = this;
  // Run at once until the first wait. The body may start more sequences and
  // grow m_tasks, so the entry is found again by its index afterwards.
  const std::size_t idx = m_tasks.size();
  m_tasks.push_back(TaskEntry{h, &owner, owner.handle(), true, false});
  h.resume();
  TaskEntry& e = m_tasks[idx];
  e.running = false;
  if (h.done() || e.cancelled) {
    h.destroy();
    e.h = {};
    e.cancelled = true;
  }
}

std::size_t Engine::coroutineCount() const {
  return static_cast<std::size_t>(
      std::count_if(m_tasks.begin(), m_tasks.end(), [](const TaskEntry& e) { return !e.cancelled; }));
}

void Engine::stopTasks(Component& owner) {
  for (auto& e : m_tasks) {
    if (e.owner != &owner || e.cancelled) continue;
    e.cancelled = true;
    if (!e.running && e.h) {
      e.h.destroy();
      e.h = {};
    }
  }
}

void Engine::runTasks() {
  const std::size_t n = m_tasks.size();
  const auto frame = m_time.frameCount;
  const double now = m_time.time;
  for (std::size_t i = 0; i < n; ++i) {
    if (m_tasks[i].cancelled || !m_tasks[i].h) continue;
    if (!m_tasks[i].ownerObj.get()) {
      m_tasks[i].h.destroy();
      m_tasks[i].h = {};
      m_tasks[i].cancelled = true;
      continue;
    }
    auto& p = m_tasks[i].h.promise();
    if (frame < p.wakeFrame) continue;
    bool ready = false;
    switch (p.wait) {
      case WaitKind::None:
      case WaitKind::Frame: ready = true; break;
      case WaitKind::Seconds: ready = now + kTimeEpsilon >= p.wakeTime; break;
      case WaitKind::Until: ready = p.pred && p.pred(); break;
    }
    if (!ready) continue;
    // Resume through a copy of the handle: the body may grow m_tasks.
    Task::Handle h = m_tasks[i].h;
    m_tasks[i].running = true;
    p.wait = WaitKind::None;
    h.resume();
    TaskEntry& e = m_tasks[i];
    e.running = false;
    if (h.done() || e.cancelled) {
      h.destroy();
      e.h = {};
      e.cancelled = true;
    }
  }
  m_tasks.erase(std::remove_if(m_tasks.begin(), m_tasks.end(), [](const TaskEntry& e) { return e.cancelled; }),
                m_tasks.end());
}

// ---------------------------------------------------------------- delayed calls

void Engine::addInvoke(Component& owner, const std::string& name, double delay, std::function<void()> fn) {
  m_invokes.push_back(InvokeEntry{&owner, owner.handle(), name, m_time.time + std::max(0.0, delay),
                                  m_time.frameCount + 1, std::move(fn)});
}

void Engine::cancelInvoke(Component& owner, const std::string& name) {
  for (auto& e : m_invokes)
    if (e.owner == &owner && e.name == name) e.cancelled = true;
}

bool Engine::isInvoking(const Component& owner, const std::string& name) const {
  for (const auto& e : m_invokes)
    if (e.owner == &owner && e.name == name && !e.cancelled) return true;
  return false;
}

void Engine::runInvokes() {
  const std::size_t n = m_invokes.size();
  for (std::size_t i = 0; i < n; ++i) {
    InvokeEntry& e = m_invokes[i];
    if (e.cancelled) continue;
    if (!e.ownerObj.get() || e.owner->m_destroyed) {
      e.cancelled = true;
      continue;
    }
    if (m_time.frameCount < e.dueFrame || m_time.time + kTimeEpsilon < e.due) continue;
    e.cancelled = true;
    auto fn = std::move(e.fn);
    guarded("delayed call", [&] { fn(); });
  }
  m_invokes.erase(std::remove_if(m_invokes.begin(), m_invokes.end(), [](const InvokeEntry& e) { return e.cancelled; }),
                  m_invokes.end());
}

// ---------------------------------------------------------------- tweens

void Engine::tweenMove(GameObject& obj, Vec3 target, float duration, Ease ease, std::function<void()> onComplete) {
  m_tweens.push_back(Tween{obj.handle(), false, obj.transform().position(), target, duration, 0, ease,
                           std::move(onComplete)});
}

void Engine::tweenScale(GameObject& obj, Vec3 target, float duration, Ease ease, std::function<void()> onComplete) {
  m_tweens.push_back(Tween{obj.handle(), true, obj.transform().localScale(), target, duration, 0, ease,
                           std::move(onComplete)});
}

void Engine::runTweens() {
  const std::size_t n = m_tweens.size();
  std::vector<std::function<void()>> completions;
  std::vector<bool> finished(n, false);
  for (std::size_t i = 0; i < n; ++i) {
    Tween& tw = m_tweens[i];
    GameObject* g = tw.target.get();
    if (!g) {
      finished[i] = true;
      continue;
    }
    tw.elapsed += m_time.deltaTime;
    float t = tw.duration <= 0 ? 1.0f : tw.elapsed / tw.duration;
    if (tw.duration > 0 && tw.elapsed + 1e-6f >= tw.duration) t = 1.0f;
    if (t > 1.0f) t = 1.0f;
    const float k = easeValue(tw.ease, t);
    const Vec3 v = tw.from + (tw.to - tw.from) * k;
    if (tw.scale) g->transform().setLocalScale(v);
    else g->transform().setPosition(v);
    if (t >= 1.0f) {
      finished[i] = true;
      if (tw.onComplete) completions.push_back(std::move(tw.onComplete));
    }
  }
  std::vector<Tween> keep;
  keep.reserve(m_tweens.size());
  for (std::size_t i = 0; i < m_tweens.size(); ++i)
    if (i >= n || !finished[i]) keep.push_back(std::move(m_tweens[i]));
  m_tweens = std::move(keep);
  for (auto& fn : completions) guarded("tween completion", [&] { fn(); });
}

}  // namespace eng
