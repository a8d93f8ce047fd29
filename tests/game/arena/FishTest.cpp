// Fish health, hits, death and the registry.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/Animator.h"
#include "game/fish/Swim.h"
#include "support/PlayScene.h"

using testing_support::PlayWorld;

namespace {
// Counts bursts that exist now, so it has to be asked soon after a kill, before the effect can
// have ended.
int coinBursts(eng::Engine& e) {
  int n = 0;
  for (eng::GameObject* g : e.allObjects())
    if (g->name() == "coinEff(Clone)") ++n;
  return n;
}
}  // namespace

TEST(Fish, HealthRollsStayInTheHalfOpenRanges) {
  PlayWorld w;
  eng::GameObject& t = reef::makeFishTemplate(w.engine, 3, "Fish3FreeSign");
  // Two outcomes are possible: Hp with a spread of 0 gives exactly 10, and HpMax 20 with a spread
  // of 5 gives 20 - 5 = 15 up to but not including 20 + 5 = 25. The highest roll is therefore 24.
  auto* tc = t.getComponent<reef::FishControl>();
  tc->Hp = 10;
  tc->RndHp = 0;
  tc->HpMax = 20;
  tc->RndHpMax = 5;
  std::set<int> seen;
  // Many rolls are needed because the checks after the loop want both ends of the range, 15 and
  // 24, to have turned up.
  for (int i = 0; i < 400; ++i) {
    eng::GameObject* f = w.engine.instantiate(t.handle(), {0, 20, 0}, 0);
    // Read before any frame has run: the roll happens while the copy is being made.
    const int hp = f->getComponent<reef::FishControl>()->_hp;
    seen.insert(hp);
    ASSERT_TRUE(hp == 10 || (hp >= 15 && hp < 25)) << hp;
    w.engine.destroy(f);
  }
  EXPECT_TRUE(seen.count(10));
  EXPECT_TRUE(seen.count(15));
  EXPECT_TRUE(seen.count(24));
  EXPECT_FALSE(seen.count(25));
}

TEST(Fish, DamageGuardRemembersOnlyTheLatestAttacker) {
  PlayWorld w;
  // Health runs 10, 9, 9 (the repeat), 8, 7 and finally 6.
  reef::FishControl& f = w.placeFish(5, {0, 0, 0}, 10, 1);
  eng::GameObject& a = w.engine.createObject("netA");
  eng::GameObject& b = w.engine.createObject("netB");
  f.hitDame(1, a.handle());
  f.hitDame(1, a.handle());  // same attacker twice in a row: ignored
  EXPECT_EQ(f._hp, 9);
  f.hitDame(1, b.handle());
  f.hitDame(1, a.handle());  // A, B, A: all count
  EXPECT_EQ(f._hp, 7);
  w.engine.destroy(&a);
  w.step();
  // An empty handle after a destroyed attacker must not pass for a repeat of it, so this hit
  // counts: 7 - 1 = 6.
  f.hitDame(1, eng::ObjectHandle());  // the remembered attacker is gone
  EXPECT_EQ(f._hp, 6);
}

TEST(Fish, KillPaysOnceInOrderAndVanishesAfterPointEightSeconds) {
  PlayWorld w;
  reef::FishControl& f = w.placeFish(5, {0, 0, 0}, 3, 15);
  // The fish is destroyed later in the test, so the checks after that go through this handle and
  // not through f.
  eng::ObjectHandle fish = f.handle();
  w.step(2);
  ASSERT_TRUE(reef::listContains(w.manager->_FishMange, fish)) << "registered on first visibility";
  int notified = 0;
  bool swimWasOnAtNotify = false;
  f._callDie.add(fish, [&] {
    ++notified;
    swimWasOnAtNotify = fish->getComponent<reef::Swim>()->enabled();
  });
  eng::GameObject& net = w.engine.createObject("net");
  f.hitDame(3, net.handle());  // 3 health, 3 damage: dead
  // No step has run since the hit: subscribers are called inside hitDame itself.
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(swimWasOnAtNotify) << "subscribers run before the fish stops";
  EXPECT_FALSE(fish->getComponent<reef::Swim>()->enabled());
  EXPECT_FALSE(fish->getComponent<eng::BoxCollider2D>()->enabled());
  EXPECT_EQ(fish->getComponent<eng::Animator>()->currentState(), "Die");
  EXPECT_EQ(coinBursts(w.engine), 1);
  EXPECT_FALSE(reef::listContains(w.manager->_FishMange, fish));
  // Further hits while dying change nothing: no second payout.
  eng::GameObject& other = w.engine.createObject("other");
  // Both attackers are new to the fish, so the guard against repeats cannot be what stops them;
  // the dying state has to.
  f.hitDame(10000, other.handle());
  f.hitDame(1000, w.gun->handle());
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(coinBursts(w.engine), 1);
  // 0.75 s and then 0.85 s lie on either side of the 0.8 s the dying fish remains.
  w.seconds(0.75);
  EXPECT_TRUE(fish);
  w.seconds(0.1);
  EXPECT_FALSE(fish);
  // The hits were made directly, with no shot to pay for, so the sum is 200 + 15 = 215. Experience
  // rises by the same 15.
  EXPECT_EQ(w.gold(), 215) << "paid once, when the score text landed";
  EXPECT_FLOAT_EQ(w.store.getFloat("EXP", 0), 15.0f);
}

