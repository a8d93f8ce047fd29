#pragma once
// The first arena visit of a new save shows short hints one after another
// (the sea, the cannon buttons, the items, the rocket gauge), each dismissed
// by the next tap anywhere (the tap still does what it does: the first hint
// says "tap to shoot", and the tap that dismisses it shoots). Once the last is dismissed the store remembers it ("HintsShown"),
// so they never show again unless the settings panel asks for them.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"

namespace reef {

class FirstRunHints final : public eng::Behaviour<FirstRunHints> {
public:
  /// The hint panels in the order they show; each starts hidden.
  std::vector<eng::ObjectHandle> hints;
  int _current = -1;  // index of the hint on screen, -1 when none

  void onStart() override;
  void update() override;
  /// Dismisses the hint on screen and shows the next; after the last, stores "HintsShown".
  void Next();
  /// Shows the hints again from the first (the settings panel's button).
  void ShowHints();
  bool showing() const { return _current >= 0; }
  void remap(const eng::CloneMap& m) override {
    for (auto& h : hints) h = m.map(h);
  }

private:
  void show(int index);
  std::uint64_t m_shownFrame = 0;  // a press in the frame a hint appears does not dismiss it
};

}  // namespace reef
