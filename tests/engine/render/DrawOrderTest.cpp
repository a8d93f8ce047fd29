// The draw list: sorting layer, then order, then creation; the UI after the
// sea, by order and then by its place in the hierarchy.
#include "engine/render/ParticleSystem.h"
#include "engine/render/Ui.h"
#include "tests/engine/render/RenderFixture.h"

using namespace render_test;

namespace {

// Checks the order in which a frame's sprites reach the backend. Tests set up objects through the
// fixture, and drawOrder() renders a frame and returns the recorded sprite names, first drawn
// first. World sprites and particles are compared by sorting layer, order and creation, while
// objects on the UI layer form a second group sorted by order and then by their place in the
// hierarchy.
struct LayerCase {
  const char* name;
  int index;
};

class SortingLayers : public ::testing::TestWithParam<LayerCase> {};

TEST_P(SortingLayers, IndexRunsBackToFront) { EXPECT_EQ(sortingLayerIndex(GetParam().name), GetParam().index); }

// A name that is not in the list, an empty one included, counts as Default. The match is
// case-sensitive, so FISH is not fish and gets 1 as well.
INSTANTIATE_TEST_SUITE_P(Table, SortingLayers,
                         ::testing::Values(LayerCase{"bg", 0}, LayerCase{"Default", 1}, LayerCase{"fish", 2},
                                           LayerCase{"fx", 3}, LayerCase{"top", 4}, LayerCase{"UI", 5},
                                           LayerCase{"", 1}, LayerCase{"Foreground", 1}, LayerCase{"FISH", 1}));

class DrawOrder : public RenderFixture {};

// Order only counts within a layer: fx at -100 still comes after fish at 5. The unknown layer
// sorts with Default, where its order 0 puts it after -1, and the two sprites at fish 5 fall back
// to creation.
TEST_F(DrawOrder, LayerThenOrderThenCreation) {
  mainCamera();
  // Created in a scrambled order on purpose.
  sprite("a", "top0", {0, 0, 0}, "top", 0);
  sprite("b", "fish5", {0, 0, 0}, "fish", 5);
  sprite("c", "bg1", {0, 0, 0}, "bg", 1);
  sprite("d", "fish-2", {0, 0, 0}, "fish", -2);
  sprite("e", "unknownLayer", {0, 0, 0}, "Nowhere", 0);
  sprite("f", "fish5-later", {0, 0, 0}, "fish", 5);
  sprite("g", "bg0", {0, 0, 0}, "bg", 0);
  sprite("h", "fx", {0, 0, 0}, "fx", -100);
  sprite("i", "default-1", {0, 0, 0}, "Default", -1);
  // Without an entry each name would be logged as missing and drawn as a placeholder.
  for (const char* n : {"top0", "fish5", "bg1", "fish-2", "unknownLayer", "fish5-later", "bg0", "fx", "default-1"})
    render->catalog().add(n, spriteInfo("x.svg", {1, 1}));
  EXPECT_EQ(drawOrder(), (std::vector<std::string>{"bg0", "bg1", "default-1", "unknownLayer", "fish-2", "fish5",
                                                   "fish5-later", "fx", "top0"}));
}

TEST_F(DrawOrder, ClonesSortAfterOlderObjectsOfTheSameOrderAndReorderingTakesEffect) {
  mainCamera();
  render->catalog().add("t", spriteInfo("t.svg", {1, 1}));
  GameObject& tmpl = engine.createTemplate("T");
  tmpl.addComponent<SpriteRenderer>().sprite = "t";
  // Created after the template but before the clone. It is drawn first, so a clone counts from its
  // own creation and not from that of its template.
  auto& first = sprite("first", "first", {0, 0, 0}, "fish");
  GameObject* clone = engine.instantiate(tmpl.handle(), {0, 0, 0});
  clone->getComponent<SpriteRenderer>()->sortingLayer = "fish";
  render->catalog().add("first", spriteInfo("f.svg", {1, 1}));
  EXPECT_EQ(drawOrder(), (std::vector<std::string>{"first", "t"}));
  // Changed between two renders with no step, so the order has to be worked out from the present
  // field values.
  first.sortingOrder = 1;
  EXPECT_EQ(drawOrder(), (std::vector<std::string>{"t", "first"}));
}

TEST_F(DrawOrder, UiComesAfterTheSeaSortedByOrderThenHierarchy) {
  mainCamera();
  uiCamera();
  render->catalog().add("sea", spriteInfo("s.svg", {1, 1}));
  // This is the sorting layer UI on a world sprite, not the object layer that setLayer() gives, so
  // even order 1000 leaves it behind the whole interface.
  sprite("topmost sea", "sea", {0, 0, 0}, "UI", 1000);

  GameObject& canvas = engine.createObject("Canvas");
  canvas.setLayer("UI");
  // Uses one name for the object, its sprite and its catalogue entry, so the names in the draw
  // order tell which object was drawn.
  auto image = [&](const char* name, GameObject& parent, int order) -> GameObject& {
    GameObject& g = engine.createObject(name, &parent);
    g.setLayer("UI");
    auto& img = g.addComponent<UiImage>();
    img.sprite = name;
    img.sortingOrder = order;
    render->catalog().add(name, spriteInfo("i.svg", {1, 1}));
    return g;
  };
  GameObject& panel = image("panel", canvas, 0);
  image("badge", panel, 0);
  image("barBack", panel, -1);  // below the panel although later in the hierarchy
  // Orders are compared across the whole canvas and not relative to the parent, so the art needs
  // 21 to be sure of lying over its popup at 20.
  GameObject& popup = image("popup", canvas, 20);
  image("popupArt", popup, 21);
  image("late", canvas, 0);
  GameObject& hidden = image("hidden", canvas, 50);
  hidden.setActive(false);

  EXPECT_EQ(drawOrder(), (std::vector<std::string>{"sea", "barBack", "panel", "badge", "late", "popup", "popupArt"}));

  // Re-parenting moves an object in the hierarchy walk.
  GameObject* late = engine.find("late");
  late->setParent(&popup);
  // Order is compared before hierarchy: left at 0, it would still be drawn before its new parent.
  // At 20 it ties with the popup, and the parent comes first in the walk.
  late->getComponent<UiImage>()->sortingOrder = 20;
  EXPECT_EQ(drawOrder(), (std::vector<std::string>{"sea", "barBack", "panel", "badge", "popup", "late", "popupArt"}));
}

TEST_F(DrawOrder, ParticlesTakeTheirPlaceByLayerAndNothingIsDrawnWithoutMainCameraButTheUi) {
  mainCamera();
  render->catalog().add("spark", spriteInfo("spark.svg", {1, 1}));
  render->catalog().add("over", spriteInfo("o.svg", {1, 1}));
  render->catalog().add("under", spriteInfo("u.svg", {1, 1}));
  sprite("under", "under", {0, 0, 0}, "fx", 0);
  GameObject& fx = engine.createObject("fx");
  auto& ps = fx.addComponent<ParticleSystem>();
  ps.sprite = "spark";
  ps.burst = 3;
  ps.sortingLayer = "fx";
  ps.sortingOrder = 1;
  sprite("over", "over", {0, 0, 0}, "top", 0);
  // The burst is released by a step, so without this one there would be no sparks to draw.
  step();
  EXPECT_EQ(drawOrder(), (std::vector<std::string>{"under", "spark", "spark", "spark", "over"}));

  // With the main camera off, the world sprites drop out. The label is recorded among the texts,
  // not the sprites, so it is checked there, and no UI camera was ever made.
  engine.find("Main Camera")->setActive(false);
  GameObject& label = engine.createObject("label");
  label.setLayer("UI");
  label.addComponent<UiText>().text = "hello";
  EXPECT_TRUE(drawOrder().empty());
  ASSERT_EQ(recorder->texts.size(), 1u) << "the UI is drawn with its own (default) view";
  EXPECT_EQ(recorder->texts[0].text, "hello");
}

}  // namespace
