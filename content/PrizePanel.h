#pragma once
// The prize panel of the character screens: a button "OpenPrize" that opens
// a fresh panel "Prize" each time (so each opening draws its own prizes),
// with the money and soul prizes ("goldnumber", "soulnumber"), "Double"
// (doubles both, once; greyed afterwards) and "Save" (pays both and closes
// the panel).
#include "engine/core/Engine.h"

namespace reef {

class Prize;

struct PrizePanel {
  eng::GameObject& open;  // the OpenPrize button
};

/// The OpenPrize button, a round button 0.9 across at `at` under `parent`;
/// the panel it opens goes under `canvas`.
PrizePanel addPrizePanel(eng::Engine& e, eng::GameObject& canvas, eng::GameObject& parent, eng::Vec2 at = {0, 0});

/// Opens a prize panel under `canvas` now (what OpenPrize does) and returns its Prize.
Prize& openPrizePanel(eng::Engine& e, eng::GameObject& canvas);

}  // namespace reef
