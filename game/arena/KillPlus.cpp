/*
 * Keeps kill tallies with saturating arithmetic, so a counter at the int limit stays there. Only
 * Kill1 touches the store; the others change just their own field.
 */
#include "game/arena/KillPlus.h"

#include "engine/core/Engine.h"
#include "game/persistence/PrefKeys.h"
#include "game/persistence/Saturating.h"

namespace reef {

void KillPlus::Kill1() {
  eng::PrefStore& s = engine().prefs();
  // The stored value is untrusted: held at the int limit rather than wrapping.
  kill = sat::sub(keys::KillLeft.getOr(s, kill), 1);
  // Written back so the next call continues from here: 10 becomes 9, then 8.
  keys::KillLeft.set(s, kill);
}

void KillPlus::Kill2() { kill2 = sat::add(kill2, 1); }
void KillPlus::Kill3() { kill3 = sat::add(kill3, 1); }
void KillPlus::Kill4() { kill4 = sat::add(kill4, 1); }
void KillPlus::Kill5() { kill5 = sat::add(kill5, 1); }
void KillPlus::Kill6() { kill6 = sat::add(kill6, 1); }
void KillPlus::Kill7() { kill7 = sat::add(kill7, 1); }
void KillPlus::Kill8() { kill8 = sat::add(kill8, 1); }
void KillPlus::Kill9() { kill9 = sat::add(kill9, 1); }

}  // namespace reef
