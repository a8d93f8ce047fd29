#pragma once
// The fish kinds of the sea, small and cheap to large and valuable, and the
// templates built from them.
#include <string>

#include "engine/core/Engine.h"

namespace reef {

struct FishKind {
  int kind;
  int hp, rndHp;        // ordinary health range centre and half-width
  int hpMax, rndHpMax;  // strong health range
  int gold;
  float speed;          // world units per second
  float boundRadius;    // body circle for flock spacing
  const char* name;     // what the fish guide calls it
};

/// Kinds 1..12 (index kind - 1).
const FishKind& fishKind(int kind);
constexpr int kFishKinds = 12;

/// What a fish template is for.
enum class FishRole {
  Free,         // swims alone and meanders ("FishNFreeSign")
  Follow,       // a school follower ("FishNFollow")
  FollowBonus,  // a bonus-stage row follower ("FishNFollowBonus")
  Flock,        // a flock member ("FishNFlock")
  Plain,        // no steering of its own (bonus columns)
};

/// Builds the template of one fish kind; name is the template name, for
/// example "Fish12FreeSign" (its clones are then named "Fish12FreeSign(Clone)").
eng::GameObject& makeFishTemplate(eng::Engine& e, int kind, const std::string& name, FishRole role = FishRole::Free);

/// A school leader: an unseen pilot that meanders and lines up followers of a kind.
eng::GameObject& makeSchoolLeaderTemplate(eng::Engine& e, int kind, int minCount, int maxCount);
/// A flock leader: an unseen pilot with members of a small kind around it.
eng::GameObject& makeFlockLeaderTemplate(eng::Engine& e, int kind, int minCount, int maxCount);

}  // namespace reef
