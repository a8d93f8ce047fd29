#pragma once
// On the player: touching an object tagged "DeadZone" shows the game-over
// panel with "Try Again"; the panel's own buttons take over from there.
#include "engine/core/GameObject.h"
#include "engine/render/Ui.h"

namespace reef {

class Collide final : public eng::Behaviour<Collide> {
public:
  eng::ObjectHandle GameoverPanel;
  eng::Ref<eng::UiText> gameover;

  void onTriggerEnter3D(eng::BoxCollider3D& other) override;
};

}  // namespace reef
