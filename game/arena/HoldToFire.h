#pragma once
// Holding the finger on the sea keeps the cannon firing toward it: the press
// fires at once, then one shot every `interval` seconds of game time while
// the finger stays down, each charged like a tap. It stops when the finger
// lifts or when the gold no longer covers a shot (the cannon shows its
// no-gold popup once). A press that lands on a button never reaches it.
#include <cstdint>

#include "engine/core/GameObject.h"

namespace reef {

class GunControl;

class HoldToFire final : public eng::Behaviour<HoldToFire> {
public:
  eng::Ref<GunControl> gun;
  float interval = 0.25f;

  /// The finger went down on the sea (the sea's tap area calls it).
  void Press();
  void update() override;
  bool holding() const { return m_holding; }
  void remap(const eng::CloneMap& m) override { gun = m.map(gun); }

private:
  void fireOnce();
  bool m_holding = false;
  float m_untilNext = 0;
  std::uint64_t m_pressFrame = 0;  // the press frame's own time does not count toward the next shot
};

}  // namespace reef