TEST(Fish, SurvivesWithHealthLeft) {
  PlayWorld w;
  reef::FishControl& f = w.placeFish(5, {0, 0, 0}, 4, 1);
  eng::GameObject& net = w.engine.createObject("net");
  // One health short of the kill above: 4 - 3 leaves 1, and the fish lives.
  f.hitDame(3, net.handle());
  EXPECT_EQ(f._hp, 1);
  EXPECT_FALSE(f.dying());
}

TEST(Fish, RegistryFollowsVisibilityAndKindByInstanceName) {
  PlayWorld w;
  reef::FishControl& shark = w.placeFish(12, {0, 0, 0}, 5, 1);
  reef::FishControl& squid = w.placeFish(6, {2, 0, 0}, 5, 1);
  reef::FishControl& plain = w.placeFish(3, {-2, 0, 0}, 5, 1);
  reef::FishControl& offscreen = w.placeFish(3, {0, 30, 0}, 5, 1);
  EXPECT_TRUE(w.manager->_FishMange.empty()) << "nothing registers before it is seen";
  w.step(2);
  EXPECT_EQ(w.manager->_FishMange.size(), 3u);
  EXPECT_EQ(w.manager->_CaMapManage, (reef::TransformList{shark.handle()}));
  EXPECT_EQ(w.manager->_MucManager, (reef::TransformList{squid.handle()}));
  EXPECT_FALSE(reef::listContains(w.manager->_FishMange, offscreen.handle()));
  // Leaving the view: unregistered and destroyed at once.
  eng::ObjectHandle hs = squid.handle();
  squid.transform().setPosition({40, 0, 0});
  w.step(2);
  EXPECT_FALSE(hs);
  EXPECT_TRUE(w.manager->_MucManager.empty());
  // Destroyed by anything else: gone from the lists too, from the kind list
  // its name chose when it was seen even if the name changed since.
  eng::ObjectHandle hsh = shark.handle();
  shark.gameObject().setName("Renamed");
  w.engine.destroy(&shark.gameObject());
  w.step();
  EXPECT_FALSE(hsh);
  EXPECT_TRUE(w.manager->_CaMapManage.empty());
  EXPECT_EQ(w.manager->_FishMange, (reef::TransformList{plain.handle()}));
}

TEST(Fish, WaveSweepsWithoutPay) {
  PlayWorld w;
  reef::FishControl& f = w.placeFish(4, {0, 0, 0}, 5, 50);
  eng::ObjectHandle h = f.handle();
  w.step(2);
  int notified = 0;
  f._callDie.add(h, [&] { ++notified; });
  f.CollisionWithWave();
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(w.manager->_FishMange.empty());
  w.step();
  EXPECT_FALSE(h);
  // Longer than the 0.8 s after which a paid death is over, so a late payment would show up here.
  w.seconds(1.0);
  EXPECT_EQ(w.gold(), 200);
  EXPECT_FLOAT_EQ(w.store.getFloat("EXP", 0), 0.0f);
  EXPECT_EQ(coinBursts(w.engine), 0);
}

TEST(Fish, ReEnabledFishRollsAgainAndRegistersAgain) {
  PlayWorld w;
  reef::FishControl& f = w.placeFish(3, {0, 0, 0}, 1, 1);
  w.step(2);
  // A marker value: the fish was placed with 1 health, so finding anything but 99 later shows a
  // new roll.
  f._hp = 99;
  f.gameObject().setActive(false);
  EXPECT_TRUE(reef::listContains(w.manager->_FishMange, f.handle()))
      << "deactivation raises no visibility event";
  // The old entry is taken out by hand, so that finding the fish in the list at the end proves a
  // new registration.
  reef::removeFrom(w.manager->_FishMange, f.handle());
  f.gameObject().setActive(true);
  // Checked before the next step: setActive(true) rolls the health at once, while registering
  // waits until the fish is seen.
  EXPECT_NE(f._hp, 99);
  w.step(2);
  EXPECT_TRUE(reef::listContains(w.manager->_FishMange, f.handle()));
}

TEST(Fish, DeathNoticeRunsItsSubscribersInOrderAndNotThoseAddedMeanwhile) {
  eng::Engine e;
  eng::GameObject& g = e.createObject("fish");
  eng::GameObject& gone = e.createObject("gone");
  reef::FishLife::CallDie notice;
  std::vector<int> ran;
  notice.add(g.handle(), [&] {
    ran.push_back(1);
    // Enough new subscriptions to move the list while this one runs.
    for (int i = 0; i < 64; ++i) notice.add(g.handle(), [&] { ran.push_back(3); });
  });
  notice.add(gone.handle(), [&] { ran.push_back(0); });
  notice.add(g.handle(), [&] { ran.push_back(2); });
  e.destroy(&gone);
  e.step(1.0f / 60);
  notice();
  EXPECT_EQ(ran, (std::vector<int>{1, 2})) << "a gone owner's subscriber is skipped, new ones wait";
  ran.clear();
  notice();
  EXPECT_EQ(ran.size(), 2u + 64u) << "the first call's additions run, this call's wait";
  EXPECT_EQ(ran[0], 1);
  EXPECT_EQ(ran[1], 2);
}
