// Two simulated minutes of the normal stage with a fixed seed: fish enter
// from every edge, leave the registry when they leave the view, and nothing
// piles up (leaders, followers, effects).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "engine/render/Camera.h"
#include "support/PlayScene.h"

using testing_support::PlayWorld;

TEST(Traffic, TwoMinutesOfNormalPlayStayBusyBoundedAndFromAllEdges) {
  PlayWorld w(true);
  w.engine.random().setSeed(2024);
  const eng::Rect view = eng::Camera::main(w.engine)->viewRect();
  std::set<std::uint32_t> seen;  // object slots already counted, by id
  std::set<std::pair<std::uint32_t, std::uint32_t>> seenIds;
  int edges[4] = {0, 0, 0, 0};   // left, top, bottom, right: where fish entered
  std::vector<std::size_t> onScreen, live;
  for (int second = 0; second < 120; ++second) {
    for (int f = 0; f < 60; ++f) {
      w.step();
      for (const eng::ObjectHandle& h : w.manager->_FishMange) {
        eng::GameObject* g = h.get();
        ASSERT_NE(g, nullptr) << "the registry holds only live fish";
        const auto id = std::make_pair(h.id().index, h.id().generation);
        if (seenIds.insert(id).second) {
          // The nearest edge to where it was first seen is where it came in.
          const eng::Vec3 p = g->transform().position();
          const float d[4] = {p.x - view.minX, view.maxY - p.y, p.y - view.minY, view.maxX - p.x};
          ++edges[std::min_element(d, d + 4) - d];
        }
      }
    }
    // Registered fish are in (or just at the rim of) the view.
    for (const eng::ObjectHandle& h : w.manager->_FishMange) {
      const eng::Vec3 p = h->transform().position();
      EXPECT_TRUE(p.x > view.minX - 2.5f && p.x < view.maxX + 2.5f && p.y > view.minY - 2.5f &&
                  p.y < view.maxY + 2.5f)
          << h->name() << " at " << p.x << "," << p.y;
    }
    onScreen.push_back(w.manager->_FishMange.size());
    live.push_back(w.engine.objectCount());
  }
  for (int e = 0; e < 4; ++e) EXPECT_GT(edges[e], 5) << "edge " << e;
  // After the first half minute the sea is busy but readable.
  std::size_t lo = 1000, hi = 0, sum = 0;
  for (std::size_t i = 30; i < onScreen.size(); ++i) {
    lo = std::min(lo, onScreen[i]);
    hi = std::max(hi, onScreen[i]);
    sum += onScreen[i];
  }
  const double mean = static_cast<double>(sum) / static_cast<double>(onScreen.size() - 30);
  std::printf("on-screen fish over 30-120 s: min %zu, mean %.1f, max %zu; live objects at the end %zu\n", lo,
              mean, hi, live.back());
  EXPECT_GE(lo, 4u);
  EXPECT_GE(mean, 8.0);
  EXPECT_LE(hi, 40u);
  // Bounded: the last half minute holds no more objects than the busiest
  // moment of the minute before it, give or take one group.
  const std::size_t early = *std::max_element(live.begin() + 30, live.begin() + 90);
  const std::size_t late = *std::max_element(live.begin() + 90, live.end());
  EXPECT_LE(late, early + 25) << "objects pile up";
}
