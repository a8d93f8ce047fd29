// Draining a fish list with 10000 damage per entry (what the kill items do),
// and the score texts' UI camera across camera changes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Ui.h"
#include "game/arena/ListDrain.h"
#include "game/arena/effScoreTextControl.h"
#include "support/PlayScene.h"

using testing_support::PlayWorld;

namespace {
// The count is a snapshot of the objects that exist now. A burst that has finished its flight and
// vanished is no longer counted, so a test that expects bursts has to ask before it lets the world
// run on.
int coinBursts(eng::Engine& e) {
  int n = 0;
  for (eng::GameObject* g : e.allObjects())
    if (g->name() == "coinEff(Clone)") ++n;
  return n;
}
}  // namespace

// One drain of the full registry, checked twice: at once, while the dying fish still exist, and
// again after they have been destroyed. The order matters, because hit points are read through raw
// pointers that are good only until the dead are removed.
TEST(KillAll, EightRegisteredFishAllTakeTheDamageAndTheRegistryEmpties) {
  PlayWorld w;
  eng::GameObject& attacker = w.engine.createTemplate("efBoom");
  // Kinds 12 and 11 are sharks, 6 and 7 squid; the last two outlive 10000.
  const int kinds[8] = {12, 6, 3, 11, 7, 1, 4, 9};
  // The values lie on both sides of the 10000 damage. 9999 ends at -1 and 10000 at exactly 0, and
  // both must die, while 10001 ends at 1 and lives. Hit points are not clamped at zero, so the
  // first fish must read 5 - 10000 = -9995.
  const int hp[8] = {5, 40, 10000, 1, 9999, 7, 10001, 25000};
  std::vector<reef::FishControl*> fish;
  // The fish stand 1.4 apart, from x = -5 to -5 + 1.4 * 7 = 4.8, and each is worth 10 gold.
  for (int i = 0; i < 8; ++i)
    fish.push_back(&w.placeFish(kinds[i], {-5.0f + 1.4f * static_cast<float>(i), 0, 0}, hp[i], 10));
  w.step(2);
  ASSERT_EQ(w.manager->_FishMange.size(), 8u);
  ASSERT_EQ(w.manager->_CaMapManage.size(), 2u);
  ASSERT_EQ(w.manager->_MucManager.size(), 2u);

  // The result counts the entries that were hit, not the kills: 8 here, although only 6 fish die.
  EXPECT_EQ(reef::drainList(w.manager->_FishMange, attacker.handle()), 8);
  EXPECT_TRUE(w.manager->_FishMange.empty());
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(fish[static_cast<std::size_t>(i)]->_hp, hp[i] - 10000) << i;
    EXPECT_EQ(fish[static_cast<std::size_t>(i)]->dying(), hp[i] <= 10000) << i;
  }
  EXPECT_EQ(coinBursts(w.engine), 6);
  // The kind lists keep their dying fish until those are destroyed.
  EXPECT_EQ(w.manager->_CaMapManage.size(), 2u);
  // Long enough for the dying fish to be destroyed, which is what takes them out of the kind
  // lists. Both lists can empty because no shark or squid here has more than 9999 hit points; the
  // two survivors are of kinds 4 and 9.
  w.seconds(0.9);
  EXPECT_TRUE(w.manager->_CaMapManage.empty());
  EXPECT_TRUE(w.manager->_MucManager.empty());
  EXPECT_EQ(w.gold(), 200 + 6 * 10) << "each of the six dead paid once";
}

