// Became-visible / became-invisible against the main camera's view.
#include "tests/engine/render/RenderFixture.h"
#include "engine/render/VisibilitySystem.h"

using namespace render_test;

namespace {

using Events = std::vector<std::string>;

// The events are strings made of a sign and the object's name: "+f" when f comes into view, "-f"
// when it leaves.
class Visibility : public RenderFixture {
protected:
  // A 2x1 fish with a recorder; the 1280x720 view spans x -6.4..6.4, y -3.6..3.6.
  SpriteRenderer& fish(const std::string& name, Vec3 at) {
    auto& r = sprite(name, "fish", at, "fish");
    // Every fish writes to the same list, so a test can compare the order of events across objects
    // as well as their number.
    r.gameObject().addComponent<VisibilityLog>().log = &events;
    return r;
  }
};

// The fish is 2 wide, so at x = 10 its left edge is at 9, far outside the view's 6.4. An object
// counts as invisible until a frame finds it in view, which is why starting outside is no change
// and raises nothing.
TEST_F(Visibility, StartsInvisibleWithoutEventThenEntersAndLeavesOnce) {
  mainCamera();
  auto& r = fish("f", {10, 0, 0});
  step(3);
  EXPECT_TRUE(events.empty()) << "off screen from the start raises nothing";
  EXPECT_FALSE(r.isVisible());

  r.transform().setPosition({7.3f, 0, 0});  // left edge at 6.3: just inside
  step();
  EXPECT_EQ(events, Events{"+f"});
  EXPECT_TRUE(r.isVisible());
  step(5);
  EXPECT_EQ(events, Events{"+f"}) << "staying in view raises nothing more";

  r.transform().setPosition({7.5f, 0, 0});  // left edge at 6.5: out
  step();
  // Three more frames outside show that leaving is raised on the change and not repeated for each
  // frame out of view.
  step(3);
  EXPECT_EQ(events, (Events{"+f", "-f"}));
  EXPECT_FALSE(r.isVisible());
}

// Visibility is worked out in the frame and not when the component is added, so the list is still
// empty before the step.
TEST_F(Visibility, CreatedInViewBecomesVisibleInTheFirstFrame) {
  mainCamera();
  fish("f", {0, 0, 0});
  EXPECT_TRUE(events.empty()) << "no event before any frame ran";
  step();
  EXPECT_EQ(events, Events{"+f"});
}

// Where the fish is, how it is turned and scaled, and whether that leaves part of it in view.
struct EdgeCase {
  const char* label;
  Vec3 at;
  float eulerZ;
  Vec3 scale;
  bool visible;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.label; }

class VisibilityBounds : public Visibility, public ::testing::WithParamInterface<EdgeCase> {};

// What counts is the box around the turned and scaled sprite. Upright, the fish is 1x2 and at y =
// 4.5 reaches down to 3.5, inside the 3.6 limit; lying flat it would stop at 4. Scaled by 3 it is
// 6 wide, so at x = 9 it starts at 6. A negative scale must not turn the box inside out: the
// mirrored fish still ends at -6.3.
TEST_P(VisibilityBounds, TheWorldBoundsDecide) {
  mainCamera();
  auto& r = fish("f", GetParam().at);
  r.transform().setEulerZ(GetParam().eulerZ);
  r.transform().setLocalScale(GetParam().scale);
  step();
  EXPECT_EQ(r.isVisible(), GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(
    Table, VisibilityBounds,
    ::testing::Values(EdgeCase{"JustInsideRight", {7.39f, 0, 0}, 0, {1, 1, 1}, true},
                      EdgeCase{"JustOutsideRight", {7.41f, 0, 0}, 0, {1, 1, 1}, false},
                      EdgeCase{"AboveTop", {0, 4.2f, 0}, 0, {1, 1, 1}, false},
                      EdgeCase{"TurnedUprightReachesDown", {0, 4.5f, 0}, 90, {1, 1, 1}, true},
                      EdgeCase{"ScaledUpReachesIn", {9, 0, 0}, 0, {3, 1, 1}, true},
                      EdgeCase{"MirroredStillCounts", {-7.3f, 0, 0}, 0, {-1, 1, 1}, true},
                      EdgeCase{"FarBelow", {0, -30, 0}, 0, {1, 1, 1}, false}),
    [](const auto& info) { return std::string(info.param.label); });

// The gun reaches 0.5 below its position and 1.5 above. At y = 5.05 its lower end is at 4.55, out
// of view, where a pivot taken upside down would give 3.55 and count as visible. At y = -5.05 its
// upper end is at -3.55, just in view, where a centred pivot would give -4.05.
TEST_F(Visibility, PivotMovesTheBounds) {
  mainCamera();
  // The gun is 1x2 with its pivot a quarter up: it reaches 1.5 above its position.
  auto& r = sprite("gun", "gun", {0, 5.05f, 0});
  step();
  EXPECT_FALSE(r.isVisible());
  r.transform().setPosition({0, -5.05f, 0});
  step();
  EXPECT_TRUE(r.isVisible());
}

TEST_F(Visibility, DeactivatingOrDestroyingRaisesNothingAndReEnablingInViewRaisesAgain) {
  mainCamera();
  auto& a = fish("a", {0, 0, 0});
  fish("b", {1, 0, 0});
  step();
  EXPECT_EQ(events, (Events{"+a", "+b"}));
  events.clear();

  a.gameObject().setActive(false);
  step(2);
  EXPECT_TRUE(events.empty()) << "deactivation is silent";
  a.gameObject().setActive(true);
  step();
  EXPECT_EQ(events, Events{"+a"}) << "back in view after re-enabling";
  events.clear();

  a.setEnabled(false);
  step();
  a.setEnabled(true);
  step();
  EXPECT_EQ(events, Events{"+a"}) << "disabling the renderer resets it silently";
  events.clear();

  engine.destroy(engine.find("b"));
  step(2);
  EXPECT_TRUE(events.empty()) << "destruction is silent";

  // Leaving the view, or entering it, in the frame at whose end it is
  // destroyed raises nothing either; the others in that frame still hear.
  auto& leaving = fish("leaving", {2, 0, 0});
  auto& entering = fish("entering", {20, 0, 0});
  auto& other = fish("other", {20, 0, 0});
  step();
  events.clear();
  leaving.transform().setPosition({20, 0, 0});
  entering.transform().setPosition({0, 0, 0});
  other.transform().setPosition({0, 0, 0});
  engine.destroy(&leaving.gameObject());
  engine.destroy(&entering.gameObject());
  step(2);
  EXPECT_EQ(events, Events{"+other"});
}

// Destroys its object when it leaves the view, as fish do.
class DestroyWhenGone final : public Behaviour<DestroyWhenGone> {
public:
  // Asks for the destruction of its own object while that object's visibility event is still being
  // delivered.
  void onBecameInvisible() override { engine().destroy(&gameObject()); }
};

// The log was added before the destroying component. It must hear of the leaving exactly once,
// even though three frames run after the move, and the object must be gone at the end.
TEST_F(Visibility, DestroyingFromTheInvisibleCallbackRaisesItOnce) {
  mainCamera();
  auto& r = fish("f", {0, 0, 0});
  r.gameObject().addComponent<DestroyWhenGone>();
  step();
  r.transform().setPosition({20, 0, 0});
  step(3);
  EXPECT_EQ(events, (Events{"+f", "-f"}));
  EXPECT_EQ(engine.find("f"), nullptr);
}

// The object carries three logs, one from fish() and two added here. The disabled one stays
// silent, which leaves two equal entries.
TEST_F(Visibility, EveryEnabledComponentOfTheObjectHearsIt) {
  mainCamera();
  auto& r = fish("f", {0, 0, 0});
  auto& second = r.gameObject().addComponent<VisibilityLog>();
  second.log = &events;
  auto& off = r.gameObject().addComponent<VisibilityLog>();
  off.log = &events;
  off.setEnabled(false);
  step();
  EXPECT_EQ(events, (Events{"+f", "+f"}));
}

TEST_F(Visibility, NoMainCameraMeansNoEvents) {
  auto& r = fish("f", {0, 0, 0});
  step(3);
  EXPECT_TRUE(events.empty());
  // This camera sees x from 33.6 to 46.4, so the fish at 0 is outside its view.
  Camera& cam = mainCamera({40, 0, -10});
  step();
  EXPECT_TRUE(events.empty()) << "the camera looks elsewhere";
  cam.transform().setPosition({0, 0, -10});
  step();
  EXPECT_EQ(events, Events{"+f"});
  cam.gameObject().setActive(false);
  // The move takes the fish out of the view the camera had; with the camera switched off this must
  // not count as leaving.
  r.transform().setPosition({40, 0, 0});
  step(2);
  EXPECT_EQ(events, Events{"+f"}) << "without a main camera nothing changes";
}

}  // namespace

namespace {

TEST(VisibilityLateSystem, RenderersAndCamerasEnabledBeforeTheSystemWasAddedTakePart) {
  // Declared before the engine, so it outlives the component that holds a pointer to it.
  std::vector<std::string> events;
  Engine e;
  GameObject& cam = e.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 0, -10});
  Camera& c = cam.addComponent<Camera>();
  GameObject& f = e.createObject("early");
  f.addComponent<SpriteRenderer>().sprite = "fish";
  f.addComponent<VisibilityLog>().log = &events;
  // The order is what is tested: the systems come after the camera and the renderer and have to
  // pick up components that are already enabled.
  addRenderSystems(e, std::make_unique<RecordingBackend>());
  EXPECT_EQ(Camera::main(e), &c);
  e.step(kDt);
  EXPECT_EQ(events, std::vector<std::string>{"+early"});
  // Exactly one: the early renderer is neither missed nor registered twice.
  EXPECT_EQ(e.system<VisibilitySystem>()->rendererCount(), 1u);
}

}  // namespace
