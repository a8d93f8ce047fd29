#include "game/fish/FishLife.h"

namespace reef {

void FishLife::CallDie::operator()() const {
  // Those who subscribe during the call are not called this time. Each
  // subscriber is copied before it runs: a new subscription may move the list.
  const std::size_t n = m_subs.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Sub s = m_subs[i];
    if (s.owner && s.fn) s.fn();
  }
}

}  // namespace reef
