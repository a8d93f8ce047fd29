#pragma once
// A system hooked into the frame (physics, visibility, drawing, UI input,
// audio). It listens to the component kinds it serves when it is attached and
// keeps its own lists of them from the enable/disable notices.
#include "engine/core/ComponentRegistry.h"

namespace eng {

class Engine;

class EngineSystem : public ComponentListener {
public:
  /// Once, when the engine takes the system: listen to component kinds here.
  virtual void onAttach(Engine&) {}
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

}  // namespace eng
