#include "engine/core/Input.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace eng {

namespace {
// A point with a NaN or infinite coordinate would become the pointer's
// position and spread to everything aimed at it, so it is dropped.
bool usable(Vec2 p, const char* what) {
  if (std::isfinite(p.x) && std::isfinite(p.y)) return true;
  Log::error(std::string("Input: dropped a pointer ") + what + " at a non-finite position (" + std::to_string(p.x) +
             ", " + std::to_string(p.y) + ")");
  return false;
}
}  // namespace

void Input::queueDown(Vec2 p) {
  if (usable(p, "down")) m_queue.push_back({Kind::Down, p});
}
void Input::queueMove(Vec2 p) {
  if (usable(p, "move")) m_queue.push_back({Kind::Move, p});
}
void Input::queueUp(Vec2 p) {
  if (usable(p, "up")) m_queue.push_back({Kind::Up, p});
}
void Input::queueBack() { m_queue.push_back({Kind::Back, {}}); }

void Input::beginFrame() {
  m_pressed = m_released = m_back = m_consumed = false;
  m_prevPos = m_pos;
  // A press and a release queued in the same frame are both reported; the
  // pointer then counts as released at the end of this frame.
  for (const Event& e : m_queue) {
    switch (e.kind) {
      case Kind::Down:
        m_pos = e.pos;
        if (!m_held) m_pressed = true;
        m_held = true;
        break;
      case Kind::Move: m_pos = e.pos; break;
      case Kind::Up:
        m_pos = e.pos;
        if (m_held) m_released = true;
        m_held = false;
        break;
      case Kind::Back: m_back = true; break;
    }
  }
  m_queue.clear();
  m_delta = m_pos - m_prevPos;
  if (m_pressed) m_phase = TouchPhase::Began;
  else if (m_released) m_phase = TouchPhase::Ended;
  else if (m_held) m_phase = (m_delta.x != 0 || m_delta.y != 0) ? TouchPhase::Moved : TouchPhase::Stationary;
  else m_phase = TouchPhase::Ended;
}

}  // namespace eng
