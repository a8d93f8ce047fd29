// The host's event pump: mouse and first finger to the pointer, back keys,
// pause and resume, quit.
#include <vector>

#include "tests/engine/sdl/SdlFixture.h"

using namespace sdl_test;

namespace {

// Writes down each pause (true) and resume (false) in the order they arrive.
class PauseLog final : public Behaviour<PauseLog> {
public:
  std::vector<bool>* log = nullptr;
  void onApplicationPause(bool paused) override {
    if (log) log->push_back(paused);
  }
};

class SdlEvents : public SdlFixture {
protected:
  // SDL copies the event into its queue, so a local variable will do and can be changed and pushed
  // again.
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union and motion and button events are laid out differently, so each kind
    // must be filled through its own member.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = button;
      e.button.which = which;
    }
    push(e);
  }
  // SDL gives finger positions as fractions of the window, from 0 to 1, not as pixels.
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
  }
  void key(SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    push(e);
  }
  // One frame as the windowed loop runs it.
  bool frame() {
    // Pumped before the step, so that input queued by a test is seen in this same frame. The
    // return value turns false once a quit was read.
    const bool running = host.pumpEvents(engine);
    engine.step(1.0f / 60.0f);
    return running;
  }
};

TEST_F(SdlEvents, TheLeftMouseButtonIsThePointer) {
  // Collects what starting the host left pending and throws it away, so the frame sees only the
  // events pushed by the test.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
  EXPECT_TRUE(frame());
  Input& in = engine.input();
  EXPECT_TRUE(in.pointerPressed());
  EXPECT_EQ(in.pointerPosition(), (Vec2{100, 50}));
  mouse(SDL_MOUSEMOTION, 120, 70);
  frame();
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_FALSE(in.pointerPressed());
  // From (100, 50) to (120, 70).
  EXPECT_EQ(in.firstTouchDelta(), (Vec2{20, 20}));
  mouse(SDL_MOUSEBUTTONUP, 121, 71);
  frame();
  EXPECT_TRUE(in.pointerReleased());
  EXPECT_FALSE(in.pointerHeld());

  mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
  // SDL also makes mouse events out of touches, marked with this id. Taking them would count a
  // finger twice, once as a finger and once as a mouse.
  mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  frame();
  EXPECT_FALSE(in.pointerPressed()) << "right button and touch-made mouse events are not the pointer";
}

// On the desktop the mouse is the finger: a motion with the left button held
// is the first touch moving (what pans the level map); a hover is no touch.
TEST_F(SdlEvents, AHeldMouseMotionIsTheFirstTouchMoving) {
  // The touch count and phase follow the button: none while hovering, one from press to release,
  // none again afterwards.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  Input& in = engine.input();
  mouse(SDL_MOUSEMOTION, 300, 200);  // hovering
  frame();
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_NE(in.firstTouchPhase(), TouchPhase::Moved);
  mouse(SDL_MOUSEBUTTONDOWN, 300, 200);
  frame();
  EXPECT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.firstTouchPhase(), TouchPhase::Began);
  // Two motions in one frame, (-20, 30) and (-30, 30), which together make the (-50, 60) expected
  // below.
  mouse(SDL_MOUSEMOTION, 280, 230);
  mouse(SDL_MOUSEMOTION, 250, 260);
  frame();
  EXPECT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.firstTouchPhase(), TouchPhase::Moved);
  EXPECT_EQ(in.firstTouchDelta(), (Vec2{-50, 60})) << "the frame's motions add up";
  // No event is pushed for this frame; the touch has to change from moved to stationary by itself.
  frame();
  EXPECT_EQ(in.firstTouchPhase(), TouchPhase::Stationary) << "held still";
  mouse(SDL_MOUSEBUTTONUP, 250, 260);
  frame();
  mouse(SDL_MOUSEMOTION, 100, 100);
  frame();
  EXPECT_EQ(in.touchCount(), 0) << "the released mouse moving is no touch";
}

