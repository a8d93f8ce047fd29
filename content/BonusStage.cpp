// The bonus stage: rows of small fish crossing from one side and columns that
// fold into arches, about 45 fish a player clears in 15 to 40 seconds.
#include "content/BonusStage.h"

#include <string>

#include "content/FishRoster.h"
#include "content/UiBuilder.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Ui.h"
#include "game/arena/FishManage.h"
#include "game/arena/ShowFor.h"
#include "game/arena/WaveControl.h"
#include "game/arena/changbgcontroll.h"
#include "game/arena/changbonus.h"
#include "game/fish/Bonus1Control.h"
#include "game/fish/Bonus4Control.h"
#include "game/fish/FishFollowLeaderBonusControl.h"
#include "game/fish/FishSwimBonus4.h"
#include "game/fish/Swim.h"

namespace reef {
namespace {
// The two lists share no kind, so the "Fish<kind>FollowBonus" templates built from them get
// distinct names. Five rows of 6 and three columns of 5 give the 45 fish mentioned at the top.
constexpr int kRowKinds[] = {1, 2, 3, 4, 5};
constexpr int kColumnKinds[] = {6, 8, 9};

// Builds two templates: the follower with its sprite and hit box, and a bare leader that has just
// a swim and the formation script and reaches the follower through its handle. The row number goes
// into the leader's name; kind picks the fish and the spacing.
eng::GameObject& rowLeader(eng::Engine& e, int row, int kind) {
  const std::string n = "Fish" + std::to_string(kind);
  eng::GameObject& follower = makeFishTemplate(e, kind, n + "FollowBonus", FishRole::FollowBonus);
  eng::GameObject& g = e.createTemplate("BonusRow" + std::to_string(row));
  auto& s = g.addComponent<Swim>();
  s.Speed = 1.5f;
  auto& l = g.addComponent<FishFollowLeaderBonusControl>();
  l._FishPre = follower.handle();
  l.countFish = 6;
  // Spacing grows with the body, so neighbours of a larger kind keep clear of each other: a radius
  // of 0.25 gives 0.85, and 0.42 gives about 1.26.
  l.Distan = 2.4f * fishKind(kind).boundRadius + 0.25f;
  return g;
}

eng::GameObject& columnPilot(eng::Engine& e, int column, int kind) {
  const std::string n = "Fish" + std::to_string(kind);
  eng::GameObject& fish = makeFishTemplate(e, kind, n + "FollowBonus", FishRole::FollowBonus);
  eng::GameObject& g = e.createTemplate("BonusColumn" + std::to_string(column));
  // Speed stays at Swim's default here, unlike the row leaders, which set 1.5.
  g.addComponent<Swim>();
  auto& p = g.addComponent<FishSwimBonus4>();
  p._FishPre = fish.handle();
  p.countFish = 5;
  p.Distan = 2.2f * fishKind(kind).boundRadius + 0.2f;
  return g;
}

eng::GameObject& waveTemplate(eng::Engine& e) {
  eng::GameObject& g = e.createTemplate("Wave");
  auto& r = g.addComponent<eng::SpriteRenderer>();
  r.sprite = "wave";
  r.sortingLayer = "top";
  r.sortingOrder = 10;
  auto& box = g.addComponent<eng::BoxCollider2D>();
  // At 12 units the box is taller than the 10.8 of the background wipe below.
  box.setSize({1.6f, 12.0f});
  g.addComponent<WaveControl>().speed = 4.0f;
  return g;
}
}  // namespace

void buildBonusStage(eng::Engine& e, eng::GameObject& bonus, FishManage& manager, eng::GameObject& background) {
  eng::GameObject& rows = e.createObject("BonusRows", &bonus);
  auto& b1 = rows.addComponent<Bonus1Control>();
  int i = 0;
  for (int kind : kRowKinds) {
    b1._prefab.push_back(rowLeader(e, i, kind).handle());
    // _distance runs parallel to _prefab (0, 1.2, 2.4, 3.6, 4.8), so a new row must push to both
    // lists.
    b1._distance.push_back(1.2f * static_cast<float>(i));
    ++i;
  }
  eng::GameObject& cols = e.createObject("BonusColumns", &bonus);
  auto& b4 = cols.addComponent<Bonus4Control>();
  int j = 0;
  for (int kind : kColumnKinds) b4._prefab.push_back(columnPilot(e, j++, kind).handle());

  manager.wave = waveTemplate(e).handle();

  // The level-up effect: a banner and the wipe to the next level's sea.
  UiBuilder ui(e);
  // The result of find is dereferenced at once, so "Canvas" must exist before this function is
  // called.
  eng::GameObject& fx = ui.node("effwave", *e.find("Canvas"), {0.5f, 0.5f}, {0, 0});
  eng::GameObject& banner = ui.node("BonusBanner", fx, {0.5f, 0.72f}, {0, 0});
  ui.image("BannerArt", banner, "effwave", {7.0f, 1.6f}, {0, 0}, 40);
  ui.text("BannerText", banner, "BONUS STAGE!", 0.55f, {0, -0.05f}, {1.0f, 0.92f, 0.35f, 1}, 41);
  banner.setActive(false);
  auto& pick = fx.addComponent<changbonus>();
  pick.chil = {banner.handle()};

  // The wipe has no parent, so switching effwave off does not hide it; it needs its own entry in
  // show.reset.
  eng::GameObject& wipe = e.createObject("BgWipe");
  wipe.transform().setPosition({0, 0, 1});
  auto& img = wipe.addComponent<eng::UiImage>();
  img.size = {19.2f, 10.8f};
  img.filled = true;
  img.color = {1, 1, 1, 0.55f};
  img.sortingOrder = -100;
  auto& bg = wipe.addComponent<changbgcontroll>();
  bg._psr = {"bg_kelp", "bg_deep", "bg_reef", "bg_wreck"};
  bg._bg = background.getRef<eng::SpriteRenderer>();
  wipe.setActive(false);

  auto& show = fx.addComponent<ShowFor>();
  show.seconds = 4.5f;
  show.reset = {wipe.handle()};
  show.reset.push_back(banner.handle());
  // Switched off last, once its children and components are in place; the manager holds the handle
  // it needs to turn the effect on.
  fx.setActive(false);
  manager.effwave = fx.handle();
}

}  // namespace reef
