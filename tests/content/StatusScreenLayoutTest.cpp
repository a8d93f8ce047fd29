// The status screen as built: its named buttons, a tap on each reaching that
// button alone at every screen shape, the board staying on the screen, its
// operations wired to the right numbers, and the placed level character.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/MenuScreen.h"
#include "content/PlayerCharacters.h"
#include "content/StatusScreen.h"
#include "content/UiBuilder.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Ui.h"
#include "support/Arena.h"

namespace {

// Builds the status panel in a test world and checks it from two sides. The tap test swaps each
// button's handler for one that records its name, then sends pointer input at the button's place
// on screen, so layout and hit testing are judged without running any operation. The wiring test
// keeps the real handlers, clicks them directly and reads the outcome from the store and the text
// labels. The last test works without the panel: it stores a character number and inspects the
// placed copy. World steps between action and check let the engine act on what was queued or
// changed.
std::vector<std::string> statusButtonNames() {
  std::vector<std::string> n = {"HPUP", "PowerUP", "CloseStatus"};
  for (int i = 1; i <= 21; ++i) n.push_back("Unlock" + std::to_string(i));
  for (int i = 0; i <= 21; ++i) n.push_back("Choose" + std::to_string(i));
  return n;
}

// The label also becomes the end of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct Shape {
  const char* label;
  int w, h;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in Shape's namespace;
// without it a failing parameter is printed as raw bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.label; }

class StatusLayout : public ::testing::TestWithParam<Shape> {};

TEST_P(StatusLayout, ATapOnEachButtonReachesThatButtonAlone) {
  testing_support::ArenaWorld w(GetParam().w, GetParam().h);
  reef::addMenuCameras(w.engine);
  reef::UiBuilder ui(w.engine);
  eng::GameObject& canvas = ui.root("Canvas");
  reef::StatusScreen screen = reef::addStatusScreen(w.engine, canvas);
  eng::GameObject& opener = reef::addStatusOpener(w.engine, ui.node("Side", canvas, {0, 0.5f}, {0.7f, 0}), screen, {0, 0});
  w.step();
  EXPECT_FALSE(screen.panel.activeSelf()) << "built hidden";
  opener.getComponent<eng::UiButton>()->click();
  // Capture starts after the click, so the errors judged here come from the step and render that
  // first show the open panel. The streamed front() runs only when the check fails, hence never on
  // an empty list.
  eng::LogCapture cap;
  w.step();
  w.engine.render();
  EXPECT_TRUE(cap.errors().empty()) << cap.errors().front();

  // Every button records its own name instead of its operation.
  std::vector<std::string> log;
  std::map<std::string, eng::GameObject*> buttons;
  for (const std::string& name : statusButtonNames()) {
    eng::GameObject* g = w.engine.find(name);
    ASSERT_NE(g, nullptr) << name;
    ASSERT_TRUE(g->activeInHierarchy()) << name;
    // The name is captured by value because the list being looped over is gone before the taps;
    // the log is captured by reference and outlives them.
    g->getComponent<eng::UiButton>()->onClick = [&log, name] { log.push_back(name); };
    buttons[name] = g;
  }
  EXPECT_EQ(w.engine.find("Unlock0"), nullptr) << "character 0 is never bought";

  const float W = static_cast<float>(GetParam().w), H = static_cast<float>(GetParam().h);
  for (const auto& [name, g] : buttons) {
    SCOPED_TRACE(name);
    const eng::Vec3 c = eng::Camera::ui(w.engine)->worldToScreenPoint(g->transform().position());
    const eng::UiButton& b = *g->getComponent<eng::UiButton>();
    // Half extents in pixels: a button of size 1 at scale 1 reaches 50 to each side of its centre
    // and is 100 wide.
    const float hw = b.size.x * g->transform().lossyScale().x * 50, hh = b.size.y * g->transform().lossyScale().y * 50;
    // Wholly on the screen, and big enough for a finger (about 30 px across).
    EXPECT_GE(c.x - hw, 0.0f);
    EXPECT_LE(c.x + hw, W);
    EXPECT_GE(c.y - hh, 0.0f);
    EXPECT_LE(c.y + hh, H);
    EXPECT_GE(2 * hh, 24.0f);
    // Clearing before each tap makes the comparison below exact: a miss leaves the log empty,
    // while a double call or a neighbour's answer adds an entry, and each of these fails.
    log.clear();
    w.engine.input().queueDown({c.x, c.y});
    w.step();
    w.engine.input().queueUp({c.x, c.y});
    w.step();
    EXPECT_EQ(log, std::vector<std::string>{name});
  }
  // A tap beside the board lands on the shade, not on the scene beneath.
  bool openerTapped = false;
  opener.getComponent<eng::UiButton>()->onClick = [&openerTapped] { openerTapped = true; };
  const eng::Vec3 o = eng::Camera::ui(w.engine)->worldToScreenPoint(opener.transform().position());
  w.engine.input().queueDown({o.x, o.y});
  w.step();
  EXPECT_FALSE(openerTapped);
}

// The last two shapes share one ratio (about 2.17) at different sizes, so the minimum height in
// pixels is also tried on the smaller screen.
INSTANTIATE_TEST_SUITE_P(Shapes, StatusLayout,
                         ::testing::Values(Shape{"FourByThree", 1024, 768}, Shape{"SixteenByNine", 1280, 720},
                                           Shape{"NineteenPointFiveByNine", 2340, 1080},
                                           Shape{"SmallPhone", 1560, 720}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(StatusScreenWiring, ButtonsCallTheirOperationWithTheirNumber) {
  testing_support::ArenaWorld w;
  reef::addMenuCameras(w.engine);
  reef::UiBuilder ui(w.engine);
  eng::GameObject& canvas = ui.root("Canvas");
  // Both amounts are stored before the panel is built, and its first-run writes must leave them
  // alone: the later 3100 is 10000 minus 6900.
  w.store.setInt("SOUL", 10000);
  w.store.setInt("MONEY", 1000);
  reef::StatusScreen screen = reef::addStatusScreen(w.engine, canvas);
  EXPECT_EQ(w.store.getInt("LEVEL", 0), 1) << "the panel writes the first-run values when built";
  screen.panel.setActive(true);
  w.step();
  // Calls the click handler directly, so position and overlap play no part here. The step
  // afterwards comes before the labels are read.
  auto press = [&w](const std::string& name) {
    w.engine.find(name)->getComponent<eng::UiButton>()->click();
    w.step();
  };
  press("Unlock2");  // 6900 soul: characters 1 and 2
  EXPECT_EQ(w.store.getInt("CharacterUnlock", 0), 2);
  EXPECT_EQ(w.store.getInt("SOUL", 0), 3100);
  press("Unlock1");  // already unlocked: free, nothing changes
  EXPECT_EQ(w.store.getInt("SOUL", 0), 3100);
  EXPECT_EQ(w.store.getInt("CharacterUnlock", 0), 2);
  press("Choose2");
  EXPECT_EQ(w.store.getInt("Character", 0), 2);
  press("Choose3");  // locked
  EXPECT_EQ(w.store.getInt("Character", 0), 2);
  // Order matters: this press uses up the money, so that the HPUP press after it can show a
  // refusal.
  press("PowerUP");
  EXPECT_EQ(w.store.getInt("STAMINA", 0), 110);
  press("HPUP");  // no money left
  EXPECT_EQ(w.store.getInt("HP", 0), 100);
  // A price label changes to a word once its character is unlocked; character 3 is still locked
  // and keeps its price.
  EXPECT_EQ(w.engine.find("axe1")->getComponent<eng::UiText>()->text, "UNLOCKED");
  EXPECT_EQ(w.engine.find("axe3")->getComponent<eng::UiText>()->text, "15900");
  EXPECT_EQ(w.engine.find("equip2")->getComponent<eng::UiText>()->text, "EQUIPPED");
  EXPECT_EQ(w.engine.find("Soul")->getComponent<eng::UiText>()->text, "3100");
  EXPECT_EQ(w.engine.find("Power")->getComponent<eng::UiText>()->text, "110");
  press("CloseStatus");
  EXPECT_FALSE(screen.panel.activeSelf());
}

TEST(LevelCharacter, TheEquippedTemplateStandsAtTheSpawnPointAsThePlayer) {
  testing_support::ArenaWorld w;
  w.addMainCamera();
  // Stored before the placing call, as the number decides which template is copied: 7 gives
  // Character7 and the sprite hero_7.
  w.store.setInt("Character", 7);
  eng::GameObject& spawn = w.engine.createObject("SpawnPoint");
  spawn.transform().setPosition({-4, -2, 0});
  reef::CharacterSelect& select = reef::placeEquippedCharacter(w.engine, spawn);
  eng::LogCapture cap;
  w.step();
  w.engine.render();
  EXPECT_TRUE(cap.errors().empty()) << cap.errors().front();
  ASSERT_TRUE(select.player);
  eng::GameObject& p = *select.player;
  // The suffix tells the copy from its template, and it keeps the player from matching the exact
  // name tested in the loop at the end.
  EXPECT_EQ(p.name(), "Character7(Clone)");
  EXPECT_EQ(p.tag(), "Player");
  EXPECT_EQ(p.getComponent<eng::SpriteRenderer>()->sprite.name, "hero_7");
  ASSERT_NE(p.getComponent<eng::BoxCollider3D>(), nullptr);
  EXPECT_FLOAT_EQ(p.transform().position().x, -4.0f);
  EXPECT_FLOAT_EQ(p.transform().position().y, -2.0f);
  // The templates themselves are never among the scene's objects.
  for (eng::GameObject* o : w.engine.activeObjects()) EXPECT_NE(o->name(), "Character7");
}

}  // namespace
