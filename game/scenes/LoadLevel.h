#pragma once
// Opens the level map "SelectLevel" asynchronously as soon as its scene
// starts; it shows nothing and waits on nothing.
#include "engine/core/GameObject.h"

namespace reef {

class LoadLevel final : public eng::Behaviour<LoadLevel> {
public:
  void onStart() override;
};

}  // namespace reef
