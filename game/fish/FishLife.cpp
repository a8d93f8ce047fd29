#include "game/fish/FishLife.h"

namespace reef {

void FishLife::CallDie::operator()() const {
  const auto subs = m_subs;  // a subscriber may subscribe more
  for (const auto& s : subs)
    if (s.owner && s.fn) s.fn();
}

}  // namespace reef
