// The player's own home "MyHome", the start of the level flow: the way into
// the levels (the story first), the room upgrade (the shop) and the way back
// to the home menu. The right edge keeps two slots free for the status and
// prize buttons.
#include <functional>
#include <string>

#include "content/Game.h"
#include "content/MenuScreen.h"
#include "content/StatusScreen.h"
#include "content/PrizePanel.h"
#include "content/ReviewPrompt.h"
#include "content/UiBuilder.h"
#include "engine/render/Ui.h"
#include "game/scenes/LoadNewScene.h"

namespace reef {
namespace {
const eng::Color kLabel{1, 1, 1, 1};
}  // namespace

void buildMyHomeScene(eng::Engine& e) {
  addMenuCameras(e);
  addBackdrop(e, "myhome_bg");
  ensureAudioControl(e);

  auto& loader = e.createObject("MyHome").addComponent<LoadNewScene>();
  auto scenes = loader.refAs<LoadNewScene>();
  addReviewPrompt(e);  // asks the store for its review dialog on each visit

  UiBuilder ui(e);
  eng::GameObject& canvas = ui.root("Canvas");
  eng::GameObject& top = ui.node("TitlePanel", canvas, {0.5f, 1}, {0, -0.75f});
  ui.text("Title", top, "MY HOME", 0.55f, {0, 0}, {1.0f, 0.86f, 0.25f, 1}, 4);

  // Top left: back to the home menu.
  eng::GameObject& homeCorner = ui.node("HomePanel", canvas, {0, 1}, {0.7f, -0.65f});
  eng::GameObject& home = ui.button("LoadAnyScene", homeCorner, "ui_home", {0.9f, 0.9f}, {0, 0});
  ui.bind(home, [scenes] {
    if (scenes) scenes->LoadAnyScene("Home");
  });

  // The middle: into the levels, and the room upgrade under it.
  eng::GameObject& middle = ui.node("StartPanel", canvas, {0.5f, 0.5f}, {0, -0.5f});
  eng::GameObject& go = ui.button("Tolevelselect", middle, "ui_button_wide", {3.8f, 1.04f}, {0, 0.55f});
  ui.text("TolevelselectLabel", go, "ADVENTURE", 0.32f, {0, -0.01f}, kLabel, 7);
  ui.bind(go, [scenes] {
    if (scenes) scenes->Tolevelselect();
  });
  eng::GameObject& upgrade = ui.button("UpgradeRoom", middle, "ui_button_wide", {3.8f, 0.9f}, {0, -0.7f});
  ui.text("UpgradeRoomLabel", upgrade, "UPGRADE ROOM", 0.24f, {0, -0.01f}, kLabel, 7);
  ui.bind(upgrade, [scenes] {
    if (scenes) scenes->UpgradeRoom();
  });

  // The right edge, centred: room for the status button (at 0, 0.65) and the
  // prize button (at 0, -0.65), round buttons 0.9 across, added under this node.
  eng::GameObject& side = ui.node("SidePanel", canvas, {1, 0.5f}, {-0.8f, 0});
  StatusScreen status = addStatusScreen(e, canvas);
  addStatusOpener(e, side, status, {0, 0.65f});
  addPrizePanel(e, canvas, side, {0, -0.65f});  // OpenPrize and the panel it opens
}

}  // namespace reef
