// The status screen's layout. The board is laid out at scale 1 on a 13.4 x 8.1
// grid of UI units and scaled to fit the screen (UiFit), so the same eight
// columns of cards read at 4:3 and at 19.5:9. A shade under the board keeps
// presses off the scene beneath while it is open.
#include "content/StatusScreen.h"

#include <string>

#include "content/UiBuilder.h"
#include "engine/render/Ui.h"
#include "engine/render/UiFit.h"
#include "game/persistence/Statistic.h"
#include "game/progression/CharacterCard.h"
#include "game/progression/CharacterRoster.h"
#include "game/progression/EquippedPortrait.h"

namespace reef {
namespace {
constexpr eng::Vec2 kBoard{13.4f, 8.1f};
constexpr eng::Vec2 kCard{1.5f, 2.05f};
constexpr int kColumns = 8;
constexpr float kPitchX = 1.58f, kPitchY = 2.15f, kTopRow = 1.75f;
constexpr float kHeaderY = 3.31f;
// Draw orders: above every menu of the scene, below the adverts' overlay.
constexpr int kShade = 60, kBoardOrder = 61, kCardOrder = 62, kArt = 64, kMark = 65, kButton = 66, kIcon = 67,
              kLabel = 68;

const eng::Color kWhite{1, 1, 1, 1};
const eng::Color kGold{1.0f, 0.86f, 0.25f, 1};
const eng::Color kPale{0.75f, 0.88f, 1.0f, 1};

// A stat pill: icon on the left, the value in the middle.
eng::UiText& statPill(UiBuilder& ui, eng::GameObject& board, const std::string& name, const std::string& icon,
                      float x, eng::Color colour) {
  eng::GameObject& pill = ui.image(name + "Pill", board, "status_pill", {2.2f, 0.62f}, {x, kHeaderY}, kCardOrder)
                              .gameObject();
  ui.image(name + "Icon", pill, icon, {0.46f, 0.46f}, {-0.78f, 0.02f}, kIcon);
  return ui.text(name, pill, "0", 0.26f, {0.22f, 0}, colour, kLabel);
}

// An upgrade button: "+10" and its price in money.
eng::GameObject& upgradeButton(UiBuilder& ui, eng::GameObject& board, const std::string& name, float x) {
  eng::GameObject& b = ui.button(name, board, "ui_button_wide", {1.5f, 0.52f}, {x, kHeaderY}, kButton);
  ui.text(name + "Label", b, "+10", 0.17f, {-0.4f, 0}, kWhite, kLabel);
  ui.image(name + "MoneyIcon", b, "ui_money", {0.28f, 0.28f}, {0.06f, 0.01f}, kIcon);
  ui.text(name + "Price", b, std::to_string(StatusControl::kUpgradePrice), 0.14f, {0.44f, 0}, kWhite, kLabel);
  return b;
}

// One character's card: portrait, lock mark, the unlock button with the lock
// label (its price until unlocked) and the equip button with the equip label.
void characterCard(UiBuilder& ui, eng::GameObject& board, StatusControl& status, int n) {
  const std::string id = std::to_string(n);
  const int row = n / kColumns, col = n % kColumns;
  const int inRow = row < 2 ? kColumns : kCharacterCount - 2 * kColumns;
  const float x = (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2) * kPitchX;
  const float y = kTopRow - static_cast<float>(row) * kPitchY;
  eng::UiImage& back = ui.image("Card" + id, board, "status_card", kCard, {x, y}, kCardOrder);
  eng::GameObject& card = back.gameObject();
  eng::GameObject& glow = ui.image("Equipped" + id, card, "status_card_glow", {1.62f, 2.17f}, {0, 0}, kCardOrder + 1)
                              .gameObject();
  eng::UiImage& portrait = ui.image("Portrait" + id, card, "hero_" + id, {0.92f, 1.15f}, {0, 0.36f}, kArt);

  eng::GameObject& lock = card.engine().createObject("Locked" + id, &card);
  lock.setLayer("UI");
  ui.image("Lock" + id, lock, "ui_lock", {0.5f, 0.5f}, {0, 0.3f}, kMark);
  auto& view = card.addComponent<CharacterCard>();
  view.number = n;
  view.portrait = portrait.refAs<eng::UiImage>();
  view.lockMark = lock.handle();
  view.equippedMark = glow.handle();

  auto st = status.refAs<StatusControl>();
  if (n == 0) {
    ui.text("Free" + id, card, "FREE", 0.14f, {0, -0.45f}, kPale, kLabel);
  } else {
    eng::GameObject& unlock = ui.button("Unlock" + id, card, "ui_button_wide", {1.34f, 0.36f}, {0, -0.45f}, kButton);
    ui.image("Soul" + id, lock, "ui_soul", {0.22f, 0.22f}, {-0.49f, -0.44f}, kIcon);
    eng::UiText& axe = ui.text("axe" + id, unlock, std::to_string(unlockPrice(n)), 0.13f, {0.06f, 0}, kWhite, kLabel);
    status.axe[static_cast<unsigned>(n)] = axe.refAs<eng::UiText>();
    ui.bind(unlock, [st, n] {
      if (st) st->Unlock(n);
    });
  }
  eng::GameObject& choose = ui.button("Choose" + id, card, "ui_button_blue", {1.34f, 0.34f}, {0, -0.84f}, kButton);
  eng::UiText& equip = ui.text("equip" + id, choose, kEquipText, 0.13f, {0, 0}, kWhite, kLabel);
  view.equipButton = choose.getRef<eng::UiImage>();
  status.equip[static_cast<unsigned>(n)] = equip.refAs<eng::UiText>();
  ui.bind(choose, [st, n] {
    if (st) st->Choose(n);
  });
}
}  // namespace

StatusScreen addStatusScreen(eng::Engine& e, eng::GameObject& canvas) {
  UiBuilder ui(e);
  eng::GameObject& panel = ui.node("StatusPanel", canvas, {0.5f, 0.5f}, {0, 0});
  panel.addComponent<Statistic>();  // the first-run values, before anything reads them

  // The shade catches every press that misses the board.
  eng::GameObject& shade = ui.button("StatusShade", panel, "", {12.8f, 7.2f}, {0, 0}, kShade);
  shade.getComponent<eng::UiImage>()->color = {0.02f, 0.08f, 0.16f, 0.6f};
  shade.addComponent<eng::UiScreenCover>();

  eng::GameObject& board = e.createObject("StatusBoard", &panel);
  board.setLayer("UI");
  auto& fit = board.addComponent<eng::UiFit>();
  fit.size = kBoard;
  fit.margin = 0.12f;
  fit.maxScale = 1.6f;
  // The board's own picture takes the presses between its buttons.
  ui.button("StatusBoardFace", board, "status_board", kBoard, {0, 0}, kBoardOrder);

  auto& status = board.addComponent<StatusControl>();
  status.Health = statPill(ui, board, "Health", "status_heart", -5.2f, kWhite).refAs<eng::UiText>();
  eng::GameObject& hpup = upgradeButton(ui, board, "HPUP", -3.3f);
  status.Power = statPill(ui, board, "Power", "status_power", -1.3f, kWhite).refAs<eng::UiText>();
  eng::GameObject& powerup = upgradeButton(ui, board, "PowerUP", 0.6f);
  status.money = statPill(ui, board, "Money", "ui_money", 2.6f, kGold).refAs<eng::UiText>();
  status.soul = statPill(ui, board, "Soul", "ui_soul", 4.9f, kPale).refAs<eng::UiText>();
  auto st = status.refAs<StatusControl>();
  ui.bind(hpup, [st] {
    if (st) st->HPUP();
  });
  ui.bind(powerup, [st] {
    if (st) st->PowerUP();
  });
  for (int n = 0; n < kCharacterCount; ++n) characterCard(ui, board, status, n);

  eng::GameObject& close = ui.button("CloseStatus", board, "ui_close", {0.62f, 0.62f}, {6.4f, 3.75f}, kButton);
  ui.bind(close, [h = panel.handle()] {
    if (h) h->setActive(false);
  });
  panel.setActive(false);
  return {panel, status, close};
}

eng::GameObject& addStatusOpener(eng::Engine& e, eng::GameObject& parent, StatusScreen& screen, eng::Vec2 at) {
  UiBuilder ui(e);
  eng::GameObject& open = ui.button("OpenStatus", parent, "ui_button_round", {0.9f, 0.9f}, at);
  // The button shows the equipped character.
  eng::UiImage& art = ui.image("OpenStatusArt", open, "hero_0", {0.5f, 0.62f}, {0, 0.03f}, 7);
  auto& portrait = art.gameObject().addComponent<EquippedPortrait>();
  portrait.spritePrefix = "hero_";
  portrait.image = art.refAs<eng::UiImage>();
  ui.bind(open, [h = screen.panel.handle()] {
    if (h) h->setActive(true);
  });
  return open;
}

}  // namespace reef
