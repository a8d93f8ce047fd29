/*
 * Sets up the cameras, backdrop and audio, then returns the caption so that a scene builder can
 * give its loader component a Ref to it.
 */
#include "content/LoadingScreen.h"

#include "content/MenuScreen.h"
#include "content/UiBuilder.h"

namespace reef {

eng::UiText& addLoadingScreen(eng::Engine& e, const std::string& caption) {
  addMenuCameras(e);
  addBackdrop(e, "loading_bg");
  ensureAudioControl(e);
  UiBuilder ui(e);
  eng::GameObject& canvas = ui.root("Canvas");
  eng::GameObject& bottom = ui.node("LoadingPanel", canvas, {0.5f, 0}, {0, 1.3f});
  return ui.text("LoadingText", bottom, caption, 0.5f, {0, 0}, {1.0f, 0.93f, 0.6f, 1}, 5);
}

}  // namespace reef