// The checks run inside the death callbacks, so they see the lists in the middle of the drain.
// Looking only after drainList returns could not show whether an entry was removed before or after
// its hit.
TEST(KillAll, EachEntryLeavesTheListBeforeItIsHitInListOrder) {
  PlayWorld w;
  eng::GameObject& attacker = w.engine.createTemplate("efBoom");
  std::vector<eng::ObjectHandle> sharks;
  std::vector<eng::ObjectHandle> deaths;
  for (int i = 0; i < 5; ++i) {
    // Kinds alternate 12, 11, 12, 11, 12, so both shark kinds share one list. One hit point each
    // makes every hit a kill, and so every entry reports through its callback.
    reef::FishControl& f = w.placeFish(i % 2 ? 11 : 12, {-4.0f + 2.0f * static_cast<float>(i), 1, 0}, 1, 1);
    const eng::ObjectHandle h = f.handle();
    sharks.push_back(h);
    // The handle is captured by value because the loop's local is gone when the drain runs. The
    // vectors are captured by reference, so all callbacks share one record of the deaths.
    f._callDie.add(h, [&w, &deaths, &sharks, h] {
      deaths.push_back(h);
      // At the death notice this fish is out of the drained list, the ones
      // after it are still in, and it has not left the registry yet.
      EXPECT_FALSE(reef::listContains(w.manager->_CaMapManage, h));
      // This fish was added to deaths just above, so it is already counted as gone: at the third
      // death 5 - 3 = 2 sharks must remain.
      EXPECT_EQ(w.manager->_CaMapManage.size(), sharks.size() - deaths.size());
      EXPECT_TRUE(reef::listContains(w.manager->_FishMange, h));
    });
  }
  w.placeFish(3, {0, -2, 0}, 1, 1);  // not a shark: untouched
  w.step(2);
  // Compares order as well as content: the list must hold the sharks as they were placed, or the
  // front-to-back check below would mean nothing.
  ASSERT_EQ(w.manager->_CaMapManage, sharks);

  EXPECT_EQ(reef::drainList(w.manager->_CaMapManage, attacker.handle()), 5);
  EXPECT_EQ(deaths, sharks) << "hit front to back";
  EXPECT_TRUE(w.manager->_CaMapManage.empty());
  EXPECT_EQ(w.manager->_FishMange.size(), 1u) << "the dead sharks left the registry by their own death";
}

// A fish that outlives the drain loses its place in the drained list but keeps its place in the
// registry. Its 10500 hit points leave 10500 - 10000 = 500.
TEST(KillAll, ASurvivorIsNoLongerListedButStaysAliveAndRegistered) {
  PlayWorld w;
  eng::GameObject& attacker = w.engine.createTemplate("efBoom");
  reef::FishControl& squid = w.placeFish(6, {0, 0, 0}, 10500, 30);
  const eng::ObjectHandle h = squid.handle();
  w.step(2);
  ASSERT_TRUE(reef::listContains(w.manager->_MucManager, h));

  EXPECT_EQ(reef::drainList(w.manager->_MucManager, attacker.handle()), 1);
  EXPECT_EQ(squid._hp, 500);
  EXPECT_FALSE(squid.dying());
  EXPECT_TRUE(w.manager->_MucManager.empty());
  EXPECT_TRUE(reef::listContains(w.manager->_FishMange, h)) << "only the drained list lost it";
  // Longer than the 0.9 s in which dying fish are gone in the first test, so a delayed death would
  // show in the handle, the bursts or the gold.
  w.seconds(1.0);
  EXPECT_TRUE(h) << "alive";
  EXPECT_EQ(coinBursts(w.engine), 0);
  EXPECT_EQ(w.gold(), 200);
}

// A dying fish remains in its kind list until it is destroyed, so a drain can reach it a second
// time. Such an entry must leave the list without a second notice, burst or payment.
TEST(KillAll, ADyingFishInAKindListIsNotPaidTwice) {
  PlayWorld w;
  eng::GameObject& attacker = w.engine.createTemplate("efBoom");
  reef::FishControl& shark = w.placeFish(12, {0, 0, 0}, 3, 40);
  const eng::ObjectHandle h = shark.handle();
  w.step(2);
  int notices = 0;
  shark._callDie.add(h, [&] { ++notices; });
  eng::GameObject& net = w.engine.createObject("net");
  shark.hitDame(3, net.handle());  // killed by a net: dying, still a listed shark
  ASSERT_TRUE(shark.dying());
  ASSERT_TRUE(reef::listContains(w.manager->_CaMapManage, h));
  // Read after the first kill, so the later comparison isolates what the drain itself adds.
  const int goldAfterKill = w.gold();

  reef::drainList(w.manager->_CaMapManage, attacker.handle());
  EXPECT_TRUE(w.manager->_CaMapManage.empty());
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(coinBursts(w.engine), 1);
  EXPECT_EQ(w.gold(), goldAfterKill);
  w.seconds(1.0);
  EXPECT_FALSE(h) << "vanished after the net's kill, once";
  EXPECT_EQ(w.gold(), 200 + 40);
}

