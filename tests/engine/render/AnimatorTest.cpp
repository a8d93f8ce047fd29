// The sprite animator: frames by time, normalized start, speed, variants,
// follow-on states and the procedural looks that touch only the renderer.
#include "engine/render/Animator.h"
#include "tests/engine/render/RenderFixture.h"

using namespace render_test;

namespace {

// Checks an Animator by what it leaves in the SpriteRenderer on the same object: the shown frame,
// the tint, the visual angle and the visual scale. The fixture builds a fish with both components
// and two states, Swim, which loops, and Once, which holds its last frame. A test calls play(),
// which shows a frame at once, and then advance(), which moves the whole engine by a single step
// of the given length. Tests that build their own objects or templates do so in the same engine,
// so one advance() moves those as well.
class AnimatorFixture : public RenderFixture {
protected:
  AnimatorFixture() {
    GameObject& g = engine.createObject("fish");
    renderer = &g.addComponent<SpriteRenderer>();
    animator = &g.addComponent<Animator>();
    AnimState swim;
    swim.frames = {"s0", "s1", "s2", "s3"};
    swim.fps = 10;  // 0.4 s a loop
    animator->addState("Swim", swim);
    // Copied from Swim to keep its fps of 10; only the frames and the loop flag differ.
    AnimState once = swim;
    once.frames = {"o0", "o1", "o2"};
    once.loop = false;  // 0.3 s
    animator->addState("Once", once);
  }
  // Advances by exactly t seconds of animation in one frame.
  void advance(float t) { engine.step(t); }

  SpriteRenderer* renderer = nullptr;
  Animator* animator = nullptr;
};

struct FrameCase {
  const char* state;
  // A start past 1 is accepted: 3.0 puts Once on its last frame with a normalized time of 1.
  float start;    // normalized
  float elapsed;  // seconds after the start
  const char* frame;
  // Loops are counted, not wrapped: 0.45 s into the 0.4 s loop of Swim reads 1.125, while a state
  // that does not loop stops at 1.
  float normalized;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FrameCase.
void PrintTo(const FrameCase& c, std::ostream* os) {
  *os << c.state << " from " << c.start << " +" << c.elapsed << "s";
}

class AnimatorFrames : public AnimatorFixture, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(AnimatorFrames, ShowsTheFrameOfItsTime) {
  const FrameCase& c = GetParam();
  animator->play(c.state, 0, c.start);
  // With no elapsed time there is no step at all, so those cases show that play() itself sets the
  // sprite.
  if (c.elapsed > 0) advance(c.elapsed);
  EXPECT_EQ(renderer->sprite.name, c.frame);
  EXPECT_NEAR(animator->normalizedTime(), c.normalized, 1e-4f);
  EXPECT_EQ(animator->currentState(), c.state);
}

// Swim from 0.75 plus 0.2 s is 0.3 + 0.2 = 0.5 s, or frame 5 at 10 fps, which wraps over four
// frames to s1; 0.5 / 0.4 gives 1.25.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimatorFrames,
    ::testing::Values(FrameCase{"Swim", 0, 0, "s0", 0}, FrameCase{"Swim", 0, 0.1f, "s1", 0.25f},
                      FrameCase{"Swim", 0, 0.35f, "s3", 0.875f}, FrameCase{"Swim", 0, 0.45f, "s0", 1.125f},
                      FrameCase{"Swim", 0.5f, 0, "s2", 0.5f}, FrameCase{"Swim", 0.75f, 0.2f, "s1", 1.25f},
                      FrameCase{"Once", 0, 0.25f, "o2", 0.8333f}, FrameCase{"Once", 0, 2.0f, "o2", 1.0f},
                      FrameCase{"Once", 0.5f, 0, "o1", 0.5f}, FrameCase{"Once", 3.0f, 0, "o2", 1.0f}));

TEST_F(AnimatorFixture, SpeedScalesTimeAndPlayingAgainRestarts) {
  animator->speed = 2;
  animator->play("Swim");
  // At speed 2 this counts as 0.2 s: frame 2, and half of the 0.4 s loop.
  advance(0.1f);
  EXPECT_EQ(renderer->sprite.name, "s2");
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f);
  animator->speed = 0;
  advance(1.0f);
  EXPECT_EQ(renderer->sprite.name, "s2") << "speed 0 holds the frame";
  // The speed is still 0, so the return to s0 must come from play() and not from passing time.
  animator->play("Swim");
  EXPECT_EQ(renderer->sprite.name, "s0");
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
}

