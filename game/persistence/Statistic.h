#pragma once
// First-use values of the character screens, written by whichever scene
// carries this component.
#include "engine/core/GameObject.h"
#include "engine/prefs/PrefStore.h"

namespace reef {

class Statistic final : public eng::Behaviour<Statistic> {
public:
  /// Writes the first-use values (see writeFirstUseValues) into the engine's store.
  void onCreate() override;
};

/// Writes every first-use value whose key is missing, in catalogue order,
/// leaves present keys alone, then asks the store for an explicit save.
void writeFirstUseValues(eng::PrefStore& store);

}  // namespace reef
