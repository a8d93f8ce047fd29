// The win screen "Win": the stars the level earned, its time, the wallet
// (paid 1 gold a second while the screen is up) and the way back to the map.
#include <string>

#include "content/Game.h"
#include "content/MenuScreen.h"
#include "content/UiBuilder.h"
#include "engine/render/Ui.h"
#include "game/progression/GoldCount.h"
#include "game/progression/WinControl.h"
#include "game/progression/WinStars.h"
#include "game/progression/WinTimer.h"
#include "game/sound/AudioControl.h"

namespace reef {
namespace {
const eng::Color kGold{1.0f, 0.86f, 0.25f, 1};
const eng::Color kLabel{1, 1, 1, 1};
}  // namespace

void buildWinScene(eng::Engine& e) {
  addMenuCameras(e);
  addBackdrop(e, "bg_reef");
  ensureAudioControl(e);

  UiBuilder ui(e);
  eng::GameObject& canvas = ui.root("Canvas");
  eng::GameObject& panel = ui.node("WinPanel", canvas, {0.5f, 0.5f}, {0, 0.15f});
  ui.image("WinPanelBg", panel, "ui_reward_panel", {6.2f, 3.97f}, {0, 0}, 1);
  ui.text("WinTitle", panel, "LEVEL CLEAR!", 0.29f, {0, 1.52f}, kGold, 4);

  auto& show = panel.addComponent<WinStars>();
  // Offsets from the panel's centre, left to right: index 0 becomes Star1 and index 2 becomes
  // Star3, with the middle star 0.2 higher than its neighbours.
  const float starX[] = {-1.25f, 0, 1.25f};
  const float starY[] = {0.25f, 0.45f, 0.25f};
  // Each star starts with the empty picture, and WinStars keeps a reference to it in the same
  // left-to-right order.
  for (int i = 0; i < 3; ++i)
    show.stars[i] = ui.image("Star" + std::to_string(i + 1), panel, "ui_star_empty", {1.05f, 1.05f},
                             {starX[i], starY[i]}, 3)
                        .refAs<eng::UiImage>();
  show.caption = ui.text("WinTime", panel, "", 0.24f, {0, -0.55f}, kLabel, 4).refAs<eng::UiText>();

  // The wallet, counting up while the screen is shown.
  eng::GameObject& wallet = ui.node("WalletPanel", panel, {0.5f, 0.5f}, {0, -1.2f});
  // Sorting orders climb from the panel picture at 1 through this one at 3 to the coin at 4 and
  // the amount at 5, so each draws over what it lies on.
  ui.image("WalletBg", wallet, "ui_wallet_panel", {3.1f, 0.8f}, {0, 0}, 3);
  ui.image("CoinIcon", wallet, "ui_coin_icon", {0.6f, 0.6f}, {-1.15f, 0}, 4);
  eng::UiText& gold = ui.text("TextGold", wallet, "", 0.36f, {0.25f, -0.02f}, kGold, 5);
  // GoldCount goes on the label's own object, whose text starts empty.
  gold.gameObject().addComponent<GoldCount>();
  e.createObject("WinTimer").addComponent<WinTimer>();

  eng::GameObject& bottom = ui.node("NextPanel", canvas, {0.5f, 0}, {0, 0.75f});
  eng::GameObject& next = ui.button("Tolevelselect", bottom, "ui_button_wide", {3.0f, 0.92f}, {0, 0}, 5);
  ui.text("TolevelselectLabel", next, "LEVEL MAP", 0.32f, {0, -0.01f}, kLabel, 7);
  auto win = next.addComponent<WinControl>().refAs<WinControl>();
  // The handler captures a Ref instead of a plain reference and tests it on each press, so a press
  // without a live WinControl does nothing more. The click sound is likewise skipped when no
  // AudioControl exists, and the return to the map still runs.
  ui.bind(next, [win] {
    if (AudioControl::Instance) AudioControl::Instance->clickButton();
    if (win) win->Tolevelselect();
  });
}

}  // namespace reef
