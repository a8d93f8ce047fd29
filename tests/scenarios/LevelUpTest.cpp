// A player levels up from an empty store: taps aimed at the fish on screen
// until the experience bar fills, then the sweep, the bonus stage and the
// return to normal play, checked on the dumped state.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/lib/Program.h"
#include "engine/render/SpriteRenderer.h"
#include "game/fish/Swim.h"
#include "support/PlayScene.h"

using testing_support::PlayWorld;

namespace {
// Taps a little ahead of the first registered fish inside the view.
bool shootAFish(PlayWorld& w) {
  for (const eng::ObjectHandle& h : w.manager->_FishMange) {
    eng::GameObject* g = h.get();
    if (!g) continue;
    const eng::Vec3 p = g->transform().position();
    if (std::abs(p.x) > 5.5f || std::abs(p.y) > 2.6f) continue;
    const auto* s = g->getComponent<reef::Swim>();
    const eng::Vec3 lead = s ? g->transform().right() * (s->Speed * 0.35f) : eng::Vec3{};
    w.tapAt(p + lead);
    return true;
  }
  w.step(2);
  return false;
}
}  // namespace

TEST(LevelUp, KillsFillTheBarTheWaveSweepsTheBonusOpensAndNormalPlayReturns) {
  PlayWorld w(true);
  w.engine.random().setSeed(11);
  ASSERT_TRUE(w.store.entries().empty());
  w.gun->PlusGun();
  w.gun->PlusGun();  // level-3 nets
  eng::GameObject* normal = w.manager->Normal.get();
  eng::GameObject* bonus = w.manager->Bonus.get();

  int frames = 0;
  while (w.store.getInt("level", 1) < 2 && frames < 60 * 400) {
    shootAFish(w);
    for (int i = 0; i < 8 && w.store.getInt("level", 1) < 2; ++i) w.step();
    frames += 10;
  }
  ASSERT_EQ(w.store.getInt("level", 1), 2) << "after " << frames / 60 << " s, gold " << w.gold();
  // Reset at the level-up; at most another kill of the same frame on top.
  EXPECT_LE(w.store.getFloat("EXP", -1), 120.0f);
  EXPECT_FALSE(normal->activeSelf());
  ASSERT_NE(w.engine.find("Wave(Clone)"), nullptr);

  // The sweep crosses, the bonus stage opens with its formations.
  bool bonusSeen = false;
  std::size_t mostBonusFish = 0;
  for (int i = 0; i < 60 * 90 && !(bonusSeen && normal->activeSelf()); i += 10) {
    if (bonus->activeSelf()) {
      bonusSeen = true;
      mostBonusFish = std::max(mostBonusFish, w.manager->_FishMange.size());
      shootAFish(w);
      w.step(8);
    } else {
      w.step(10);
    }
  }
  EXPECT_TRUE(bonusSeen);
  EXPECT_GE(mostBonusFish, 10u) << "the formations filled the sea";
  EXPECT_TRUE(normal->activeSelf()) << "normal play came back";
  EXPECT_FALSE(bonus->activeSelf());

  const auto dump = nlohmann::json::parse(reef::dumpJson(w.engine));
  EXPECT_EQ(dump["prefs"]["level"]["value"], 2);
  EXPECT_LT(dump["prefs"]["EXP"]["value"].get<float>(), 950.0f);
  EXPECT_EQ(w.engine.find("Background")->getComponent<eng::SpriteRenderer>()->sprite.name, "bg_wreck");
}
