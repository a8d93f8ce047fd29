#pragma once
// The status screen: health, power, money and soul with the two upgrades, and
// the 22 characters, each on a card with its unlock and equip buttons. It is a
// hidden panel of a menu scene, opened by a button of that scene.
#include "engine/core/Engine.h"
#include "game/progression/StatusControl.h"

namespace reef {

struct StatusScreen {
  eng::GameObject& panel;  // "StatusPanel", hidden
  StatusControl& status;
  eng::GameObject& close;  // "CloseStatus"
};

/// Builds the status screen under canvas, hidden. Its buttons are named after
/// the operations they call: "HPUP", "PowerUP", "Unlock1" … "Unlock21",
/// "Choose0" … "Choose21" and "CloseStatus". The panel also carries the
/// first-run values (Statistic).
StatusScreen addStatusScreen(eng::Engine& e, eng::GameObject& canvas);

/// A round button "OpenStatus" (0.9 across) at a local point of parent that
/// opens the screen; it shows the equipped character.
eng::GameObject& addStatusOpener(eng::Engine& e, eng::GameObject& parent, StatusScreen& screen, eng::Vec2 at);

}  // namespace reef