TEST(KillAll, EntriesWhoseFishIsGoneAreDroppedWithoutAHit) {
  PlayWorld w;
  eng::GameObject& attacker = w.engine.createTemplate("efBoom");
  reef::FishControl& a = w.placeFish(3, {-2, 0, 0}, 1, 5);
  reef::FishControl& b = w.placeFish(4, {2, 0, 0}, 1, 5);
  w.step(2);
  // A plain object stands in for a vanished fish. It never registers itself, so its dead handle is
  // pushed into the list by hand, behind the two live fish.
  eng::GameObject& gone = w.engine.createObject("gone");
  const eng::ObjectHandle stale = gone.handle();
  w.engine.destroy(&gone);
  w.step();
  ASSERT_FALSE(stale);
  w.manager->_FishMange.push_back(stale);
  // Three entries go in and 2 come back: the dead handle is removed but not counted as a hit.
  EXPECT_EQ(reef::drainList(w.manager->_FishMange, attacker.handle()), 2);
  EXPECT_TRUE(w.manager->_FishMange.empty());
  EXPECT_TRUE(a.dying());
  EXPECT_TRUE(b.dying());
}

// The score text finds the UI camera once and looks again only when that
// camera's object is gone or inactive; the text is placed through it.
TEST(ScoreText, FollowsTheUiCameraWhenTheOneItUsedIsGone) {
  struct Case {
    const char* what;
    bool destroy;
  } cases[] = {{"deactivated", false}, {"destroyed", true}};
  for (const auto& c : cases) {
    PlayWorld w;
    // There is no break in the search, so the last match in object order wins; texts from earlier
    // calls may still be in flight. With no text or label the result is -1000, far from both
    // expected positions, so the check fails instead of crashing.
    auto labelX = [&w] {
      eng::GameObject* t = nullptr;
      for (eng::GameObject* g : w.engine.allObjects())
        if (g->name() == "TextScore(Clone)") t = g;  // the latest
      auto* eff = t ? t->getComponent<reef::effScoreTextControl>() : nullptr;
      return eff && eff->_lb ? eff->_lb->gameObject().transform().position().x : -1000.0f;
    };
    w.wallet->CallTextEff({1, 0, 0}, 5);
    EXPECT_NEAR(labelX(), 1.0f, 1e-4) << c.what << ": the scene's UI camera sits over the sea's";

    eng::GameObject* first = w.engine.find("UICamera");
    ASSERT_NE(first, nullptr);
    eng::GameObject& other = w.engine.createObject("UICamera2");
    // The offset of 5 makes the camera in use visible in the result: a text for sea position x = 1
    // lands at 1 through the first camera and at 1 + 5 = 6 through this one.
    other.transform().setPosition({5, 0, -10});
    other.addComponent<eng::Camera>().isUi = true;
    other.addComponent<eng::UiEventCamera>();
    w.wallet->CallTextEff({1, 0, 0}, 5);
    EXPECT_NEAR(labelX(), 1.0f, 1e-4) << c.what << ": the first camera still serves";

    if (c.destroy) {
      w.engine.destroy(first);
      // The handle of a destroyed object is checked after a step elsewhere too; deactivation, in
      // the other branch, is expected to count at once.
      w.step();
    } else {
      first->setActive(false);
    }
    w.wallet->CallTextEff({1, 0, 0}, 5);
    EXPECT_NEAR(labelX(), 6.0f, 1e-4) << c.what << ": the next camera takes over";
  }
}
