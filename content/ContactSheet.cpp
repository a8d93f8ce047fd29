// Contact sheets: every sprite of a group on a grid with its name, for
// reviewing the art (rendered headless with --screenshot).
#include "content/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Ui.h"

namespace reef {
namespace {
std::string groupOf(const std::string& file) {
  // "sprites/fish/fish1_swim_0.svg" -> "fish"
  const auto a = file.find('/');
  // The test for npos keeps a + 1 from wrapping round to 0. A path with fewer than two slashes
  // ends up in "misc".
  const auto b = a == std::string::npos ? a : file.find('/', a + 1);
  if (a == std::string::npos || b == std::string::npos) return "misc";
  return file.substr(a + 1, b - a - 1);
}

// Sizes one cell to fit the largest sprite, chooses a grid shaped like the screen, frames it with
// two cameras, then places each sprite with its label.
void buildSheet(eng::Engine& e, const std::vector<std::pair<std::string, eng::SpriteInfo>>& sprites) {
  // Starting at 1 keeps tiny sprites from shrinking the cells until the names no longer fit.
  float cellW = 1, cellH = 1;
  for (const auto& [name, info] : sprites) {
    cellW = std::max(cellW, info.size.x);
    cellH = std::max(cellH, info.size.y);
  }
  cellW += 0.4f;
  cellH += 0.5f;  // room for the name
  const float aspect = static_cast<float>(e.screen().width) / static_cast<float>(e.screen().height);
  // For 10 sprites in cells of 2 x 1.5 on a 16:9 screen, the root is about 3.65, so 4 columns and
  // 3 rows.
  const int n = static_cast<int>(sprites.size());
  // Columns so that the grid's shape matches the screen's.
  int cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(n * aspect * cellH / cellW))));
  const int rows = (n + cols - 1) / cols;
  const float gridW = cols * cellW, gridH = rows * cellH;
  // Half the view height that shows the whole grid: the width is divided by the aspect to compare
  // it with the height. A grid of 8 x 4.5 at 16:9 needs 2.25, plus the 0.2 margin.
  const float half = std::max(gridH / 2, gridW / 2 / aspect) + 0.2f;

  // Both cameras get the same position and size, so labels on the UI layer line up with the
  // sprites in the world.
  for (const char* camName : {"Main Camera", "UICamera"}) {
    eng::GameObject& c = e.createObject(camName);
    c.transform().setPosition({0, 0, -10});
    auto& cam = c.addComponent<eng::Camera>();
    cam.followScreen = false;
    cam.orthographicSize = half;
    cam.background = {0.06f, 0.25f, 0.42f, 1};
    if (std::string(camName) == "Main Camera") c.setTag("MainCamera");
    else {
      cam.isUi = true;
      c.addComponent<eng::UiEventCamera>();
    }
  }
  for (int i = 0; i < n; ++i) {
    const auto& [name, info] = sprites[static_cast<std::size_t>(i)];
    const float x = -gridW / 2 + cellW * (static_cast<float>(i % cols) + 0.5f);
    // Row 0 is at the top, so y falls as i grows.
    const float y = gridH / 2 - cellH * (static_cast<float>(i / cols) + 0.5f);
    eng::GameObject& g = e.createObject(name);
    g.transform().setPosition({x, y + 0.2f, 0});
    g.addComponent<eng::SpriteRenderer>().sprite = name;
    eng::GameObject& label = e.createObject(name + " label");
    label.setLayer("UI");
    label.transform().setPosition({x, y - cellH / 2 + 0.22f, 0});
    auto& t = label.addComponent<eng::UiText>();
    t.text = name;
    // Long names shrink to fit: in a cell 2 wide, 20 characters give 0.14, while 12 stay at the
    // 0.16 cap.
    t.fontSize = std::min(0.16f, cellW / static_cast<float>(name.size()) * 1.4f);
  }
}
}  // namespace

void registerContactSheets(eng::Engine& e) {
  // Without a render system there is no catalog, and no scene is registered.
  auto* rs = eng::RenderSystem::of(e);
  if (!rs) return;
  std::map<std::string, std::vector<std::pair<std::string, eng::SpriteInfo>>> groups;
  for (const auto& [name, info] : rs->catalog().entries()) groups[groupOf(info.file)].push_back({name, info});
  for (auto& entry : groups) {
    // The scene callback captures this list by value, because groups is gone by the time the scene
    // is built.
    auto list = entry.second;
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    e.registerScene("Sheet:" + entry.first, [list](eng::Engine& en) { buildSheet(en, list); });
  }
}

}  // namespace reef
