/*
 * Stores each wait's condition in the coroutine's promise, where the scheduler reads it to decide
 * when to resume, and logs exceptions that escape a sequence body.
 */
#include "engine/core/Task.h"

#include <string>

#include "engine/core/Log.h"

namespace eng {

void Task::promise_type::unhandled_exception() {
  try {
    // Rethrown to recover its type; returning normally afterwards takes the coroutine to its final
    // suspend, like a finished one.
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
  p.wakeFrame = p.clock->frameCount + 1;
  p.wakeTime = p.clock->time + seconds;
}

void WaitFrame::await_suspend(Task::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::Frame;
  p.wakeFrame = p.clock->frameCount + 1;
}

void WaitUntil::await_suspend(Task::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::Until;
  p.wakeFrame = p.clock->frameCount + 1;
  p.pred = pred;
}

}  // namespace eng
