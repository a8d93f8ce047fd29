#pragma once
// A torpedo of the level scenes: runs straight along its heading and is
// gone after `lifetime` seconds.
#include "engine/core/GameObject.h"

namespace reef {

class Torpedo final : public eng::Behaviour<Torpedo> {
public:
  float speed = 3;  // world units per second
  float lifetime = 8;

  void update() override;

private:
  float m_age = 0;
};

}  // namespace reef
