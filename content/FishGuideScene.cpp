// The fish guide "FishGuide": every fish kind with its picture, name and the
// gold it pays, read from the roster the arena uses, so the guide and play
// can never disagree. Home (the button or the back key) returns to the menu.
#include <algorithm>
#include <string>

#include "content/FishRoster.h"
#include "content/Game.h"
#include "content/MenuScreen.h"
#include "content/UiBuilder.h"
#include "engine/render/RenderSystem.h"
#include "game/scenes/shopScenes.h"

namespace reef {

void buildFishGuideScene(eng::Engine& e) {
  addMenuCameras(e);
  addBackdrop(e, "shop_bg");
  ensureAudioControl(e);

  UiBuilder ui(e);
  eng::GameObject& canvas = ui.root("Canvas");
  auto& way = canvas.addComponent<shopScenes>();  // the home button and the back key
  eng::GameObject& homeCorner = ui.node("HomePanel", canvas, {0, 1}, {0.7f, -0.65f});
  eng::GameObject& home = ui.button("HomeButoon", homeCorner, "ui_home", {0.9f, 0.9f}, {0, 0});
  ui.bind(home, [ref = way.refAs<shopScenes>()] {
    if (ref) ref->HomeButoon();
  });
  eng::GameObject& top = ui.node("GuideTitlePanel", canvas, {0.5f, 1}, {0, -0.65f});
  ui.text("GuideTitle", top, "FISH GUIDE", 0.46f, {0, 0}, {1.0f, 0.86f, 0.25f, 1}, 5);

  // Four columns, three rows: narrow enough for a 4:3 screen.
  const eng::Vec2 cell{2.3f, 1.85f};
  eng::GameObject& grid = ui.node("GuideGrid", canvas, {0.5f, 0.5f}, {0, -0.45f});
  const eng::SpriteCatalog* sprites = nullptr;
  if (auto* r = e.system<eng::RenderSystem>()) sprites = &r->catalog();
  for (int kind = 1; kind <= kFishKinds; ++kind) {
    const FishKind& k = fishKind(kind);
    const int col = (kind - 1) % 4, row = (kind - 1) / 4;
    const eng::Vec2 c{(static_cast<float>(col) - 1.5f) * cell.x, (1.0f - static_cast<float>(row)) * cell.y};
    const std::string n = std::to_string(kind);
    eng::GameObject& entry = e.createObject("Guide" + n, &grid);
    entry.setLayer("UI");
    entry.transform().setLocalPosition({c.x, c.y, 0});
    ui.image("GuideCard" + n, entry, "ui_popup_panel", {2.15f, 1.7f}, {0, 0}, 1);
    // The picture fits a 1.8 x 0.8 box, keeping its shape.
    const std::string sprite = "fish" + n + "_swim_0";
    eng::Vec2 size{1.6f, 0.8f};
    if (const eng::SpriteInfo* info = sprites ? sprites->find(sprite) : nullptr; info && info->size.y > 0) {
      const float s = std::min(1.8f / info->size.x, 0.8f / info->size.y);
      size = {info->size.x * s, info->size.y * s};
    }
    ui.image("GuidePicture" + n, entry, sprite, size, {0, 0.28f}, 3);
    ui.text("GuideName" + n, entry, k.name, 0.2f, {0, -0.36f}, {1, 1, 1, 1}, 5);
    ui.image("GuideCoin" + n, entry, "ui_coin_icon", {0.26f, 0.26f}, {-0.42f, -0.66f}, 4);
    ui.text("GuideGold" + n, entry, std::to_string(k.gold), 0.22f, {0.12f, -0.67f}, {1.0f, 0.86f, 0.25f, 1}, 5);
  }
}

}  // namespace reef
