#pragma once
// What a fish's own steering needs to know of its life: whether it is dying,
// and the notice raised when it dies. FishControl (game/arena) derives from
// it and decides when the fish dies (health, payout, the registry).
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"

namespace reef {

class FishLife : public eng::Component {
public:
  /// The death notification: subscribers run in the order they subscribed.
  class CallDie {
  public:
    /// Subscribes fn on behalf of owner (skipped once owner is gone).
    void add(eng::ObjectHandle owner, std::function<void()> fn) { m_subs.push_back({owner, std::move(fn)}); }
    void operator()() const;
    std::size_t size() const { return m_subs.size(); }

  private:
    struct Sub {
      eng::ObjectHandle owner;
      std::function<void()> fn;
    };
    std::vector<Sub> m_subs;
  };

  CallDie _callDie;

  bool dying() const { return m_dead; }

protected:
  bool m_dead = false;
};

}  // namespace reef
