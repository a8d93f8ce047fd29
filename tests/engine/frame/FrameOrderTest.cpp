// One frame's whole order, steps 4 to 9, in a single journal: update, then
// sequences, delayed calls, tween completions, trigger contacts, visibility
// and the frame's destructions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace eng;

namespace {
constexpr float kDt = 1.0f / 60.0f;
using Journal = std::vector<std::string>;

// Writes its line when the destruction is carried out, not when it is asked for.
class Victim final : public Behaviour<Victim> {
public:
  Journal* log = nullptr;
  void onDestroy() override { log->push_back("9 destroy"); }
};

// Sets everything up in frame 1 so that each step has one thing to report in frame 2.
class Probe final : public Behaviour<Probe> {
public:
  // This and the two handles must be set before the first step, since update() uses the handles in
  // frame 1.
  Journal* log = nullptr;
  ObjectHandle tweened, victim;

  void update() override {
    const auto frame = engine().time().frameCount;
    if (frame == 1) {
      startCoroutine(sequence());
      // A zero delay asked for during update must not run in the same frame, or the journal would
      // not be empty after frame 1.
      invoke("call", 0, [this] { log->push_back("5b delayed call"); });
      // The tween already advances in frame 1, by 1 of its 1.5 frames, and passes its end in frame
      // 2. A length of one frame would complete too early.
      engine().tweenMove(*tweened, {1, 0, 0}, 1.5f * kDt, Ease::Linear,
                         [this] { log->push_back("6 tween completion"); });
    } else if (frame == 2) {
      log->push_back("4 update");
      transform().setPosition({0, 0, 0});  // onto the wall and into the camera's view
      // Asked for in step 4 yet journalled last, which shows that the destruction waits for the
      // end of the frame.
      engine().destroy(victim);
    }
  }
  void onTriggerEnter2D(Collider2D&) override { log->push_back("7 trigger"); }
  void onBecameVisible() override { log->push_back("8 visible"); }

private:
  Task sequence() {
    // Begun in frame 1, the sequence stops here at once and writes its line in frame 2.
    co_await nextFrame();
    log->push_back("5a sequence");
  }
};
}  // namespace

TEST(FrameOrder, StepsFourToNineRunInTheirOrderWithinOneFrame) {
  Journal log;
  Engine e;
  e.addSystem(std::make_unique<PhysicsWorld>());
  RenderSystem& rs = addRenderSystems(e, std::make_unique<RecordingBackend>());
  rs.catalog().add("dot", SpriteInfo{"dot.svg", {1, 1}, {0.5f, 0.5f}});

  GameObject& cam = e.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 0, -10});
  cam.addComponent<Camera>();
  GameObject& wall = e.createObject("wall");
  wall.addComponent<BoxCollider2D>().setSize({2, 2});
  GameObject& tweened = e.createObject("tweened");
  GameObject& victim = e.createObject("victim");
  victim.addComponent<Victim>().log = &log;

  GameObject& probe = e.createObject("probe");
  // Far from the wall and outside the camera's view, so frame 1 brings neither a contact nor a
  // visibility change.
  probe.transform().setPosition({100, 0, 0});
  probe.addComponent<SpriteRenderer>().sprite = "dot";
  probe.addComponent<CircleCollider2D>().setRadius(0.5f);
  Probe& p = probe.addComponent<Probe>();
  p.log = &log;
  p.tweened = tweened.handle();
  p.victim = victim.handle();

  e.step(kDt);
  ASSERT_TRUE(log.empty()) << "frame 1 only sets things up";
  e.step(kDt);
  // The whole journal is compared, so a missing, repeated or misplaced line fails as well.
  EXPECT_EQ(log, (Journal{"4 update", "5a sequence", "5b delayed call", "6 tween completion", "7 trigger",
                          "8 visible", "9 destroy"}));
}
