#pragma once
// A spawner of the normal stage: while active it creates one fish or
// formation leader just outside a random screen edge every countTime
// seconds, aimed into the screen, and starts the formation. Every fish it
// makes (formation members too) starts wholly outside the view. Every
// activation waits StartWaitTime, also the first one, whose wait the scene
// sets only after adding the component.
#include <vector>

#include "engine/core/GameObject.h"

namespace reef {

class FishTypeSpawmControl final : public eng::Behaviour<FishTypeSpawmControl> {
public:
  /// Index 1: school leaders; index 2: flock leaders; any other index: lone fish.
  std::vector<eng::ObjectHandle> _pre;
  float countTime = 3;
  float StartWaitTime = 1;
  float _distance = 1;
  float limitHieght = 0;
  float limitWith = 0;
  /// How far beyond the view edge, in bound radii (Swim), a new fish's centre
  /// stays at least: the roster's pictures reach at most 1.8 radii from the centre.
  float viewClearance = 2.0f;

  void onStart() override;
  void onEnable() override;

  /// Where a fish from edge (0 left, 1 top, 2 bottom, 3 right) enters, and its heading range [lo, hi).
  struct Entry {
    eng::Vec3 position;
    int headingLo, headingHi;
  };
  /// The entry for an along-edge coordinate; limits W, H and distance D as the spawner has them.
  static Entry entryFor(int edge, float along, float W, float H, float D);
  /// Half the visible sea for a screen size in pixels (integer division by 200).
  static float limitFor(int pixels) { return static_cast<float>(pixels / 200); }
  /// Moves p outward across edge until a circle of radius r around it lies
  /// beyond that edge of the view of half size halfW x halfH (centred on the origin).
  static eng::Vec3 outsideView(eng::Vec3 p, int edge, float r, float halfW, float halfH);

private:
  eng::Task spawm(float starttime);
  void spawnOne();
  void keepOutOfView(eng::GameObject& fish, int edge);
  bool m_limitsSet = false;
  eng::SequenceId m_cycle;     // the pending cycle
  float m_cycleWait = 0;       // the start wait it was given
  double m_enabledAt = 0;      // engine time of the activation
};

}  // namespace reef
