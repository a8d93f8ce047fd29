/*
 * Advances coroutines, named delayed calls and tweens against one shared clock, each kind in its
 * own vector. start() runs a task up to its first wait; runSequences() resumes it once the wait
 * stored in its promise is met, and finishResume() settles the entry after each resume. Code
 * called during a pass may append entries, so a pass fixes its length at the start, cancelling
 * leaves the entry in place, and removal waits until the loop is over.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
// Tolerance in seconds, so that rounding in the summed frame time does not delay a wake-up by a
// frame.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

Scheduler::~Scheduler() { clear(); }

// Must not be called from inside a running sequence: a coroutine frame may be destroyed only while
// it is suspended.
void Scheduler::clear() {
  for (auto& e : m_sequences)
    if (e.h) e.h.destroy();
  m_sequences.clear();
  m_invokes.clear();
  m_tweens.clear();
}

Scheduler::Owner Scheduler::ownerOf(const Component& c) { return Owner{c.handle(), c.creationOrder()}; }

bool Scheduler::Owner::is(const Component& c) const { return order == c.creationOrder() && object == c.handle(); }

// Goes from the handle to the object and then searches its components for the creation order, so
// no component pointer has to be stored.
Component* Scheduler::Owner::resolve() const {
  GameObject* g = object.get();
  if (!g) return nullptr;
  for (const auto& c : g->components())
    if (c->creationOrder() == order) return c->beingDestroyed() ? nullptr : c.get();
  return nullptr;
}

// ---------------------------------------------------------------- sequences

SequenceId Scheduler::start(Component& owner, Task task) {
  // The frame belongs to the scheduler from here on, so each later path must either store the
  // handle or destroy it.
  Task::Handle h = task.release();
  if (!h) return {};
  if (!owner.gameObject().activeInHierarchy()) {
    Log::error("startCoroutine on inactive object " + owner.gameObject().name());
    h.destroy();
    return {};
  }
  // Must be set before the first resume, because the waits read the clock through the promise.
  h.promise().clock = &m_clock;
  const std::uint64_t id = m_nextSequence++;
  // Run at once until the first wait. The body may start more sequences and
  // grow the list, so the entry is found again by its index afterwards.
  const std::size_t idx = m_sequences.size();
  // Entered as running, so a body that stops itself during this first resume is only marked by
  // cancel().
  m_sequences.push_back(SequenceEntry{h, ownerOf(owner), id, true, false});
  h.resume();
  finishResume(idx, h);
  return SequenceId{id};
}

// Destroys the frame of a sequence that ended or was cancelled while running. The entry itself
// stays, marked cancelled, until runSequences() erases it, which keeps the indexes of other
// entries valid.
void Scheduler::finishResume(std::size_t index, Task::Handle h) {
  SequenceEntry& e = m_sequences[index];
  e.running = false;
  if (h.done() || e.cancelled) {
    h.destroy();
    e.h = {};
    e.cancelled = true;
  }
}

void Scheduler::cancel(SequenceEntry& e) {
  if (e.cancelled) return;
  e.cancelled = true;
  // A sequence that stops itself (or its owner) is destroyed once it suspends.
  if (!e.running && e.h) {
    e.h.destroy();
    e.h = {};
  }
}

void Scheduler::stop(SequenceId id) {
  for (auto& e : m_sequences)
    if (e.id == id.value) cancel(e);
}

void Scheduler::stopAll(const Component& owner) {
  for (auto& e : m_sequences)
    if (!e.cancelled && e.owner.is(owner)) cancel(e);
}

std::size_t Scheduler::sequenceCount() const {
  return static_cast<std::size_t>(
      std::count_if(m_sequences.begin(), m_sequences.end(), [](const SequenceEntry& e) { return !e.cancelled; }));
}

void Scheduler::runSequences() {
  // Sequences started by a resumed body land beyond n and are first examined in the next pass.
  const std::size_t n = m_sequences.size();
  const auto frame = m_clock.frameCount;
  const double now = m_clock.time;
  for (std::size_t i = 0; i < n; ++i) {
    if (m_sequences[i].cancelled || !m_sequences[i].h) continue;
    if (!m_sequences[i].owner.object.get()) {
      cancel(m_sequences[i]);
      continue;
    }
    // This reference points into the coroutine frame, not into the vector, so it survives growth
    // of the list.
    auto& p = m_sequences[i].h.promise();
    if (frame < p.wakeFrame) continue;
    bool ready = false;
    switch (p.wait) {
      case WaitKind::None:
      case WaitKind::Frame: ready = true; break;
      // A wait of 0.5 begun at time 2.0 has wakeTime 2.5 and also passes at 2.49999995.
      case WaitKind::Seconds: ready = now + kTimeEpsilon >= p.wakeTime; break;
      case WaitKind::Until: ready = p.pred && p.pred(); break;
    }
    if (!ready) continue;
    // Resume through a copy of the handle: the body may grow the list.
    Task::Handle h = m_sequences[i].h;
    m_sequences[i].running = true;
    p.wait = WaitKind::None;
    h.resume();
    finishResume(i, h);
  }
  m_sequences.erase(std::remove_if(m_sequences.begin(), m_sequences.end(),
                                   [](const SequenceEntry& e) { return e.cancelled; }),
                    m_sequences.end());
}

// ---------------------------------------------------------------- delayed calls

void Scheduler::invoke(const Component& owner, const std::string& name, double delay, std::function<void()> fn) {
  // A negative delay counts as 0, and the frame condition holds even then: a call made in frame 10
  // runs in frame 11 at the earliest.
  m_invokes.push_back(InvokeEntry{ownerOf(owner), name, m_clock.time + std::max(0.0, delay), m_clock.frameCount + 1,
                                  std::move(fn)});
}

void Scheduler::cancelInvoke(const Component& owner, const std::string& name) {
  for (auto& e : m_invokes)
    if (e.name == name && e.owner.is(owner)) e.cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, const std::string& name) const {
  for (const auto& e : m_invokes)
    if (!e.cancelled && e.name == name && e.owner.is(owner)) return true;
  return false;
}

void Scheduler::runDelayedCalls() {
  const std::size_t n = m_invokes.size();
  for (std::size_t i = 0; i < n; ++i) {
    InvokeEntry& e = m_invokes[i];
    if (e.cancelled) continue;
    if (!e.owner.resolve()) {
      e.cancelled = true;
      continue;
    }
    if (m_clock.frameCount < e.dueFrame || m_clock.time + kTimeEpsilon < e.due) continue;
    // Marked and moved out before the call, because fn may invoke() again and reallocate the
    // vector, leaving e dangling.
    e.cancelled = true;
    auto fn = std::move(e.fn);
    guarded("delayed call", [&] { fn(); });
  }
  m_invokes.erase(std::remove_if(m_invokes.begin(), m_invokes.end(), [](const InvokeEntry& e) { return e.cancelled; }),
                  m_invokes.end());
}

// ---------------------------------------------------------------- tweens

void Scheduler::tweenMove(GameObject& obj, Vec3 target, float duration, Ease ease, std::function<void()> onComplete) {
  // The start value is read now, not on the first step; moves use position(), while scaling uses
  // localScale().
  m_tweens.push_back(Tween{obj.handle(), false, obj.transform().position(), target, duration, 0, ease,
                           std::move(onComplete)});
}

void Scheduler::tweenScale(GameObject& obj, Vec3 target, float duration, Ease ease, std::function<void()> onComplete) {
  m_tweens.push_back(Tween{obj.handle(), true, obj.transform().localScale(), target, duration, 0, ease,
                           std::move(onComplete)});
}

void Scheduler::runTweens() {
  const std::size_t n = m_tweens.size();
  std::vector<std::function<void()>> completions;
  std::vector<bool> finished(n, false);
  for (std::size_t i = 0; i < n; ++i) {
    Tween& tw = m_tweens[i];
    GameObject* g = tw.target.get();
    // A tween whose target is gone is dropped without running its completion.
    if (!g) {
      finished[i] = true;
      continue;
    }
    tw.elapsed += m_clock.deltaTime;
    // A duration of 0 or less jumps to the target on the first step. With duration 0.5 and steps
    // of 0.25, t is 0.5 and then 1.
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
  // Tweens appended during the loop have no slot in finished, so the i >= n test comes first and
  // keeps them.
  for (std::size_t i = 0; i < m_tweens.size(); ++i)
    if (i >= n || !finished[i]) keep.push_back(std::move(m_tweens[i]));
  m_tweens = std::move(keep);
  // Run only after the list is rebuilt, so a completion can start new tweens and no longer finds
  // its own counted.
  for (auto& fn : completions) guarded("tween completion", [&] { fn(); });
}

}  // namespace eng
