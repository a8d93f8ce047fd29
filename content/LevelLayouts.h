#pragma once
// The four level layouts, from an open sea to a torpedo crossfire. Positions
// are world units in the 16 x 9 play area centred on the origin (+y up). A
// wall of urchins 0.9 apart leaves no gap the submarine fits through.
#include <vector>

#include "engine/core/Engine.h"

namespace reef {

/// Size of the play area the level camera frames.
inline constexpr eng::Vec2 kLevelArea{16, 9};
/// Sea shown above the play area, under the level's display.
inline constexpr float kHudBand = 1.2f;
/// The submarine's speed toward the held pointer, world units a second.
inline constexpr float kPlayerSpeed = 4;

struct JellyPath {
  eng::Vec2 at;     // centre of its swing
  eng::Vec2 reach;  // farthest it sways from the centre
  float period;     // seconds a swing
  float phase;      // fraction of a swing to start at
};

struct TorpedoLane {
  eng::Vec2 at;  // the launcher
  bool leftward;
  float shotsPerSeconds;
};

struct LevelLayout {
  int number;             // "LV" + number
  const char* sea;        // backdrop
  float parTime;          // a win within it earns three stars
  const char* mission;
  eng::Vec2 player, door;
  std::vector<eng::Vec2> urchins;
  std::vector<JellyPath> jellies;
  std::vector<TorpedoLane> lanes;
  float torpedoSpeed;
};

/// A column of urchins at x from y0 to y1 (inclusive), 0.9 apart.
inline std::vector<eng::Vec2> urchinWall(float x, float y0, float y1) {
  std::vector<eng::Vec2> out;
  for (float y = y0; y <= y1 + 0.01f; y += 0.9f) out.push_back({x, y});
  return out;
}

inline std::vector<eng::Vec2> joined(std::vector<std::vector<eng::Vec2>> parts) {
  std::vector<eng::Vec2> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

inline const LevelLayout kLevelLayouts[4] = {
    // 1: an open sea; a torpedo lane high above the way to the door.
    {1, "bg_reef", 5, "Steer the submarine to the treasure door!", {-6, -1.5f}, {6.3f, -1.5f},
     {{-1, 1.2f}, {2.5f, 2.6f}, {1.5f, -3.6f}, {-4.5f, 2.8f}}, {}, {{{-7.3f, 3.3f}, false, 0.35f}}, 3},
    // 2: one reef across the sea, its gap in a torpedo lane.
    {2, "bg_deep", 7, "Over the urchin reef - mind the torpedoes!", {-6.5f, -3}, {6.6f, 0.2f},
     joined({urchinWall(0, -4.2f, 1.2f), {{4.2f, 1.7f}, {4.2f, -1.6f}, {-3.5f, 1.6f}, {2.6f, 3.9f}}}), {},
     {{{7.3f, 3}, true, 0.5f}}, 3.2f},
    // 3: two reefs, a jellyfish between them, a lane at each gap.
    {3, "bg_kelp", 9, "Weave through the reefs - a jellyfish guards the way!", {-7, 0}, {7, 0},
     joined({urchinWall(-3, -1.4f, 4.2f), urchinWall(2.5f, -4.2f, 1.4f)}), {{{-0.25f, 0}, {0, 2.6f}, 5, 0}},
     {{{-7.3f, -3.5f}, false, 0.45f}, {{7.3f, 3.6f}, true, 0.45f}}, 3.4f},
    // 4: three reefs, three jellyfish and a crossfire.
    {4, "bg_wreck", 12, "The wreck's door: three reefs and a crossfire!", {-7, -3.5f}, {7, 3.4f},
     joined({urchinWall(-4, -4.2f, 1.2f), urchinWall(0, -1.2f, 4.2f), urchinWall(4, -4.2f, 1.2f)}),
     {{{-2, 0}, {0, 2.5f}, 4, 0}, {{2, 0}, {0, 2.5f}, 4, 0.5f}, {{5.8f, -1.5f}, {0.9f, 0}, 3, 0.25f}},
     {{{-7.3f, 3}, false, 0.6f}, {{7.3f, -2.6f}, true, 0.6f}, {{-7.3f, -0.2f}, false, 0.4f}}, 3.6f},
};

}  // namespace reef
