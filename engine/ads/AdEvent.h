#pragma once
// An advert event with any number of subscribers. Subscribing returns a token
// that unsubscribes that handler alone, so a subscriber that goes away first
// takes its handlers with it. Raising calls a snapshot of the handlers: a
// handler may subscribe or unsubscribe others while it runs, and one removed
// during the raise is not called.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

using AdSubscription = std::uint64_t;

template <class... Args>
class AdEvent {
public:
  using Handler = std::function<void(Args...)>;

  AdSubscription subscribe(Handler h) {
    const AdSubscription id = ++m_next;
    m_handlers.push_back({id, std::move(h)});
    return id;
  }
  /// Removes one handler; an unknown or spent token is ignored.
  void unsubscribe(AdSubscription id) {
    m_handlers.erase(std::remove_if(m_handlers.begin(), m_handlers.end(),
                                    [id](const Entry& e) { return e.id == id; }),
                     m_handlers.end());
  }
  std::size_t subscriberCount() const { return m_handlers.size(); }

  void raise(Args... args) {
    const std::vector<Entry> snapshot = m_handlers;
    for (const Entry& e : snapshot)
      if (subscribed(e.id) && e.fn) e.fn(args...);
  }

private:
  struct Entry {
    AdSubscription id;
    Handler fn;
  };
  bool subscribed(AdSubscription id) const {
    return std::any_of(m_handlers.begin(), m_handlers.end(), [id](const Entry& e) { return e.id == id; });
  }
  std::vector<Entry> m_handlers;
  AdSubscription m_next = 0;
};

}  // namespace eng
