#pragma once
// A marker for where enemies would come from; it has no behaviour.
#include "engine/core/GameObject.h"

namespace reef {

class SpawnEnemy final : public eng::Behaviour<SpawnEnemy> {};

}  // namespace reef
