#pragma once
// Frame time and screen size as the engine samples them once per frame.
#include <cstdint>

namespace eng {

struct Time {
  float deltaTime = 0;          // this frame's step in game time, seconds
  float unscaledDeltaTime = 0;  // this frame's real step, whatever the time scale
  float smoothDeltaTime = 0;    // exponentially smoothed step
  double time = 0;              // seconds since start
  double timeSinceLevelLoad = 0;
  std::uint64_t frameCount = 0;
};

struct Screen {
  int width = 1280, height = 720;
};

}  // namespace eng
