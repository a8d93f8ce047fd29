#include "content/MenuScreen.h"

#include "content/Game.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Ui.h"
#include "game/arena/CoverView.h"
#include "game/scenes/SoundSettings.h"
#include "game/sound/AudioControl.h"

namespace reef {

// buildLevelScene looks up "Main Camera" by name to attach its LevelView, so this must run first
// and the name must stay the same.
void addMenuCameras(eng::Engine& e) {
  eng::GameObject& cam = e.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 0, -10});
  cam.addComponent<eng::Camera>();
  eng::GameObject& uiCam = e.createObject("UICamera");
  uiCam.transform().setPosition({0, 0, -10});
  uiCam.addComponent<eng::Camera>().isUi = true;
  uiCam.addComponent<eng::UiEventCamera>();
}

eng::GameObject& addBackdrop(eng::Engine& e, const std::string& sprite) {
  eng::GameObject& bg = e.createObject("Background");
  auto& r = bg.addComponent<eng::SpriteRenderer>();
  r.sprite = sprite;
  r.sortingLayer = "bg";
  bg.addComponent<CoverView>();
  return bg;
}

std::vector<std::string> openingBackdrops(const std::string& scene, const eng::PrefStore& prefs) {
  // What each scene's builder covers the view with (tests/app/OpeningPictureTest checks they agree).
  if (scene == "Splash") return {"splash_bg"};
  if (scene == "Home") return {"home_bg"};
  if (scene == "Play") return {arenaSea(prefs), "water_overlay"};
  return {};
}

SoundSettings& ensureAudioControl(eng::Engine& e) {
  // The controller survives scene loads; a second one would only replace it.
  if (!AudioControl::Instance) e.createObject("AudioControl").addComponent<AudioControl>();
  // Unlike the controller, this object is new at each call; buildHomeScene passes it to its sound
  // toggles.
  return e.createObject("SoundSettings").addComponent<SoundSettings>();
}

}  // namespace reef
