#include "content/PrizePanel.h"

#include "content/UiBuilder.h"
#include "engine/render/Ui.h"
#include "engine/prefs/PrefStore.h"
#include "game/arena/ShowFor.h"
#include "game/persistence/PrefKeys.h"
#include "game/progression/Prize.h"
#include "game/sound/AudioControl.h"

namespace reef {
namespace {
// Over the character screens and their pop-ups.
constexpr int kOrder = 60;
const eng::Color kGold{1.0f, 0.86f, 0.25f, 1};
const eng::Color kSoul{0.62f, 0.86f, 1.0f, 1};
const eng::Color kUsed{0.55f, 0.6f, 0.65f, 1};

void click() {
  if (AudioControl::Instance) AudioControl::Instance->clickButton();
}

// A wide button named after its operation, and its caption.
struct Captioned {
  eng::GameObject& button;
  eng::UiText& label;
};
Captioned captioned(UiBuilder& ui, const std::string& name, eng::GameObject& parent, const std::string& caption,
                    eng::Vec2 at, int order) {
  eng::GameObject& b = ui.button(name, parent, "ui_button_wide", {1.9f, 0.62f}, at, order);
  eng::UiText& t = ui.text(name + "Label", b, caption, 0.22f, {0, -0.01f}, {1, 1, 1, 1}, order + 2);
  return {b, t};
}
}  // namespace

Prize& openPrizePanel(eng::Engine& e, eng::GameObject& canvas) {
  UiBuilder ui(e);
  eng::GameObject& panel = ui.node("Prize", canvas, {0.5f, 0.5f}, {0, 0});
  // Dims the screen and takes every press that misses the panel's buttons.
  eng::GameObject& cover = ui.button("PrizeCover", panel, "", {60, 60}, {0, 0}, kOrder);
  cover.getComponent<eng::UiImage>()->color = {0, 0.05f, 0.12f, 0.6f};
  ui.image("PrizeBg", panel, "ui_reward_panel", {5.6f, 3.58f}, {0, 0}, kOrder + 1);
  ui.text("PrizeTitle", panel, "PRIZE", 0.3f, {0, 1.5f}, {0.35f, 0.2f, 0.02f, 1}, kOrder + 3).outline = {0, 0, 0, 0};

  // The two prizes side by side, each with its currency's picture.
  ui.image("MoneyIcon", panel, "ui_money", {0.8f, 0.8f}, {-1.55f, 0.45f}, kOrder + 2);
  eng::UiText& money = ui.text("goldnumber", panel, "", 0.36f, {-0.6f, 0.43f}, kGold, kOrder + 3);
  ui.text("MoneyLabel", panel, "MONEY", 0.15f, {-1.1f, -0.15f}, {0.85f, 0.95f, 1, 1}, kOrder + 3);
  ui.image("SoulIcon", panel, "ui_soul", {0.8f, 0.8f}, {0.6f, 0.45f}, kOrder + 2);
  eng::UiText& soul = ui.text("soulnumber", panel, "", 0.36f, {1.45f, 0.43f}, kSoul, kOrder + 3);
  ui.text("SoulLabel", panel, "SOUL", 0.15f, {1.05f, -0.15f}, {0.85f, 0.95f, 1, 1}, kOrder + 3);

  Prize& prize = panel.addComponent<Prize>();
  prize.goldnumber = money.refAs<eng::UiText>();
  prize.soulnumber = soul.refAs<eng::UiText>();
  auto ref = prize.refAs<Prize>();

  Captioned twice = captioned(ui, "Double", panel, "DOUBLE", {-1.05f, -0.95f}, kOrder + 4);
  ui.bind(twice.button, [ref, h = twice.button.handle(), lb = twice.label.refAs<eng::UiText>()] {
    if (!ref) return;
    ref->Double();
    click();
    // Doubling works once: the button shows it is spent.
    if (eng::GameObject* b = h.get()) {
      if (auto* img = b->getComponent<eng::UiImage>()) img->color = kUsed;
      if (auto* btn = b->getComponent<eng::UiButton>()) btn->interactable = false;
    }
    if (eng::UiText* t = lb.get()) t->text = "DOUBLED";
  });
  eng::GameObject& save = captioned(ui, "Save", panel, "COLLECT", {1.05f, -0.95f}, kOrder + 4).button;
  ui.bind(save, [ref, &e, h = panel.handle(), b = save.handle()] {
    if (!ref) return;
    {
      // Paid and taken off the prizes won in one commit.
      eng::PrefBatch batch(e.prefs());
      ref->Save();
      keys::PrizesWon.add(e.prefs(), -1);
    }
    click();
    // The panel goes at the end of the frame; until then it pays no more.
    if (eng::GameObject* g = b.get())
      if (auto* btn = g->getComponent<eng::UiButton>()) btn->interactable = false;
    e.destroy(h);
  });
  return prize;
}

PrizePanel addPrizePanel(eng::Engine& e, eng::GameObject& canvas, eng::GameObject& parent, eng::Vec2 at) {
  UiBuilder ui(e);
  eng::GameObject& open = ui.button("OpenPrize", parent, "ui_button_round", {0.9f, 0.9f}, at);
  ui.image("OpenPrizeArt", open, "ui_money", {0.55f, 0.55f}, {0, 0.02f}, 7);
  // Without a prize won, a notice says how to earn one.
  eng::GameObject& notice = ui.node("NoPrize", canvas, {0.5f, 0.5f}, {0, 0});
  ui.image("NoPrizeBg", notice, "ui_wallet_panel", {6.4f, 1.1f}, {0, 0}, kOrder + 1);
  ui.text("NoPrizeText", notice, "Win a level to earn a prize!", 0.26f, {0, -0.01f}, kGold, kOrder + 2);
  notice.addComponent<ShowFor>().seconds = 1.5f;
  notice.setActive(false);
  ui.bind(open, [&e, c = canvas.handle(), n = notice.handle()] {
    eng::GameObject* root = c.get();
    // One panel at a time: a second press while one is open does nothing.
    if (!root || e.find("Prize")) return;
    click();
    if (keys::PrizesWon.get(e.prefs()) <= 0) {
      if (eng::GameObject* g = n.get()) {
        g->setActive(false);
        g->setActive(true);
      }
      return;
    }
    openPrizePanel(e, *root);
  });
  return PrizePanel{open};
}

}  // namespace reef
