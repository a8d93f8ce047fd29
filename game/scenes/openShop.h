#pragma once
// Shows a shop pop-up of the scene (closed by the pop-up's own control).
#include "engine/core/GameObject.h"

namespace reef {

class openShop final : public eng::Behaviour<openShop> {
public:
  eng::ObjectHandle popUp;  // the pop-up it shows

  void OpenShop();
  void remap(const eng::CloneMap& m) override { popUp = m.map(popUp); }
};

}  // namespace reef
