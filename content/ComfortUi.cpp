/*
 * Builds the sound toggles, the pause button with its panel, and the first-run hints, and wires
 * them to the game objects that act on them. Button actions capture an engine reference by value
 * and test it on each press, so a press after the target is gone does nothing. The pause panel
 * reuses the toggle builder, and its hints button links the pause control to the hints. Panel and
 * hints are built hidden and handed over as handles for their owners to show.
 */
#include "content/ComfortUi.h"

#include <string>

#include "game/arena/FirstRunHints.h"
#include "game/arena/PauseControl.h"
#include "game/scenes/SoundSettings.h"
#include "game/sound/AudioControl.h"

namespace reef {
namespace {
const eng::Color kWhite{1, 1, 1, 1};
const eng::Color kGold{1.0f, 0.86f, 0.25f, 1};

// Stays silent when there is no audio control, so the buttons work without one.
void click() {
  if (AudioControl::Instance) AudioControl::Instance->clickButton();
}

// A wide captioned button.
eng::GameObject& wide(UiBuilder& ui, const std::string& name, eng::GameObject& parent, const std::string& caption,
                      eng::Vec2 at, int order) {
  eng::GameObject& b = ui.button(name, parent, "ui_button_wide", {2.4f, 0.74f}, at, order);
  // The caption sits two orders above the button face: with order 62 the text draws at 64.
  ui.text(name + "Label", b, caption, 0.28f, {0, -0.01f}, kWhite, order + 2);
  return b;
}
}  // namespace

void buildSoundToggles(UiBuilder& ui, eng::GameObject& parent, SoundSettings& settings, eng::Vec2 at, eng::Vec2 step,
                       int order) {
  const eng::Ref<SoundSettings> ref = settings.refAs<SoundSettings>();
  eng::GameObject& sound = ui.button("SoundToggle", parent, "ui_sound_on", {0.8f, 0.8f}, at, order);
  settings.soundIcon = sound.getRef<eng::UiImage>();
  ui.bind(sound, [ref] {
    if (ref) ref->SoundToggle();
  });
  // The step is added to the first toggle's position; the pause panel's {-1.05, -1.2} plus {1.0,
  // 0} puts this one at {-0.05, -1.2}.
  eng::GameObject& music = ui.button("MusicToggle", parent, "ui_music_on", {0.8f, 0.8f}, {at.x + step.x, at.y + step.y}, order);
  settings.musicIcon = music.getRef<eng::UiImage>();
  ui.bind(music, [ref] {
    if (ref) ref->MusicToggle();
  });
}

void buildPauseUi(UiBuilder& ui, eng::GameObject& canvas, PauseControl& pause, SoundSettings& settings,
                  FirstRunHints& hints) {
  const eng::Ref<PauseControl> ref = pause.refAs<PauseControl>();
  const eng::Ref<FirstRunHints> hintsRef = hints.refAs<FirstRunHints>();
  eng::GameObject& corner = ui.node("PauseCorner", canvas, {1, 0.5f}, {-0.55f, 2.3f});
  eng::GameObject& button = ui.button("Pause", corner, "ui_pause", {0.72f, 0.72f}, {0, 0});
  ui.bind(button, [ref] {
    if (ref) ref->Pause();
    click();
  });

  eng::GameObject& panel = ui.node("PausePanel", canvas, {0.5f, 0.5f}, {0, 0});
  // A button with no action bound, far larger than the view, so it takes the presses that miss the
  // panel. Its order of 60 must stay below the panel art (61) and the buttons (62), or it would
  // cover them.
  eng::GameObject& backdrop = ui.button("PauseBackdrop", panel, "", {60, 60}, {0, 0}, 60);
  backdrop.getComponent<eng::UiImage>()->color = {0, 0.04f, 0.1f, 0.6f};
  ui.image("PauseBg", panel, "ui_popup_panel", {5.4f, 4.4f}, {0, 0}, 61);
  ui.text("PauseTitle", panel, "PAUSED", 0.42f, {0, 1.55f}, kGold, 63);
  eng::GameObject& resume = wide(ui, "Resume", panel, "RESUME", {0, 0.7f}, 62);
  ui.bind(resume, [ref] {
    click();
    if (ref) ref->Resume();
  });
  eng::GameObject& home = wide(ui, "Home", panel, "HOME", {0, -0.2f}, 62);
  ui.bind(home, [ref] {
    click();
    if (ref) ref->Home();
  });
  buildSoundToggles(ui, panel, settings, {-1.05f, -1.2f}, {1.0f, 0}, 62);
  eng::GameObject& again = ui.button("ShowHints", panel, "ui_hints", {0.8f, 0.8f}, {0.95f, -1.2f}, 62);
  // The game resumes, if its control still exists, before the hints are asked for; the two
  // references are tested separately.
  ui.bind(again, [ref, hintsRef] {
    click();
    if (ref) ref->Resume();
    if (hintsRef) hintsRef->ShowHints();
  });
  panel.setActive(false);
  pause.panel = panel.handle();
}

void buildFirstRunHints(UiBuilder& ui, eng::GameObject& canvas, FirstRunHints& hints) {
  // Each hint: an arrow at what it explains and a bubble of text, both pinned
  // to the same screen point so they follow the HUD at every screen shape.
  struct Hint {
    const char* text;
    eng::Vec2 anchor;    // screen point (fractions of the window) of the target
    eng::Vec2 arrowAt;   // the arrow's offset from it
    float arrowTurn;     // degrees; 0 points down
    eng::Vec2 bubbleAt;  // the bubble's offset from it
    float bubbleWidth;
  };
  const Hint all[] = {
      {"Tap to shoot, hold to keep firing", {0.5f, 0.5f}, {0, 0.2f}, 0, {0, 1.5f}, 6.6f},
      {"Bigger cannons cost more gold a shot", {0.5f, 0}, {0, 1.45f}, 0, {0, 2.9f}, 7.0f},
      {"Power-up items: tap one to use it", {0, 0.5f}, {1.35f, 0.4f}, -90, {4.9f, 0.4f}, 6.4f},
      {"A full rocket gauge fires a free rocket", {0.5f, 0}, {3.2f, 1.3f}, 0, {0.4f, 2.7f}, 7.2f},
  };
  // Incremented before use, so the names run from "Hint1" to "Hint4".
  int n = 0;
  for (const Hint& h : all) {
    const std::string name = "Hint" + std::to_string(++n);
    eng::GameObject& root = ui.node(name, canvas, {0.5f, 0.5f}, {0, 0});
    eng::GameObject& at = ui.node(name + "Target", root, h.anchor, {0, 0});
    // Bubble 71, arrow 72 and text 73 keep the words readable on top, and all lie above the pause
    // panel's 60 to 64.
    eng::UiImage& arrow = ui.image(name + "Arrow", at, "ui_hint_arrow", {0.64f, 0.8f}, h.arrowAt, 72);
    // The power-up hint's -90 turns the arrow from down to left, toward the screen edge it is
    // anchored to.
    arrow.transform().setLocalEulerZ(h.arrowTurn);
    ui.image(name + "Bubble", at, "ui_wallet_panel", {h.bubbleWidth, 1.15f}, h.bubbleAt, 71);
    // Both lines follow the bubble's centre: for the first hint, at 1.5, the text lands at 1.56
    // and the tap line at 1.2.
    ui.text(name + "Text", at, h.text, 0.22f, {h.bubbleAt.x, h.bubbleAt.y + 0.06f}, kWhite, 73);
    ui.text(name + "Tap", at, "tap to continue", 0.14f, {h.bubbleAt.x, h.bubbleAt.y - 0.3f}, kGold, 73);
    root.setActive(false);
    hints.hints.push_back(root.handle());
  }
}

}  // namespace reef
