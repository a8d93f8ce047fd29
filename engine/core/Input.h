#pragma once
// Input for the current frame: the primary pointer (mouse or first finger),
// touches and the back key. The host queues raw events; the engine applies
// them at the start of each frame, so a whole frame sees one consistent state.
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

class Input final {
public:
  // ---- host side ----
  void queueDown(Vec2 screen);
  void queueMove(Vec2 screen);
  void queueUp(Vec2 screen);
  void queueBack();
  /// Applies the queued events: called by the engine at the start of a frame.
  void beginFrame();

  // ---- game side ----
  /// Pointer position in screen pixels from the top-left corner.
  Vec2 pointerPosition() const { return m_pos; }
  bool pointerHeld() const { return m_held; }
  /// The pointer went down in this frame.
  bool pointerPressed() const { return m_pressed; }
  /// The pointer went up in this frame.
  bool pointerReleased() const { return m_released; }
  int touchCount() const { return m_held || m_released ? 1 : 0; }
  TouchPhase firstTouchPhase() const { return m_phase; }
  /// Motion of the first touch since the previous frame, in pixels.
  Vec2 firstTouchDelta() const { return m_delta; }
  /// The back key went down in this frame.
  bool backPressed() const { return m_back; }
  /// Set by the UI when this frame's press landed on a button.
  bool pressConsumed() const { return m_consumed; }
  void consumePress() { m_consumed = true; }

private:
  enum class Kind { Down, Move, Up, Back };
  struct Event {
    Kind kind;
    Vec2 pos;
  };
  std::vector<Event> m_queue;
  Vec2 m_pos, m_prevPos, m_delta;
  bool m_held = false, m_pressed = false, m_released = false, m_back = false, m_consumed = false;
  TouchPhase m_phase = TouchPhase::Ended;
};

}  // namespace eng
