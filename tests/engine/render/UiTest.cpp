// The UI: fill amounts and the crop they draw, anchors, text sizes, and how
// a press reaches buttons and tap areas.
#include "engine/render/Ui.h"
#include "tests/engine/render/RenderFixture.h"

using namespace render_test;

namespace {

// A fill amount as set and as read back.
struct FillCase {
  float in, stored;
};

class FillClamp : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillClamp, StoredClampedToUnit) {
  // No render systems and no frame are needed: the setter's result is read back straight away.
  Engine e;
  auto& img = e.createObject("bar").addComponent<UiFillSprite>();
  img.setFillAmount(GetParam().in);
  EXPECT_FLOAT_EQ(img.fillAmount(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Table, FillClamp,
                         ::testing::Values(FillCase{-0.5f, 0}, FillCase{0, 0}, FillCase{0.25f, 0.25f},
                                           FillCase{1, 1}, FillCase{1.0001f, 1}, FillCase{940, 1}));

// Every object from uiObject hangs under one canvas unless a parent is given, and both cameras
// exist before the first of them.
class UiFixture : public RenderFixture {
protected:
  UiFixture() {
    mainCamera();
    uiCamera();
    canvas = &engine.createObject("Canvas");
    canvas->setLayer("UI");
  }
  GameObject& uiObject(const std::string& name, Vec3 at, GameObject* parent = nullptr) {
    GameObject& g = engine.createObject(name, parent ? parent : canvas);
    g.setLayer("UI");
    // Sets the world position after parenting, so "at" means the same place whatever the parent's
    // own position or scale.
    g.transform().setPosition(at);
    return g;
  }
  GameObject* canvas = nullptr;
};

// The part of the picture expected and where it lands. In uv, y runs from the top down, so the
// bottom half is minY 0.5 to maxY 1.
struct CropCase {
  const char* label;
  FillMethod method;
  float fill;
  Rect uv;
  Vec2 size;    // pixels
  Vec2 centre;  // pixels
};

// Makes a failing case print its label; without it GoogleTest would dump the struct's bytes.
void PrintTo(const CropCase& c, std::ostream* os) { *os << c.label; }

class FillCrop : public UiFixture, public ::testing::WithParamInterface<CropCase> {};

// The cropped bar keeps its left or bottom edge in place, so its centre moves. A quarter fill is
// 100 px wide from the left edge at 540, centred at 590; a vertical half is 50 px high above the
// bottom edge at 510, centred at 485.
TEST_P(FillCrop, FilledImagesShowTheirLeftOrBottomPart) {
  const CropCase& c = GetParam();
  // A 4x1 bar centred at (1, -1): 400x100 px around (740, 460).
  auto& img = uiObject("EXPbar", {1, -1, 0}).addComponent<UiImage>();
  img.sprite = "bar";
  img.size = {4, 1};
  img.filled = true;
  img.fillMethod = c.method;
  img.setFillAmount(c.fill);
  engine.render();
  const DrawSprite* d = drawn("bar");
  // Stops the test here when nothing was drawn, since the lines below read through the pointer.
  ASSERT_NE(d, nullptr);
  EXPECT_FLOAT_EQ(d->uv.minX, c.uv.minX);
  EXPECT_FLOAT_EQ(d->uv.minY, c.uv.minY);
  EXPECT_FLOAT_EQ(d->uv.maxX, c.uv.maxX);
  EXPECT_FLOAT_EQ(d->uv.maxY, c.uv.maxY);
  EXPECT_NEAR(d->size.x, c.size.x, 1e-3f);
  EXPECT_NEAR(d->size.y, c.size.y, 1e-3f);
  EXPECT_NEAR(d->center.x, c.centre.x, 1e-3f);
  EXPECT_NEAR(d->center.y, c.centre.y, 1e-3f);
  EXPECT_EQ(d->rasterSize, (Vec2{400, 100})) << "rasterised whole, whatever the fill";
}

// The radial case is expected to give the same crop as a horizontal one: half of 400 px from 540,
// centred at 640.
INSTANTIATE_TEST_SUITE_P(
    Table, FillCrop,
    ::testing::Values(CropCase{"Full", FillMethod::Horizontal, 1, {0, 0, 1, 1}, {400, 100}, {740, 460}},
                      CropCase{"QuarterLeft", FillMethod::Horizontal, 0.25f, {0, 0, 0.25f, 1}, {100, 100}, {590, 460}},
                      CropCase{"HalfBottom", FillMethod::Vertical, 0.5f, {0, 0.5f, 1, 1}, {400, 50}, {740, 485}},
                      CropCase{"RadialFallsBackToLeft", FillMethod::Radial, 0.5f, {0, 0, 0.5f, 1}, {200, 100},
                               {640, 460}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(UiFixture, EmptyFillDrawsNothingAndUnfilledImagesIgnoreTheAmount) {
  auto& bar = uiObject("bar", {0, 0, 0}).addComponent<UiImage>();
  bar.sprite = "bar";
  bar.filled = true;
  bar.setFillAmount(0);
  engine.render();
  EXPECT_EQ(drawn("bar"), nullptr);
  // The amount is still 0 here; only the flag changes, and the whole picture must come back.
  bar.filled = false;
  engine.render();
  ASSERT_NE(drawn("bar"), nullptr);
  EXPECT_FLOAT_EQ(drawn("bar")->uv.maxX, 1);
}

TEST_F(UiFixture, ImageWithoutSpriteIsASolidTintedRectangleTurnedAndScaledWithItsObject) {
  GameObject& g = uiObject("wipe", {0, 0, 0});
  g.transform().setLocalScale({2, 0.5f, 1});
  g.transform().setEulerZ(30);
  auto& img = g.addComponent<UiImage>();
  img.size = {1, 1};
  img.color = {1, 0, 0, 0.5f};
  engine.render();
  ASSERT_EQ(recorder->sprites.size(), 1u);
  const DrawSprite& d = recorder->sprites[0];
  EXPECT_TRUE(d.file.empty());
  EXPECT_FALSE(d.placeholder);
  EXPECT_EQ(d.tint, img.color);
  // The 1x1 size times the scale of 2x0.5, at 100 px a unit. The turn is passed on as an angle and
  // leaves the size alone.
  EXPECT_EQ(d.size, (Vec2{200, 50}));
  EXPECT_FLOAT_EQ(d.angle, 30);
}

// The anchor is a fraction of the screen with (0, 0) at the bottom left and (1, 1) at the top
// right. The offset is in UI units with y up, while the expected pixel has y down.
struct AnchorCase {
  const char* label;
  int w, h;
  Vec2 anchor, offset;
  Vec2 pixel;  // where the object ends up on screen
};

void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.label; }

class Anchors : public UiFixture, public ::testing::WithParamInterface<AnchorCase> {};

// An offset of (0.75, -0.55) from the top-left corner ends at pixel (75, 55): 0.75 units to the
// right, 0.55 units down.
TEST_P(Anchors, PinTheObjectToItsScreenPoint) {
  const AnchorCase& c = GetParam();
  engine.screen().width = c.w;
  engine.screen().height = c.h;
  GameObject& g = uiObject("pinned", {0, 0, 0});
  auto& a = g.addComponent<UiAnchor>();
  a.anchor = c.anchor;
  a.offset = c.offset;
  // Called directly, so the result doesn't depend on a frame running; the resize test below covers
  // the update within a frame.
  a.place();
  const Vec3 s = Camera::ui(engine)->worldToScreenPoint(g.transform().position());
  EXPECT_NEAR(s.x, c.pixel.x, 1e-3f);
  EXPECT_NEAR(s.y, c.pixel.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Anchors,
    ::testing::Values(AnchorCase{"Centre", 1280, 720, {0.5f, 0.5f}, {0, 0}, {640, 360}},
                      AnchorCase{"TopLeftWithOffset", 1280, 720, {0, 1}, {0.75f, -0.55f}, {75, 55}},
                      AnchorCase{"BottomMiddle", 1280, 720, {0.5f, 0}, {0, 0.5f}, {640, 670}},
                      AnchorCase{"TopRightOnAWideWindow", 1920, 720, {1, 1}, {-1, 0}, {1820, 0}},
                      AnchorCase{"BottomLeftSmall", 640, 360, {0, 0}, {0, 0}, {0, 360}}),
    [](const auto& info) { return std::string(info.param.label); });

// The first step pins the object for the old screen, so the second one shows that the place is
// worked out again and not kept from the start.
TEST_F(UiFixture, AnchoredObjectsFollowAResizeOnTheNextFrame) {
  GameObject& g = uiObject("wallet", {0, 0, 0});
  auto& a = g.addComponent<UiAnchor>();
  a.anchor = {1, 1};
  step();
  engine.screen().width = 1600;
  engine.screen().height = 900;
  step();
  const Vec3 s = Camera::ui(engine)->worldToScreenPoint(g.transform().position());
  EXPECT_NEAR(s.x, 1600, 1e-3f);
  EXPECT_NEAR(s.y, 0, 1e-3f);
}

// The height is 0.36 units x 1.5 scale x 100 px = 54 px. The place (2, 1) is 200 px right of and
// 100 px above the centre (640, 360), which gives (840, 260).
TEST_F(UiFixture, TextSizeIsItsCapHeightInPixelsAtItsPlace) {
  GameObject& g = uiObject("TextGold", {2, 1, 0});
  auto& t = g.addComponent<UiText>();
  t.text = "200";
  t.fontSize = 0.36f;
  t.align = TextAlign::Right;
  t.color = {1, 0.86f, 0.25f, 1};
  g.transform().setLocalScale({1.5f, 1.5f, 1});
  engine.render();
  ASSERT_EQ(recorder->texts.size(), 1u);
  const DrawText& d = recorder->texts[0];
  EXPECT_EQ(d.text, "200");
  EXPECT_NEAR(d.pixelHeight, 54.0f, 1e-3f);
  EXPECT_EQ(d.pos, (Vec2{840, 260}));
  // The draw command carries the alignment as a plain number, and right is 2.
  EXPECT_EQ(d.align, 2);
  EXPECT_EQ(d.color, t.color);
  t.text.clear();
  // The recorder holds the latest frame only, so the list is empty unless this render adds a text.
  engine.render();
  EXPECT_TRUE(recorder->texts.empty()) << "an empty label draws nothing";
}

// ---------------------------------------------------------------- input

class UiInput : public UiFixture {
protected:
  UiButton& button(const std::string& name, Vec3 at, Vec2 size, int order, GameObject* parent = nullptr) {
    auto& b = uiObject(name, at, parent).addComponent<UiButton>();
    b.size = size;
    b.sortingOrder = order;
    // The name is captured by value, because the callback runs long after the caller's string is
    // gone.
    b.onClick = [this, name] { clicks.push_back(name); };
    return b;
  }
  // A tap area gets no position, size or layer: it takes a press anywhere on the screen that no
  // button consumed.
  TapArea& tapArea(const std::string& name) {
    auto& t = engine.createObject(name).addComponent<TapArea>();
    t.onTap = [this, name] { taps.push_back(name); };
    return t;
  }
  // A press this frame at a pixel, released the next.
  void tap(Vec2 pixel) {
    engine.input().queueDown(pixel);
    engine.step(kDt);
    // Read between the two steps, because it tells about the press's own frame; the release runs
    // in the next one.
    consumed = engine.input().pressConsumed();
    engine.input().queueUp(pixel);
    engine.step(kDt);
  }
  std::vector<std::string> clicks, taps;
  bool consumed = false;
};

// The button's centre is 640 + 135 = 775 and 360 + 310 = 670, with 40 px to each side, so the
// second press at (640, 300) is well clear of it.
TEST_F(UiInput, ThePressOnAButtonClicksItAndIsConsumedElseEveryTapAreaRuns) {
  button("PlusGun", {1.35f, -3.1f, 0}, {0.8f, 0.8f}, 5);  // around pixel (775, 670)
  tapArea("TapControl");
  tapArea("SecondTap");

  tap({775, 670});
  EXPECT_EQ(clicks, std::vector<std::string>{"PlusGun"});
  EXPECT_TRUE(consumed);
  EXPECT_TRUE(taps.empty());

  tap({640, 300});
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_FALSE(consumed);
  // The list is compared in order: tap areas run in the order they were created.
  EXPECT_EQ(taps, (std::vector<std::string>{"TapControl", "SecondTap"})) << "each tap area once";

  taps.clear();
  // There is no release after this, so the pointer stays down for five frames and only the first
  // may count as a press.
  engine.input().queueDown({640, 300});
  step(5);  // held: one press only
  EXPECT_EQ(taps.size(), 2u);
}

// A press and whether it should reach the button.
struct HitCase {
  const char* label;
  Vec2 pixel;
  bool hit;
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.label; }

class ButtonRectangle : public UiInput, public ::testing::WithParamInterface<HitCase> {};

// The rectangle runs from 540 to 740 in x and from 310 to 410 in y; the cases near the right and
// top edges lie one pixel inside and one outside.
TEST_P(ButtonRectangle, HitsInsideItsScaledRectangleOnly) {
  // 1x0.5 units at (0, 0), doubled by its parent: 200x100 px around (640, 360).
  GameObject& parent = uiObject("panel", {0, 0, 0});
  parent.transform().setLocalScale({2, 2, 1});
  button("Ok", {0, 0, 0}, {1, 0.5f}, 0, &parent);
  tapArea("tap");
  tap(GetParam().pixel);
  EXPECT_EQ(clicks.size(), GetParam().hit ? 1u : 0u);
  // A press goes to the button or to the tap area, never to both, so a miss has to show up here.
  EXPECT_EQ(taps.size(), GetParam().hit ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, ButtonRectangle,
                         ::testing::Values(HitCase{"Centre", {640, 360}, true}, HitCase{"NearRight", {739, 360}, true},
                                           HitCase{"PastRight", {741, 360}, false},
                                           HitCase{"NearTop", {640, 311}, true}, HitCase{"PastTop", {640, 309}, false},
                                           HitCase{"PastBottom", {600, 411}, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// Each press is at the same pixel, with one more candidate taken out before it: first by the
// interactable flag, then by deactivating the object, last by disabling the component. Each of the
// three must be enough to let the press through to what lies below.
TEST_F(UiInput, OnlyTheTopmostActiveInteractableButtonIsClicked) {
  auto& back = button("Back", {0, 0, 0}, {4, 4}, 0);
  auto& front = button("Front", {0, 0, 0}, {2, 2}, 10);
  auto& later = button("SameOrderLater", {0, 0, 0}, {2, 2}, 0);
  tapArea("tap");

  tap({640, 360});
  EXPECT_EQ(clicks, std::vector<std::string>{"Front"});
  front.interactable = false;
  tap({640, 360});
  EXPECT_EQ(clicks.back(), "SameOrderLater") << "same order: the later one is on top";
  later.gameObject().setActive(false);
  tap({640, 360});
  EXPECT_EQ(clicks.back(), "Back");
  back.setEnabled(false);
  tap({640, 360});
  // The three clicks so far are Front, SameOrderLater and Back; the last press adds none.
  EXPECT_EQ(clicks.size(), 3u);
  EXPECT_EQ(taps, std::vector<std::string>{"tap"}) << "no button left: the tap area has it";
}

TEST_F(UiInput, ButtonsAreHitThroughTheUiCameraNotTheMainCamera) {
  // If presses went through the main camera, this shift would move the button away from the
  // screen's centre and the first tap would miss.
  engine.find("Main Camera")->transform().setPosition({5, 5, -10});
  button("Ok", {0, 0, 0}, {1, 1}, 0);
  tap({640, 360});
  EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});
  // With the UI camera 2 units to the left, the button at 0 appears 200 px right of the centre, at
  // 840. The tap at 440 checks the direction of the shift.
  Camera::ui(engine)->transform().setPosition({-2, 0, -10});
  tap({440, 360});
  EXPECT_EQ(clicks.size(), 1u);
  tap({840, 360});
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(UiInput, ClickRunsTheBoundOperationAndATapAreaMayRemoveItself) {
  auto& b = button("DestroyAll", {0, 0, 0}, {1, 1}, 0);
  // Called without any press, so the binding is tested apart from the hit test.
  b.click();
  EXPECT_EQ(clicks, std::vector<std::string>{"DestroyAll"});
  b.onClick = nullptr;
  b.click();  // nothing bound: nothing happens
  EXPECT_EQ(clicks.size(), 1u);

  auto& t = tapArea("once");
  // The object is deactivated and not destroyed, so the captured reference stays valid after the
  // callback.
  t.onTap = [this, &t] {
    taps.push_back("once");
    t.gameObject().setActive(false);
  };
  tapArea("other");
  // Far from the DestroyAll button at the centre, so the tap areas get both presses. The first
  // press must still reach "other" although "once" switches itself off during it.
  tap({100, 100});
  tap({100, 100});
  EXPECT_EQ(taps, (std::vector<std::string>{"once", "other", "other"}));
}

}  // namespace