// The fractions are scaled by the 320x180 screen: (0.5, 0.25) becomes pixel (160, 45), and (0.25,
// 0.5) becomes (80, 90).
TEST_F(SdlEvents, TheFirstFingerIsThePointerInScreenPixels) {
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
  finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger is ignored
  frame();
  Input& in = engine.input();
  EXPECT_TRUE(in.pointerPressed());
  EXPECT_EQ(in.pointerPosition(), (Vec2{160, 45}));
  // Finger 7 is still down, so neither the motion nor the lifting of finger 8 may move or release
  // the pointer.
  finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f);
  finger(SDL_FINGERUP, 8, 0.1f, 0.1f);
  frame();
  EXPECT_TRUE(in.pointerHeld()) << "the second finger lifting does not release";
  EXPECT_EQ(in.pointerPosition(), (Vec2{160, 45}));
  finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f);
  frame();
  EXPECT_EQ(in.pointerPosition(), (Vec2{80, 90}));
  EXPECT_EQ(in.firstTouchPhase(), TouchPhase::Moved);
  finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
  frame();
  EXPECT_TRUE(in.pointerReleased());
  // The same finger id that was ignored before: what matters is that no finger holds the pointer
  // now, not which finger it is.
  finger(SDL_FINGERDOWN, 8, 1.0f, 1.0f);
  frame();
  EXPECT_TRUE(in.pointerPressed()) << "once lifted, the next finger down is the pointer";
  EXPECT_EQ(in.pointerPosition(), (Vec2{320, 180}));
}

// A key press, whether SDL marks it as a repeat, and whether it should count as back.
struct KeyCase {
  const char* label;
  SDL_Scancode code;
  bool repeat;
  bool back;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.label; }

class SdlBackKey : public SdlEvents, public ::testing::WithParamInterface<KeyCase> {};

// A key held down sends repeated key-down events; these don't count, so holding Escape goes back
// once and not again for each repeat.
TEST_P(SdlBackKey, EscapeAndThePhonesBackKeyAreTheBackKey) {
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  key(GetParam().code, GetParam().repeat);
  frame();
  EXPECT_EQ(engine.input().backPressed(), GetParam().back);
  frame();
  EXPECT_FALSE(engine.input().backPressed()) << "for one frame only";
}

INSTANTIATE_TEST_SUITE_P(Table, SdlBackKey,
                         ::testing::Values(KeyCase{"Escape", SDL_SCANCODE_ESCAPE, false, true},
                                           KeyCase{"PhoneBack", SDL_SCANCODE_AC_BACK, false, true},
                                           KeyCase{"HeldEscapeRepeats", SDL_SCANCODE_ESCAPE, true, false},
                                           KeyCase{"OtherKey", SDL_SCANCODE_SPACE, false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SdlEvents, BackgroundAndForegroundPauseAndResumeAndQuitEndsTheLoop) {
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  std::vector<bool> pauses;
  // The events travel from SDL through the host and the engine to this component, so the whole
  // path is tested.
  engine.createObject("AudioControl").addComponent<PauseLog>().log = &pauses;
  SDL_Event e{};
  e.type = SDL_APP_WILLENTERBACKGROUND;
  push(e);
  // Going to the background must not end the loop, or the resume event would never be read.
  EXPECT_TRUE(frame());
  e.type = SDL_APP_DIDENTERFOREGROUND;
  push(e);
  EXPECT_TRUE(frame());
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  e.type = SDL_QUIT;
  push(e);
  EXPECT_FALSE(frame());
}

// This test builds its own host without the fixture, because it has to change the environment
// before the host starts.
TEST(SdlHostSetup, HeadlessNamesTheDummyDriversAndStartsOnlyOnce) {
  const char* was = SDL_getenv("SDL_VIDEODRIVER");
  // Copied into a string, because the pointer from SDL_getenv may no longer be good once the
  // variable is set again.
  const std::string before = was ? was : "";
  // Names another driver on purpose, so that finding "dummy" below proves the headless option
  // overrides the environment.
  SDL_setenv("SDL_VIDEODRIVER", "x11", 1);
  SdlHost host;
  HostOptions o;
  o.headless = true;
  ASSERT_TRUE(host.init(o));
  EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "dummy");
  // Created just before the second start, which must return false and log an error.
  LogCapture log;
  EXPECT_FALSE(host.init(o));
  EXPECT_TRUE(log.has(LogLevel::Error, "SDL host started twice"));
  EXPECT_EQ(host.refreshRate(), 60);
  const double t0 = host.nowSeconds();
  // Two calls can fall on the same clock tick, so equal times pass; only going backwards fails.
  EXPECT_GE(host.nowSeconds(), t0);
  host.present();  // nothing to show headless; must not fail
  // The variable belongs to the whole process, so later tests would otherwise see the change.
  SDL_setenv("SDL_VIDEODRIVER", before.c_str(), 1);
}

}  // namespace
