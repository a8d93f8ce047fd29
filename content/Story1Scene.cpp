// The story "Story1": two steps, each a picture and two lines of text, shown
// one per visit by the stored story counter. Each step's button (SceneControl)
// counts the step; the first opens the scene again on the second step, the
// second goes on to the level map through its loading screen.
#include <string>

#include "content/Game.h"
#include "content/MenuScreen.h"
#include "content/UiBuilder.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Ui.h"
#include "game/persistence/PrefKeys.h"
#include "game/scenes/SceneControl.h"

namespace reef {
namespace {
struct StoryStep {
  const char* picture;
  const char* line1;
  const char* line2;
  const char* button;
  const char* next;  // the scene the step's button loads
};
const StoryStep kSteps[] = {
    {"story_1", "A great storm has swept the reef.", "Its fish are scattered far out to sea.", "NEXT", "Story1"},
    {"story_2", "Sail from reef to reef and bring them home.", "Win every level and earn its stars!", "TO THE MAP",
     "LoadMap"},
};
const eng::Color kText{1.0f, 0.95f, 0.85f, 1};
}  // namespace

void buildStory1Scene(eng::Engine& e) {
  addMenuCameras(e);
  addBackdrop(e, "story_bg");
  ensureAudioControl(e);

  // The counter is untrusted: anything past the first step shows the second.
  const int passed = keys::Story.get(e.prefs());
  const int index = passed <= 0 ? 0 : 1;
  const StoryStep& step = kSteps[index];

  auto& control = e.createObject("Story").addComponent<SceneControl>();
  control.scene = step.next;
  auto ref = control.refAs<SceneControl>();

  UiBuilder ui(e);
  eng::GameObject& canvas = ui.root("Canvas");
  eng::GameObject& top = ui.node("StoryPanel", canvas, {0.5f, 0.5f}, {0, 0.75f});
  ui.image("StoryPicture", top, step.picture, {6.4f, 3.6f}, {0, 0}, 2);
  ui.text("StoryStep", top, std::to_string(index + 1) + " / 2", 0.2f, {0, 2.05f}, {1.0f, 0.86f, 0.25f, 1}, 4);

  eng::GameObject& words = ui.node("StoryText", canvas, {0.5f, 0.5f}, {0, -1.7f});
  ui.text("StoryLine1", words, step.line1, 0.26f, {0, 0.2f}, kText, 4);
  ui.text("StoryLine2", words, step.line2, 0.26f, {0, -0.3f}, kText, 4);

  eng::GameObject& bottom = ui.node("StoryButtons", canvas, {0.5f, 0}, {0, 0.75f});
  eng::GameObject& next = ui.button("LoadScene", bottom, "ui_button_wide", {3.2f, 0.86f}, {0, 0});
  ui.text("LoadSceneLabel", next, step.button, 0.24f, {0, -0.01f}, {1, 1, 1, 1}, 7);
  ui.bind(next, [ref] {
    if (ref) ref->LoadScene();
  });
}

}  // namespace reef
