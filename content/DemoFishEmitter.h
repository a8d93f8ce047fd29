#pragma once
// A simple stand-in emitter for the arena's normal stage: sends a random fish
// across from the left or right edge at a steady pace.
#include <vector>

#include "engine/core/GameObject.h"

namespace reef {

class DemoFishEmitter final : public eng::Behaviour<DemoFishEmitter> {
public:
  std::vector<eng::ObjectHandle> templates;
  float interval = 0.9f;
  void onEnable() override;

private:
  eng::Task run();
  void emitOne();
};

}  // namespace reef
