// The game-over screen "GameOver": try the level again, go back to the level
// map or home.
#include <functional>
#include <string>

#include "content/Game.h"
#include "content/MenuScreen.h"
#include "content/UiBuilder.h"
#include "engine/render/Ui.h"
#include "game/progression/LevelMenu.h"
#include "game/sound/AudioControl.h"

namespace reef {
namespace {
const eng::Color kTitle{1.0f, 0.55f, 0.45f, 1};
const eng::Color kLabel{1, 1, 1, 1};
}  // namespace

void buildGameOverScene(eng::Engine& e) {
  addMenuCameras(e);
  addBackdrop(e, "bg_deep");
  ensureAudioControl(e);

  UiBuilder ui(e);
  eng::GameObject& canvas = ui.root("Canvas");
  // The click handlers run after this function has returned, so they keep a Ref, which can be
  // tested, rather than a plain reference.
  auto menu = canvas.addComponent<LevelMenu>().refAs<LevelMenu>();
  // Everything below is placed relative to this panel, so the buttons at -2.45 end up 2.0 below
  // the middle of the screen.
  eng::GameObject& panel = ui.node("GameOverPanel", canvas, {0.5f, 0.5f}, {0, 0.45f});
  ui.image("GameOverBg", panel, "ui_popup_panel", {6.24f, 3.6f}, {0, 0}, 1);
  ui.text("GameOverTitle", panel, "GAME OVER", 0.3f, {0, 1.43f}, kLabel, 4);
  ui.text("GameOverMessage", panel, "Try Again", 0.56f, {0, 0.2f}, kTitle, 4);
  ui.text("GameOverHint", panel, "The sea got the better of you", 0.22f, {0, -0.65f}, kLabel, 4);

  // Capturing ui and panel by reference is enough here, because button is called only while the
  // scene is being built.
  const auto button = [&](const std::string& name, const std::string& caption, eng::Vec2 at,
                          std::function<void(LevelMenu&)> op) {
    // Buttons 2.3 wide with centres 2.5 apart leave gaps of 0.2; their tops, at -2.45 + 0.355 =
    // -2.095, clear the panel art's lower edge at -1.8.
    eng::GameObject& b = ui.button(name, panel, "ui_button_wide", {2.3f, 0.71f}, at, 5);
    ui.text(name + "Label", b, caption, 0.21f, {0, -0.01f}, kLabel, 7);
    ui.bind(b, [menu, op = std::move(op)] {
      if (AudioControl::Instance) AudioControl::Instance->clickButton();
      // Once the LevelMenu is gone, a click does nothing beyond the sound.
      if (menu) op(*menu);
    });
  };
  // The three ways on, in a row under the panel.
  button("Retry", "TRY AGAIN", {-2.5f, -2.45f}, [](LevelMenu& m) { m.Retry(); });
  button("ToMap", "LEVEL MAP", {0, -2.45f}, [](LevelMenu& m) { m.ToMap(); });
  button("ToHome", "HOME", {2.5f, -2.45f}, [](LevelMenu& m) { m.ToHome(); });
}

}  // namespace reef
