// The splash: the title grows in over a sunlit sea while a few bubbles rise;
// splashControl opens "Home" after two seconds. The advert banner starts here
// and stays at the top of the screen for the rest of the run.
#include "content/Game.h"
#include "content/MenuScreen.h"
#include "content/UiBuilder.h"
#include "engine/render/Ui.h"
#include "game/ads/AdmobBanner.h"
#include "game/scenes/splashControl.h"

namespace reef {

void buildSplashScene(eng::Engine& e) {
  addMenuCameras(e);
  addBackdrop(e, "splash_bg");

  UiBuilder ui(e);
  eng::GameObject& canvas = ui.root("Canvas");
  eng::GameObject& middle = ui.node("TitlePanel", canvas, {0.5f, 0.5f}, {0, 0.4f});
  eng::UiImage& title = ui.image("Title", middle, "title_logo", {7.2f, 2.34f}, {0, 0}, 2);
  title.gameObject().transform().setLocalScale({0.55f, 0.55f, 1});
  e.tweenScale(title.gameObject(), {1, 1, 1}, 0.9f, eng::Ease::EaseOutBack);
  ui.text("Tagline", middle, "Cast your nets!", 0.3f, {0, -1.75f}, {1.0f, 0.93f, 0.6f, 1}, 3);

  // Bubbles from the sea floor, each rising at its own pace.
  eng::GameObject& floor = ui.node("Bubbles", canvas, {0.5f, 0}, {0, -0.4f});
  struct Bubble {
    float x, size, rise, seconds;
  };
  const Bubble bubbles[] = {{-3.4f, 0.34f, 6.2f, 2.2f}, {-2.7f, 0.2f, 5.0f, 1.8f}, {2.9f, 0.28f, 6.6f, 2.4f},
                            {3.6f, 0.16f, 4.4f, 1.6f}};
  int n = 0;
  for (const Bubble& b : bubbles) {
    eng::UiImage& img = ui.image("Bubble" + std::to_string(++n), floor, "ui_button_round", {b.size, b.size},
                                 {b.x, 0}, 1);
    img.color = {0.85f, 0.95f, 1.0f, 0.5f};
    const eng::Vec3 p = img.transform().position();
    e.tweenMove(img.gameObject(), {p.x, p.y + b.rise, p.z}, b.seconds);
  }

  e.createObject("Splash").addComponent<splashControl>();
  e.createObject("AdmobBanner").addComponent<AdmobBanner>();
}

}  // namespace reef
