// How fish arrive in the real arena: each spawner waits its own start wait,
// and no fish can be seen in the frame it is made, at any screen shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/fish/FishTypeSpawmControl.h"
#include "support/PlayScene.h"

using testing_support::PlayWorld;

namespace {
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
// What a spawner makes: a lone fish or a formation's pilot, never a member.
bool spawnedByASpawner(const std::string& name) {
  return endsWith(name, "FreeSign(Clone)") || endsWith(name, "SchoolLeader(Clone)") ||
         endsWith(name, "FlockLeader(Clone)");
}
bool overlaps(const eng::Rect& a, const eng::Rect& b) {
  return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}
std::vector<float> startWaits(eng::Engine& e) {
  std::vector<float> waits;
  for (eng::GameObject* g : e.allObjects())
    if (auto* sp = g->getComponent<reef::FishTypeSpawmControl>()) waits.push_back(sp->StartWaitTime);
  std::sort(waits.begin(), waits.end());
  return waits;
}
}  // namespace

TEST(Arrival, EverySpawnerWaitsItsOwnStartWaitOnTheFirstOpeningAndAfterABonusStage) {
  struct Case {
    const char* when;
    bool afterBonus;
  } cases[] = {{"first opening", false}, {"after a bonus stage", true}};
  for (const auto& c : cases) {
    PlayWorld w(true);
    w.engine.random().setSeed(5);
    const std::vector<float> waits = startWaits(w.engine);
    ASSERT_EQ(waits.size(), 11u);
    double opened = w.engine.time().time - 1.0 / 60.0;  // the scene was built one frame ago
    std::set<std::pair<std::uint32_t, std::uint32_t>> known;
    auto isNew = [&](eng::GameObject* g) {
      return known.insert({g->handle().id().index, g->handle().id().generation}).second;
    };
    if (c.afterBonus) {
      // The stage switch turns the normal stage off and, when the bonus stage is over, on again.
      eng::GameObject* normal = w.manager->Normal.get();
      w.seconds(12);
      normal->setActive(false);
      w.seconds(3);
      normal->setActive(true);
      opened = w.engine.time().time;
    }
    for (eng::GameObject* g : w.engine.allObjects()) isNew(g);
    std::vector<double> spawnTimes;
    for (int f = 0; f < 60 * 10; ++f) {
      w.step();
      for (eng::GameObject* g : w.engine.allObjects())
        if (isNew(g) && spawnedByASpawner(g->name()) && !g->parent())
          spawnTimes.push_back(w.engine.time().time - opened);
    }
    // Each spawner's first fish comes at its own wait (later ones follow its pace).
    for (float wait : waits) {
      const bool found = std::any_of(spawnTimes.begin(), spawnTimes.end(),
                                     [&](double t) { return std::abs(t - wait) <= 2.5 / 60.0; });
      EXPECT_TRUE(found) << c.when << ": no spawn " << wait << " s after the opening";
    }
    // Nothing comes before the shortest wait, and no frame makes more than two.
    ASSERT_FALSE(spawnTimes.empty());
    EXPECT_GE(spawnTimes.front(), waits.front() - 1e-6) << c.when;
    for (double t : spawnTimes)
      EXPECT_LE(std::count_if(spawnTimes.begin(), spawnTimes.end(), [&](double u) { return std::abs(u - t) < 1e-6; }), 2)
          << c.when << " at " << t;
  }
}

TEST(Arrival, NoFishCanBeSeenInTheFrameItIsMadeAtAnyScreenShape) {
  struct Case {
    int w, h;
  } cases[] = {{1280, 720}, {1024, 768}, {1920, 1080}, {2340, 1080}, {2048, 1536}};
  for (const auto& c : cases) {
    PlayWorld w(true, c.w, c.h);
    w.engine.random().setSeed(static_cast<std::uint64_t>(c.w) * 7 + 3);
    const eng::Rect view = eng::Camera::main(w.engine)->viewRect();
    std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
    int made = 0, poppedIn = 0;
    std::string firstPop;
    for (int f = 0; f < 60 * 150; ++f) {
      w.step();
      for (eng::GameObject* g : w.engine.findWithTag("fish")) {
        const auto id = std::make_pair(g->handle().id().index, g->handle().id().generation);
        if (!seen.insert(id).second) continue;
        ++made;
        const auto* r = g->getComponent<eng::SpriteRenderer>();
        if (r && overlaps(r->bounds(), view)) {
          if (poppedIn++ == 0) firstPop = g->name();
        }
      }
    }
    EXPECT_GT(made, 150) << c.w << "x" << c.h;
    EXPECT_EQ(poppedIn, 0) << c.w << "x" << c.h << ": of " << made << " fish, first " << firstPop;
  }
}
