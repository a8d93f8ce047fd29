// The level scenes as built: each has its player, door, dead zones and
// display wired, each can be won (a way round the urchins to the door exists,
// short enough for three stars at the submarine's speed), and each way is
// longer than the one of the level before. The win screen shows the stars of
// the last win.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "content/Game.h"
#include "content/LevelLayouts.h"
#include "engine/physics/Physics.h"
#include "engine/render/Ui.h"
#include "game/progression/ButtonTimer.h"
#include "game/progression/Collide.h"
#include "game/progression/DoorWin.h"
#include "game/progression/Drift.h"
#include "game/progression/FinishLevel.h"
#include "game/progression/FireBullet.h"
#include "game/progression/LevelStars.h"
#include "game/progression/PlayerMove.h"
#include "game/progression/TextTimer.h"
#include "support/Arena.h"

namespace {

// Loads the built scenes into a test world and checks their wiring, their dangers and whether they
// can be finished. The geometry works on flat boxes taken from the colliders: shortestWay searches
// a grid for a route of the player's box to the door, and the tests compare its length with the
// par time and with the level before. The LevelScene tests start from a scene that is loaded and
// stepped once. The win screen tests instead fill the shared last result before they load their
// scene.
struct Box {
  float minX, minY, maxX, maxY;
};

// The object must have a BoxCollider3D, as the result is used unchecked. Depth is dropped, so
// boxes at different z can still overlap here.
Box boxOf(const eng::GameObject& g) {
  eng::Vec3 lo, hi;
  g.getComponent<eng::BoxCollider3D>()->bounds(lo, hi);
  return {lo.x, lo.y, hi.x, hi.y};
}

bool overlaps(const Box& a, const Box& b) {
  // Edges that just touch count as an overlap: boxes spanning 0..1 and 1..2 on x meet at 1. The
  // search therefore treats grazing a wall as a hit and grazing the door as an arrival.
  return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

// Length of the shortest way (8 neighbours on a 0.1 grid) that takes the
// player's box from where it starts to a contact with the door without
// touching a fixed dead zone; negative when there is none.
float shortestWay(eng::Engine& e) {
  eng::GameObject* player = e.find("Player");
  const Box door = boxOf(*e.find("Door"));
  const Box self = boxOf(*player);
  const float hw = (self.maxX - self.minX) / 2, hh = (self.maxY - self.minY) / 2;
  std::vector<Box> walls;
  // Drifting dead zones are left out because their place changes with time, and the search knows
  // only a still picture of the level.
  for (eng::GameObject* g : e.findWithTag("DeadZone"))
    if (!g->getComponent<reef::Drift>() && g->getComponent<eng::BoxCollider3D>()) walls.push_back(boxOf(*g));
  const eng::Rect area = player->getComponent<reef::PlayerMove>()->area;
  const float step = 0.1f;
  // Both borders are grid nodes, hence the +1: an area 10 wide has 101 columns. Rounding rather
  // than cutting off keeps a quotient such as 99.9999 from losing a column.
  const int nx = static_cast<int>(std::lround((area.maxX - area.minX) / step)) + 1;
  const int ny = static_cast<int>(std::lround((area.maxY - area.minY) / step)) + 1;
  auto at = [&](int i, int j) { return eng::Vec2{area.minX + i * step, area.minY + j * step}; };
  auto boxAt = [&](eng::Vec2 p) { return Box{p.x - hw, p.y - hh, p.x + hw, p.y + hh}; };
  auto free = [&](eng::Vec2 p) {
    for (const Box& w : walls)
      if (overlaps(boxAt(p), w)) return false;
    return true;
  };
  const eng::Vec3 s = player->transform().position();
  // The start moves to the nearest node, at most half a step (0.05) away on each axis if the
  // player stands inside the area.
  const int si = static_cast<int>(std::lround((s.x - area.minX) / step));
  const int sj = static_cast<int>(std::lround((s.y - area.minY) / step));
  // -2 tells a blocked start from -1, no route found. Callers treat both as failure because they
  // ask for a length above 0.
  if (!free(at(si, sj))) return -2;
  // Dijkstra on the grid (costs 1 and sqrt 2).
  std::vector<float> dist(static_cast<std::size_t>(nx * ny), 1e9f);
  // Nodes leave in the order they were queued, not nearest first, so a node can be queued again
  // when a shorter way to it turns up. Distances are final only once the queue is empty, which is
  // why the search does not stop at the first contact with the door.
  std::deque<int> queue;
  // Numbers the nodes row by row, and the loop undoes it with % and /. With nx = 101, node (3, 2)
  // is 205; 205 % 101 gives 3 and 205 / 101 gives 2.
  auto id = [&](int i, int j) { return static_cast<std::size_t>(j * nx + i); };
  dist[id(si, sj)] = 0;
  queue.push_back(static_cast<int>(id(si, sj)));
  float best = -1;
  while (!queue.empty()) {
    const int c = queue.front();
    queue.pop_front();
    const int i = c % nx, j = c / nx;
    const float d = dist[static_cast<std::size_t>(c)];
    if (overlaps(boxAt(at(i, j)), door)) {
      if (best < 0 || d < best) best = d;
      // No need to go on from a node that touches the door: whatever lies beyond it is a longer
      // way.
      continue;
    }
    for (int di = -1; di <= 1; ++di)
      for (int dj = -1; dj <= 1; ++dj) {
        const int a = i + di, b = j + dj;
        if ((di == 0 && dj == 0) || a < 0 || b < 0 || a >= nx || b >= ny) continue;
        const float nd = d + step * ((di != 0 && dj != 0) ? 1.41421356f : 1.0f);
        // The small margin keeps ways of equal length, which differ by rounding alone, from being
        // queued again. The wall test comes last because it loops over all the walls.
        if (nd + 1e-6f >= dist[id(a, b)] || !free(at(a, b))) continue;
        dist[id(a, b)] = nd;
        queue.push_back(static_cast<int>(id(a, b)));
      }
  }
  return best;
}

struct LevelCase {
  const char* scene;
  int number;
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.scene; }

class LevelScene : public ::testing::TestWithParam<LevelCase> {
protected:
  void SetUp() override {
    reef::registerGame(w.engine);
    ASSERT_TRUE(w.engine.loadSceneNow(GetParam().scene));
    w.step();
  }
  testing_support::ArenaWorld w;
};

TEST_P(LevelScene, HasItsPiecesWired) {
  eng::Engine& e = w.engine;
  eng::GameObject* player = e.find("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->tag(), "Player");
  ASSERT_NE(player->getComponent<eng::BoxCollider3D>(), nullptr);
  ASSERT_NE(player->getComponent<reef::PlayerMove>(), nullptr);
  auto* collide = player->getComponent<reef::Collide>();
  ASSERT_NE(collide, nullptr);
  // Stops here if the panel is not set, since the next line reaches through it.
  ASSERT_TRUE(collide->GameoverPanel);
  EXPECT_FALSE(collide->GameoverPanel->activeSelf());
  EXPECT_TRUE(collide->gameover);
  // The panel that the collision shows must be the very one that halts the player's movement.
  EXPECT_EQ(player->getComponent<reef::PlayerMove>()->stopWhenShown, collide->GameoverPanel);

  eng::GameObject* door = e.find("Door");
  ASSERT_NE(door, nullptr);
  ASSERT_NE(door->getComponent<eng::BoxCollider3D>(), nullptr);
  auto* win = door->getComponent<reef::DoorWin>();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(win->finish) << "the door records the result";
  EXPECT_EQ(win->finish->levelNumber, GetParam().number);
  // levelNumber is the number in the scene's name, while levelIndex is the place in the build
  // list; the two need not be equal.
  EXPECT_EQ(win->finish->levelIndex, e.sceneBuildIndex());
  EXPECT_GT(win->finish->parTime, 0);
  const std::string next = "LV" + std::to_string(GetParam().number + 1);
  // The next level is looked up by name, so the last level has to hold -1, and adding a scene
  // "LV5" would make this ask for a link from LV4.
  if (e.hasScene(next)) EXPECT_EQ(e.sceneNames().at(static_cast<std::size_t>(win->finish->nextLevelIndex)), next);
  else EXPECT_EQ(win->finish->nextLevelIndex, -1);

  EXPECT_FALSE(e.findWithTag("DeadZone").empty());
  // The check above goes by tag, this one by name; the game over test below finds its urchin by
  // this name.
  EXPECT_NE(e.find("DeadZone"), nullptr);
  eng::GameObject* mission = e.find("Missiontext");
  ASSERT_NE(mission, nullptr);
  EXPECT_TRUE(mission->getComponent<eng::UiText>()->enabled());
  EXPECT_EQ(e.findFirst<reef::TextTimer>()->Missiontext.get(), mission->getComponent<eng::UiText>());
  auto* late = e.findFirst<reef::ButtonTimer>();
  ASSERT_NE(late, nullptr);
  ASSERT_TRUE(late->button);
  EXPECT_FALSE(late->button->activeSelf());
  EXPECT_NE(late->button->getComponent<eng::UiButton>(), nullptr);
  EXPECT_EQ(late->button->name(), "Retry");
}

TEST_P(LevelScene, LaunchersFireTorpedoesThatAreDeadZones) {
  eng::Engine& e = w.engine;
  auto* fire = e.findFirst<reef::FireBullet>();
  ASSERT_NE(fire, nullptr);
  EXPECT_GT(fire->shotsPerSeconds, 0);
  // Fired by hand, so the test does not wait for the launcher's own rhythm.
  fire->Fire();
  eng::GameObject* t = e.find("Torpedo(Clone)");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->tag(), "DeadZone");
  EXPECT_NE(t->getComponent<eng::BoxCollider3D>(), nullptr);
  const float x0 = t->transform().position().x;
  w.seconds(0.5);
  // The absolute value lets a launcher shoot to either side.
  EXPECT_GT(std::fabs(t->transform().position().x - x0), 0.5f) << "it runs";
}

TEST_P(LevelScene, CanBeWonWithThreeStarsAtTheSubmarinesSpeed) {
  const float way = shortestWay(w.engine);
  ASSERT_GT(way, 0) << "no way round the urchins to the door";
  const float par = w.engine.find("Door")->getComponent<reef::DoorWin>()->finish->parTime;
  // Length over speed gives the travel time, which must stay below 80% of par: a par of 20 s asks
  // for a way of less than 16 s.
  EXPECT_LT(way / reef::kPlayerSpeed, par * 0.8f) << "way " << way;
}

TEST_P(LevelScene, TheGameOverPanelShowsWhenThePlayerMeetsADeadZone) {
  eng::Engine& e = w.engine;
  eng::GameObject* player = e.find("Player");
  eng::GameObject* urchin = e.find("DeadZone");
  player->transform().setPosition(urchin->transform().position());
  w.step(2);
  eng::GameObject* panel = e.find("GameoverPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(e.find("gameover")->getComponent<eng::UiText>()->text, "Try Again");
  EXPECT_NE(e.find("ToMap"), nullptr);
  w.seconds(5.2);
  EXPECT_EQ(e.sceneName(), "GameOver");
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScene,
                         ::testing::Values(LevelCase{"LV1", 1}, LevelCase{"LV2", 2}, LevelCase{"LV3", 3},
                                           LevelCase{"LV4", 4}),
                         [](const auto& info) { return std::string(info.param.scene); });

// The equipped character rides in the submarine: a picture only (the
// submarine alone is the player's body and carries the tag), moving with it.
TEST(LevelScenes, TheEquippedCharacterRidesTheSubmarine) {
  for (int equipped : {0, 5, 21}) {
    SCOPED_TRACE(equipped);
    testing_support::ArenaWorld w;
    // Stored before the scene is loaded, so that the choice is there when the rider is made.
    w.store.setInt("Character", equipped);
    reef::registerGame(w.engine);
    ASSERT_TRUE(w.engine.loadSceneNow("LV2"));
    w.step();
    eng::GameObject* rider = w.engine.find("Character" + std::to_string(equipped) + "Rider(Clone)");
    ASSERT_NE(rider, nullptr);
    eng::GameObject* player = w.engine.find("Player");
    ASSERT_EQ(rider->parent(), w.engine.find("PilotSeat"));
    ASSERT_EQ(rider->parent()->parent(), player);
    EXPECT_NE(rider->tag(), "Player");
    EXPECT_EQ(rider->getComponent<eng::BoxCollider3D>(), nullptr);
    const eng::Vec3 offset = rider->transform().position() - player->transform().position();
    // No step follows the move, so the rider has to keep its offset through its parents alone and
    // not through a script that catches up a frame later.
    player->transform().setPosition(player->transform().position() + eng::Vec3{1, 0.5f, 0});
    const eng::Vec3 after = rider->transform().position() - player->transform().position();
    EXPECT_NEAR(after.x, offset.x, 1e-4);
    EXPECT_NEAR(after.y, offset.y, 1e-4);
  }
}

TEST(LevelScenes, EachWayIsLongerThanTheLevelBefore) {
  // Starting at 0 also makes a negative result from shortestWay fail, even for the first level.
  float before = 0;
  for (const char* scene : {"LV1", "LV2", "LV3", "LV4"}) {
    testing_support::ArenaWorld w;
    reef::registerGame(w.engine);
    ASSERT_TRUE(w.engine.loadSceneNow(scene));
    w.step();
    const float way = shortestWay(w.engine);
    EXPECT_GT(way, before) << scene;
    before = way;
  }
}

struct StarsShown {
  const char* name;
  int stars;
  const char* sprites[3];
};
void PrintTo(const StarsShown& c, std::ostream* os) { *os << c.name; }

class WinScreen : public ::testing::TestWithParam<StarsShown> {};

TEST_P(WinScreen, ShowsTheStarsOfTheLastWin) {
  // The result lives outside the engine, so it can be set before the world exists, and it is put
  // back at the end so that later tests do not see it.
  reef::lastLevelResult() = {2, GetParam().stars, 7.4f};
  testing_support::ArenaWorld w;
  reef::registerGame(w.engine);
  ASSERT_TRUE(w.engine.loadSceneNow("Win"));
  w.step();
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(w.engine.find("Star" + std::to_string(i + 1))->getComponent<eng::UiImage>()->sprite.name,
              GetParam().sprites[i])
        << i;
  // The time of 7.4 is shown in whole seconds, as 7.
  EXPECT_EQ(w.engine.find("WinTime")->getComponent<eng::UiText>()->text, "Level 2  -  7 s");
  EXPECT_NE(w.engine.find("Tolevelselect"), nullptr);
  reef::lastLevelResult() = {};
}

INSTANTIATE_TEST_SUITE_P(
    Stars, WinScreen,
    ::testing::Values(StarsShown{"one", 1, {"ui_star", "ui_star_empty", "ui_star_empty"}},
                      StarsShown{"two", 2, {"ui_star", "ui_star", "ui_star_empty"}},
                      StarsShown{"three", 3, {"ui_star", "ui_star", "ui_star"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
