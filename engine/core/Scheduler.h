#pragma once
// Timed sequences (coroutines), named delayed calls and tweens. Sequences and
// delayed calls belong to a component, recorded by its object's handle and its
// creation order (never a raw pointer), so an owner that is gone is simply
// skipped. Frame steps 5 and 6 run them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Easing.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

namespace eng {

class Component;
class GameObject;

class Scheduler final {
public:
  /// Waits and due times read this clock, sampled once per frame by the engine.
  explicit Scheduler(const Time& clock) : m_clock(clock) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // ---- sequences ----
  /// Runs the task at once until its first wait; an owner on an inactive object is refused (logged).
  SequenceId start(Component& owner, Task task);
  /// Stops that one sequence (no-op when it has finished or was never started).
  void stop(SequenceId id);
  /// Stops every sequence the component started.
  void stopAll(const Component& owner);
  /// Sequences still pending.
  std::size_t sequenceCount() const;

  // ---- delayed calls ----
  /// Runs fn after delay seconds (at least one frame) under name.
  void invoke(const Component& owner, const std::string& name, double delay, std::function<void()> fn);
  /// Cancels every pending call of the component with that name.
  void cancelInvoke(const Component& owner, const std::string& name);
  bool isInvoking(const Component& owner, const std::string& name) const;

  // ---- tweens ----
  void tweenMove(GameObject& obj, Vec3 target, float duration, Ease ease, std::function<void()> onComplete);
  void tweenScale(GameObject& obj, Vec3 target, float duration, Ease ease, std::function<void()> onComplete);
  std::size_t tweenCount() const { return m_tweens.size(); }

  // ---- frame steps ----
  /// Step 5a: resumes sequences whose wait is over.
  void runSequences();
  /// Step 5b: runs delayed calls that are due.
  void runDelayedCalls();
  /// Step 6: advances tweens by the frame's step, then runs completions.
  void runTweens();
  /// Drops everything (coroutine frames are destroyed).
  void clear();

private:
  struct Owner {
    ObjectHandle object;
    std::uint64_t order = 0;  // the component's creation order: unique for the engine's life
    bool is(const Component& c) const;
    /// The component when it still exists and is not being destroyed.
    Component* resolve() const;
  };
  struct SequenceEntry {
    Task::Handle h;
    Owner owner;
    std::uint64_t id;
    bool running = false;
    bool cancelled = false;
  };
  struct InvokeEntry {
    Owner owner;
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
  static Owner ownerOf(const Component& c);
  void cancel(SequenceEntry& e);
  void finishResume(std::size_t index, Task::Handle h);

  const Time& m_clock;
  std::vector<SequenceEntry> m_sequences;
  std::vector<InvokeEntry> m_invokes;
  std::vector<Tween> m_tweens;
  std::uint64_t m_nextSequence = 1;
};

}  // namespace eng
