/*
 * Holds the table of fish kinds and turns its rows into templates that the stages spawn from. A
 * single fish gets its sprite, animations, hit box, swim and health from its row, plus a steering
 * component chosen by role. The school and flock builders first make such a fish, then a separate
 * leader template that carries its handle and the range of group sizes. Every lookup goes through
 * the same clamped accessor, so an out-of-range kind yields a valid fish.
 */
#include "content/FishRoster.h"

#include <array>

#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/FishControl.h"
#include "game/fish/FishFlockControl.h"
#include "game/fish/FishFlockLeaderControl.h"
#include "game/fish/FishFollowBonusControl.h"
#include "game/fish/FishFollowControl.h"
#include "game/fish/FishFollowLeaderControl.h"
#include "game/fish/FishSignFreeControl.h"
#include "game/fish/Swim.h"

namespace reef {
namespace {
// Small fish die to one or two level-1 nets; the sharks need many high-level
// shots or the rocket. Gold rises with the effort a kill takes.
constexpr std::array<FishKind, kFishKinds> kKinds = {{
    {1, 1, 0, 2, 0, 2, 1.25f, 0.25f, "Minnow"},
    {2, 2, 0, 3, 1, 3, 1.15f, 0.28f, "Clownfish"},
    {3, 3, 1, 4, 1, 5, 1.05f, 0.32f, "Blue Tang"},
    {4, 5, 1, 7, 2, 8, 1.0f, 0.38f, "Pufferfish"},
    {5, 7, 2, 10, 2, 10, 0.95f, 0.42f, "Angelfish"},
    {6, 10, 2, 14, 3, 15, 0.85f, 0.45f, "Pink Squid"},
    {7, 14, 3, 20, 4, 20, 0.8f, 0.5f, "Red Squid"},
    {8, 20, 4, 28, 5, 30, 0.75f, 0.58f, "Lionfish"},
    {9, 28, 5, 38, 6, 40, 0.7f, 0.65f, "Sea Turtle"},
    {10, 40, 6, 55, 8, 60, 0.62f, 0.75f, "Marlin"},
    {11, 60, 10, 85, 12, 80, 0.58f, 0.95f, "Shark"},
    {12, 90, 15, 125, 20, 120, 0.52f, 1.1f, "Whale Shark"},
}};
}  // namespace

// Kinds count from 1 while the array counts from 0. Out-of-range values go to the nearest end: 0
// gives the first row and 99 the last. The reference points into a constant table, so callers may
// keep it.
const FishKind& fishKind(int kind) {
  if (kind < 1) kind = 1;
  if (kind > kFishKinds) kind = kFishKinds;
  return kKinds[static_cast<std::size_t>(kind - 1)];
}

eng::GameObject& makeFishTemplate(eng::Engine& e, int kind, const std::string& name, FishRole role) {
  const FishKind& k = fishKind(kind);
  // Uses k.kind rather than the argument, so a clamped kind still names sprites that belong to its
  // row.
  const std::string base = "fish" + std::to_string(k.kind);
  eng::GameObject& g = e.createTemplate(name);
  g.setTag("fish");

  auto& r = g.addComponent<eng::SpriteRenderer>();
  r.sprite = base + "_swim_0";
  r.sortingLayer = "fish";
  // Higher kinds draw over lower ones within the fish layer.
  r.sortingOrder = k.kind;

  auto& ani = g.addComponent<eng::Animator>();
  eng::AnimState swim;
  // The middle frame is repeated on the way back, so the loop swings 0, 1, 2, 1 without a jump.
  swim.frames = {base + "_swim_0", base + "_swim_1", base + "_swim_2", base + "_swim_1"};
  // Bigger fish beat more slowly: kind 1 runs at 10 frames a second, kind 12 at 7.25.
  swim.fps = 7.0f + 3.0f / static_cast<float>(k.kind);
  swim.wobbleDegrees = 4;
  swim.wobbleHz = 1.2f;
  ani.addState("Swim", swim);
  eng::AnimState die;
  die.frames = {base + "_die_0", base + "_die_1", base + "_die_0", base + "_die_1"};
  die.fps = 6;
  die.loop = false;
  die.flash = true;
  die.fadeOut = true;
  die.flipOver = true;
  die.length = 0.8f;
  ani.addState("Die", die);

  auto& box = g.addComponent<eng::BoxCollider2D>();
  box.group = 1;  // fish never test against fish
  // The hit box is a little smaller than the sprite, so a net must really land.
  const float len = 2.6f * k.boundRadius, ht = 1.3f * k.boundRadius;
  // A radius of 0.25 gives a box of 0.65 x 0.325, always twice as long as it is high.
  box.setSize({len, ht});

  auto& swimC = g.addComponent<Swim>();
  swimC.Speed = k.speed;
  swimC.BoundCircleRadius = k.boundRadius;

  // This reference is used again after the role's component is added, so it relies on components
  // keeping their address.
  auto& fc = g.addComponent<FishControl>();
  switch (role) {
    case FishRole::Free: g.addComponent<FishSignFreeControl>(); break;
    case FishRole::Follow: g.addComponent<FishFollowControl>(); break;
    case FishRole::FollowBonus: g.addComponent<FishFollowBonusControl>(); break;
    case FishRole::Flock: g.addComponent<FishFlockControl>().DistanceToLeader = 0.2f; break;
    // A plain fish gets no steering component and is left with its Swim.
    case FishRole::Plain: break;
  }
  // These two names must match the states added to the animator above.
  fc.AnimationName = "Swim";
  fc.AnimationNameDie = "Die";
  fc.Hp = k.hp;
  fc.RndHp = k.rndHp;
  fc.HpMax = k.hpMax;
  fc.RndHpMax = k.rndHpMax;
  fc._gold = k.gold;
  return g;
}

namespace {
// A formation pilot swims like the kind it leads.
void addPilotSwim(eng::GameObject& g, const FishKind& k) {
  auto& s = g.addComponent<Swim>();
  s.Speed = k.speed;
  s.BoundCircleRadius = k.boundRadius;
}
}  // namespace

// Makes a pair of templates; for kind 3 they are "Fish3Follow" and "Fish3SchoolLeader". The leader
// is given no sprite, hit box or health here, just the swim, the turns and the school script.
eng::GameObject& makeSchoolLeaderTemplate(eng::Engine& e, int kind, int minCount, int maxCount) {
  const FishKind& k = fishKind(kind);
  const std::string n = "Fish" + std::to_string(k.kind);
  eng::GameObject& follower = makeFishTemplate(e, kind, n + "Follow", FishRole::Follow);
  eng::GameObject& g = e.createTemplate(n + "SchoolLeader");
  addPilotSwim(g, k);
  auto& turns = g.addComponent<FishSignFreeControl>();
  turns.RotateAngleRndRange = 25;
  auto& l = g.addComponent<FishFollowLeaderControl>();
  l._FishPre = follower.handle();
  // Just over one body width between fish: a radius of 0.32 gives about 0.8.
  l.Distan = 2.2f * k.boundRadius + 0.1f;
  l.minCount = minCount;
  l.maxCount = maxCount;
  return g;
}

// Like the school builder, but the members steer by flocking, so no spacing is set on the leader,
// and its turns keep their default range.
eng::GameObject& makeFlockLeaderTemplate(eng::Engine& e, int kind, int minCount, int maxCount) {
  const FishKind& k = fishKind(kind);
  const std::string n = "Fish" + std::to_string(k.kind);
  eng::GameObject& member = makeFishTemplate(e, kind, n + "Flock", FishRole::Flock);
  eng::GameObject& g = e.createTemplate(n + "FlockLeader");
  addPilotSwim(g, k);
  g.addComponent<FishSignFreeControl>();
  auto& l = g.addComponent<FishFlockLeaderControl>();
  l._FishPre = member.handle();
  // The counts are passed on as given; nothing here checks that the minimum is below the maximum.
  l.minCount = minCount;
  l.maxCount = maxCount;
  return g;
}

}  // namespace reef
