#pragma once
// Timed sequences as C++20 coroutines. A component starts one with
// startCoroutine(); inside, `co_await seconds(t)`, `co_await nextFrame()` and
// `co_await until(pred)` suspend it until a later frame. A wait of 0 still
// waits one frame. The scheduler owns the coroutine frame; waits read the
// frame clock it hands to the promise.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Time.h"

namespace eng {

enum class WaitKind { None, Frame, Seconds, Until };

/// Names one started sequence so that it alone can be stopped; 0 is none.
struct SequenceId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const SequenceId&) const = default;
};

class [[nodiscard]] Task {
public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double wakeTime = 0;
    std::uint64_t wakeFrame = 0;
    std::function<bool()> pred;
    const Time* clock = nullptr;  // set by the scheduler before the body first runs

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : m_h(h) {}
  Task(Task&& o) noexcept : m_h(std::exchange(o.m_h, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (m_h) m_h.destroy();
      m_h = std::exchange(o.m_h, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (m_h) m_h.destroy();
  }
  /// Hands the coroutine frame over to the scheduler.
  Handle release() { return std::exchange(m_h, {}); }

private:
  Handle m_h;
};

// Awaitables. Each records its wake condition in the promise; the scheduler
// checks it once per frame, after the per-frame callbacks.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> pred;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

/// Suspends for t seconds of frame time (at least one frame).
inline WaitSeconds seconds(double t) { return WaitSeconds{t}; }
/// Suspends until the next frame.
inline WaitFrame nextFrame() { return {}; }
/// Suspends until pred() is true, tested once per frame from the next frame on.
/// The predicate may capture only what needs no destructor (pointers, numbers,
/// `this`): g++ 12 destroys the captures of a lambda written inside a
/// co_await twice, so a captured shared_ptr or string corrupts the heap.
/// Loop on `co_await nextFrame()` to wait on something owned.
template <class Pred>
WaitUntil until(Pred pred) {
  static_assert(std::is_trivially_destructible_v<Pred>,
                "until(): capture no shared_ptr, string or other owner; loop on co_await nextFrame() instead");
  return WaitUntil{std::function<bool()>(std::move(pred))};
}

}  // namespace eng