TEST_F(AnimatorFixture, UnknownStateIsLoggedAndTheCurrentOneGoesOn) {
  LogCapture log;
  animator->play("Swim", 0, 0.5f);
  // A failed play() must leave the state and its frame alone: halfway through four frames is still
  // s2.
  animator->play("Dance");
  EXPECT_TRUE(log.has(LogLevel::Error, "Animator on fish has no state Dance"));
  EXPECT_EQ(animator->currentState(), "Swim");
  EXPECT_EQ(renderer->sprite.name, "s2");
}

struct VariantCase {
  float level;
  const char* idle;
};

class AnimatorVariants : public AnimatorFixture, public ::testing::WithParamInterface<VariantCase> {};

// The parameter is cut down to a whole index and held within the list: 2.9 gives index 2, -3 gives
// 0 and 42 gives 3. getFloat() still returns the value as it was set, so the limit applies only to
// the choice of look.
TEST_P(AnimatorVariants, TheParameterPicksTheLookClamped) {
  AnimState idle;
  idle.variantParam = "level";
  idle.variants = {{"gun1"}, {"gun1"}, {"gun2"}, {"gun3"}};
  animator->addState("Idle", idle);
  animator->play("Idle");
  // Set after play(), so the look has to follow the parameter while the state is already running.
  animator->setFloat("level", GetParam().level);
  advance(kDt);
  EXPECT_EQ(renderer->sprite.name, GetParam().idle);
  EXPECT_FLOAT_EQ(animator->getFloat("level"), GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(Table, AnimatorVariants,
                         ::testing::Values(VariantCase{-3, "gun1"}, VariantCase{0, "gun1"}, VariantCase{1, "gun1"},
                                           VariantCase{2, "gun2"}, VariantCase{2.9f, "gun2"},
                                           VariantCase{3, "gun3"}, VariantCase{42, "gun3"}));

TEST_F(AnimatorFixture, NonLoopingStateGoesOnWithItsNextStateAndVariantsSetItsLength) {
  AnimState idle, fire;
  idle.variantParam = fire.variantParam = "level";
  idle.variants = {{"idle1"}, {"idle2"}};
  // Each inner list is one look with its own frames. Level 1 picks the second list, for Fire and
  // for Idle alike.
  fire.variants = {{"fire1a", "fire1b", "idle1"}, {"fire2a", "fire2b", "idle2"}};
  fire.fps = 12;  // 0.25 s
  fire.loop = false;
  fire.next = "Idle";
  animator->addState("Idle", idle);
  animator->addState("Fire", fire);
  animator->setFloat("level", 1);
  animator->play("Fire");
  EXPECT_EQ(renderer->sprite.name, "fire2a");
  EXPECT_FLOAT_EQ(animator->stateLength(fire), 0.25f);
  // 0.1 s at 12 fps is 1.2 frames, so the second frame shows.
  advance(0.1f);
  EXPECT_EQ(renderer->sprite.name, "fire2b");
  EXPECT_EQ(animator->currentState(), "Fire");
  // 0.3 s in all is past the end of Fire, so this one step both leaves it and shows Idle, in the
  // look for the same level.
  advance(0.2f);
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_EQ(renderer->sprite.name, "idle2");
  EXPECT_EQ(animator->getFloat("missing"), 0.0f);
}

TEST_F(AnimatorFixture, ProceduralLooksModulateTheRendererNeverTheTransform) {
  AnimState swim;
  swim.frames = {"s0"};
  swim.wobbleDegrees = 4;
  swim.wobbleHz = 1;
  swim.squash = 0.1f;
  animator->addState("Wobble", swim);
  AnimState die;
  die.frames = {"d0", "d1"};
  die.fps = 6;
  die.loop = false;
  die.fadeOut = die.flipOver = die.flash = true;
  // A length set here replaces the one given by the frames, 2 / 6 = 0.33 s, and the fade runs over
  // the whole 0.8 s.
  die.length = 0.8f;
  animator->addState("Die", die);

  Transform& t = renderer->transform();
  t.setEulerZ(30);
  t.setLocalScale({2, 2, 1});
  // Starting at half alpha tells a fade from the renderer's own colour, 0.25 at half time, from
  // one that starts at full alpha.
  renderer->color = {1, 1, 1, 0.5f};

  animator->play("Wobble");
  advance(0.25f);  // a quarter of the sway: at its widest
  EXPECT_NEAR(renderer->visualAngle, 4.0f, 1e-3f);
  EXPECT_NEAR(renderer->visualScale.x, 1.1f, 1e-4f);
  EXPECT_NEAR(renderer->visualScale.y, 0.9f, 1e-4f);

  animator->play("Die");
  advance(0.05f);
  EXPECT_LT(renderer->color.g, 1.0f) << "the hit flash tints at first";
  advance(0.35f);  // halfway
  EXPECT_NEAR(renderer->color.a, 0.25f, 1e-3f) << "fades from the renderer's own alpha";
  EXPECT_NEAR(renderer->visualScale.y, -1.0f, 1e-3f) << "belly-up by half time";
  EXPECT_FLOAT_EQ(renderer->color.g, 1.0f) << "the flash is over";
  EXPECT_FLOAT_EQ(renderer->visualAngle, 0.0f);
  // 1.0 s in all, past the 0.8 s. Die names no next state, so its last frame stays, fully faded.
  advance(0.6f);
  EXPECT_NEAR(renderer->color.a, 0.0f, 1e-4f);
  EXPECT_EQ(renderer->sprite.name, "d1");

  EXPECT_FLOAT_EQ(t.eulerZ(), 30);
  EXPECT_EQ(t.localScale(), (Vec3{2, 2, 1}));

  animator->play("Swim");
  EXPECT_FLOAT_EQ(renderer->color.a, 0.5f) << "a plain state gives the renderer its colour back";
  EXPECT_EQ(renderer->visualScale, (Vec2{1, 1}));
}

TEST_F(AnimatorFixture, ClonesAnimateOnTheirOwn) {
  GameObject& tmpl = engine.createTemplate("T");
  tmpl.addComponent<SpriteRenderer>();
  auto& a = tmpl.addComponent<Animator>();
  AnimState s;
  s.frames = {"a", "b"};
  s.fps = 10;
  a.addState("S", s);
  a.play("S");
  GameObject* one = engine.instantiate(tmpl.handle(), {});
  advance(0.1f);
  GameObject* two = engine.instantiate(tmpl.handle(), {});
  // The first clone is now at 0.1 + 1/60 = 0.117 s, on its second frame; the second has run for
  // one short step and is still on its first. A shared clock would show the same frame on both.
  advance(kDt);
  EXPECT_EQ(one->getComponent<SpriteRenderer>()->sprite.name, "b");
  EXPECT_EQ(two->getComponent<SpriteRenderer>()->sprite.name, "a");
}

TEST_F(AnimatorFixture, AStateAddedToACloneOrItsTemplateStaysWithIt) {
  GameObject& tmpl = engine.createTemplate("T");
  tmpl.addComponent<SpriteRenderer>();
  auto& a = tmpl.addComponent<Animator>();
  AnimState s;
  s.frames = {"a", "b"};
  s.fps = 10;
  a.addState("S", s);
  a.play("S");
  GameObject* one = engine.instantiate(tmpl.handle(), {});
  auto* oneAnim = one->getComponent<Animator>();
  AnimState extra;
  extra.frames = {"x"};
  // Adding a state to one clone must not reach the template, nor a clone made from it later.
  oneAnim->addState("Extra", extra);
  s.frames = {"c", "d"};
  a.addState("S", s);  // the template's own "S" changes after the clone was made
  GameObject* two = engine.instantiate(tmpl.handle(), {});
  auto* twoAnim = two->getComponent<Animator>();

  EXPECT_TRUE(oneAnim->hasState("Extra"));
  EXPECT_FALSE(a.hasState("Extra"));
  EXPECT_FALSE(twoAnim->hasState("Extra"));
  oneAnim->play("Extra");
  EXPECT_EQ(one->getComponent<SpriteRenderer>()->sprite.name, "x");
  EXPECT_EQ(oneAnim->currentState(), "Extra");
  EXPECT_EQ(twoAnim->currentState(), "S");
  advance(kDt);
  EXPECT_EQ(one->getComponent<SpriteRenderer>()->sprite.name, "x");
  EXPECT_EQ(two->getComponent<SpriteRenderer>()->sprite.name, "c") << "the later clone has the changed state";
  oneAnim->play("S");
  EXPECT_EQ(one->getComponent<SpriteRenderer>()->sprite.name, "a") << "the earlier clone keeps the state it was made with";
}

TEST_F(AnimatorFixture, ARendererAddedAfterTheAnimatorIsAnimatedFromThen) {
  GameObject& g = engine.createObject("late");
  auto& a = g.addComponent<Animator>();
  AnimState s;
  s.frames = {"a", "b"};
  s.fps = 10;
  a.addState("S", s);
  a.play("S");
  // There is no renderer yet, but the state's time runs on: 0.1 s here and 1/60 s below reach the
  // second frame.
  advance(0.1f);
  auto& r = g.addComponent<SpriteRenderer>();
  advance(kDt);
  EXPECT_EQ(r.sprite.name, "b");
}

}  // namespace
