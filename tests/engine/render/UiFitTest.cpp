// A fitted UI box: at every screen shape its corners stay on the screen, one
// pair of edges touches the margin, and its buttons' rectangles scale with it.
#include "engine/render/Ui.h"
#include "engine/render/UiFit.h"
#include "tests/engine/render/RenderFixture.h"

using namespace render_test;

namespace {

// Both cameras are made in the constructor, so they exist before a test adds its first object; the
// tests use what Camera::ui returns without checking it.
class FitFixture : public RenderFixture {
protected:
  FitFixture() {
    mainCamera();
    uiCamera();
  }
};

// One screen shape in pixels and the scale expected there: the smaller of the two axis scales,
// held at the maximum.
struct FitCase {
  const char* label;
  int w, h;
  float scale;  // expected
};

class Fit : public FitFixture, public ::testing::WithParamInterface<FitCase> {};

// At 1024x768 the width allows (10.24 - 0.4) / 13 = 0.757 and the height (7.68 - 0.4) / 8 = 0.91,
// so the width decides. At 1280x720 the height decides with 0.85 against 0.954.
TEST_P(Fit, TheBoxFitsInsideTheMarginAtEveryShape) {
  const FitCase& c = GetParam();
  engine.screen().width = c.w;
  engine.screen().height = c.h;
  GameObject& board = engine.createObject("Board");
  board.setLayer("UI");
  auto& fit = board.addComponent<UiFit>();
  fit.size = {13, 8};
  fit.margin = 0.2f;
  fit.maxScale = 1.5f;
  GameObject& corner = engine.createObject("Corner", &board);
  // Half of 13x8. As a child of the board, this point stays on the box's corner at whatever scale
  // the fit picks.
  corner.transform().setLocalPosition({6.5f, 4, 0});
  auto& button = corner.addComponent<UiButton>();
  button.size = {1, 1};
  step();
  EXPECT_NEAR(board.transform().localScale().x, c.scale, 1e-4f);
  // The top-right corner of the box, on screen.
  const Vec3 s = Camera::ui(engine)->worldToScreenPoint(corner.transform().position());
  // The margin of 0.2 units is 20 px. Screen y grows downwards, so the top edge is tested with "at
  // least 20".
  EXPECT_LE(s.x, static_cast<float>(c.w) - 20 + 0.01f);
  EXPECT_GE(s.y, 20 - 0.01f);
  // The corner button's rectangle shrank or grew with the box.
  const Vec3 p = corner.transform().position();
  // The button's half width is 0.5 of its own units, so the probes at 0.45 and 0.55 lie on either
  // side of its edge once multiplied by the box's scale.
  EXPECT_TRUE(button.hit({p.x + 0.45f * c.scale, p.y}));
  EXPECT_FALSE(button.hit({p.x + 0.55f * c.scale, p.y}));
}

// 100 px a UI unit: the view is w/100 x h/100 units, less 0.2 at each edge.
INSTANTIATE_TEST_SUITE_P(Table, Fit,
                         ::testing::Values(FitCase{"FourByThree", 1024, 768, (10.24f - 0.4f) / 13},
                                           FitCase{"SixteenByNine", 1280, 720, (7.2f - 0.4f) / 8},
                                           FitCase{"Tall19p5By9", 2340, 1080, (10.8f - 0.4f) / 8},
                                           FitCase{"LargeStopsAtTheMaximum", 3840, 2160, 1.5f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(FitFixture, FollowsAResizeOnTheNextFrame) {
  GameObject& board = engine.createObject("Board");
  auto& fit = board.addComponent<UiFit>();
  // This box is exactly the 1280x720 view, hence scale 1; at 640x360 the view is 6.4x3.6 units and
  // the scale 0.5.
  fit.size = {12.8f, 7.2f};
  fit.margin = 0;
  step();
  EXPECT_NEAR(board.transform().localScale().y, 1.0f, 1e-4f);
  engine.screen().width = 640;
  engine.screen().height = 360;
  step();
  EXPECT_NEAR(board.transform().localScale().y, 0.5f, 1e-4f);
}

TEST(FitScale, DegenerateBoxesAndViewsKeepADrawableScale) {
  // A box without a positive width and height has no ratio to fit, so the scale is 1 and not an
  // infinite or negative number.
  EXPECT_EQ(UiFit::scaleFor({0, 5}, 0, 2, 10, 10), 1.0f);
  EXPECT_EQ(UiFit::scaleFor({5, -1}, 0, 2, 10, 10), 1.0f);
  // A margin of 3 at each edge of a 4-unit view leaves 4 - 6 = -2 units; the scale must still come
  // out above zero.
  EXPECT_GT(UiFit::scaleFor({5, 5}, 3, 2, 4, 4), 0.0f);
  // The width gives 5 / 5 = 1 and the height 100 / 5 = 20: the smaller wins, below the maximum of
  // 2.
  EXPECT_NEAR(UiFit::scaleFor({5, 5}, 0, 2, 5, 100), 1.0f, 1e-6f);
}

}  // namespace

namespace {

struct CoverCase {
  const char* label;
  int w, h;
  float parentScale;
};
class Cover : public FitFixture, public ::testing::WithParamInterface<CoverCase> {};

// The image's size is in its parent's units, so it has to undo the parent's scale: under 0.5 a
// 12.8x7.2 view needs a size of 25.6x14.4.
TEST_P(Cover, TheShadeIsTheScreenWhateverItsParentsScale) {
  const CoverCase& c = GetParam();
  engine.screen().width = c.w;
  engine.screen().height = c.h;
  GameObject& parent = engine.createObject("Panel");
  parent.transform().setLocalScale({c.parentScale, c.parentScale, 1});
  GameObject& shade = engine.createObject("Shade", &parent);
  auto& img = shade.addComponent<UiImage>();
  auto& button = shade.addComponent<UiButton>();
  // Neither the image nor the button is given a size here; the cover sets both during the step.
  shade.addComponent<UiScreenCover>();
  step();
  EXPECT_NEAR(img.size.x * c.parentScale, static_cast<float>(c.w) / 100, 1e-3f);
  EXPECT_NEAR(img.size.y * c.parentScale, static_cast<float>(c.h) / 100, 1e-3f);
  EXPECT_EQ(button.size, img.size);
  // Presses at the screen's corners land on it, none beyond.
  const float hw = static_cast<float>(c.w) / 200, hh = static_cast<float>(c.h) / 200;
  EXPECT_TRUE(button.hit({hw - 0.01f, hh - 0.01f}));
  EXPECT_TRUE(button.hit({-hw + 0.01f, -hh + 0.01f}));
  EXPECT_FALSE(button.hit({hw + 0.05f, 0}));
}

INSTANTIATE_TEST_SUITE_P(Table, Cover,
                         ::testing::Values(CoverCase{"FourByThree", 1024, 768, 1}, CoverCase{"Wide", 2340, 1080, 1},
                                           CoverCase{"UnderAScaledParent", 1280, 720, 0.5f}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
