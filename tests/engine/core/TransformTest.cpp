// Heading arithmetic and parent/child transforms.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace eng;

TEST(Transform, EulerZReadsBackNormalised) {
  Engine e;
  auto& g = e.createObject("g");
  // Headings read back from 0 up to but not including 360: -45 becomes 315, 725 loses two turns
  // and gives 5, and 360 gives 0.
  const float cases[][2] = {{-45, 315}, {0, 0}, {360, 0}, {725, 5}, {-360, 0}, {-135, 225}};
  for (auto& c : cases) {
    g.transform().setEulerZ(c[0]);
    EXPECT_NEAR(g.transform().eulerZ(), c[1], 1e-4) << c[0];
  }
}

TEST(Transform, AxesFollowHeadingAndSettingAnAxisSetsTheHeading) {
  Engine e;
  auto& g = e.createObject("g");
  g.transform().setUp({0, 1, 0});
  EXPECT_NEAR(g.transform().eulerZ(), 0, 1e-4);
  // Angles grow counter-clockwise: right pointing along +y is a quarter turn, which carries up to
  // -x.
  g.transform().setRight({0, 1, 0});
  EXPECT_NEAR(g.transform().eulerZ(), 90, 1e-4);
  EXPECT_NEAR(g.transform().right().y, 1, 1e-5);
  EXPECT_NEAR(g.transform().up().x, -1, 1e-5);
  // This up leans 45 degrees clockwise from +y, so the heading is -45, read back as 315.
  g.transform().setUp(Vec3{1, 1, 0}.normalized());
  EXPECT_NEAR(g.transform().eulerZ(), 315, 1e-3);
  // A zero direction leaves the heading alone.
  g.transform().setUp({0, 0, 0});
  EXPECT_NEAR(g.transform().eulerZ(), 315, 1e-3);
}

TEST(Transform, ChildFollowsParentPoseAndWorldSettersInvertIt) {
  Engine e;
  auto& p = e.createObject("p");
  p.transform().setPosition({2, 1, 0});
  p.transform().setEulerZ(90);
  p.transform().setLocalScale({2, 2, 1});
  auto& c = e.createObject("c", &p);
  c.transform().setLocalPosition({1, 0, 0});
  // The local (1, 0) is scaled to (2, 0), turned to (0, 2) and moved by the parent's (2, 1),
  // giving (2, 3).
  Vec3 w = c.transform().position();
  EXPECT_NEAR(w.x, 2, 1e-5);
  EXPECT_NEAR(w.y, 3, 1e-5);
  // The setter has to undo the parent's move, turn and scale: the local x and y become (-0.5, 1).
  c.transform().setPosition({0, 0, 5});
  Vec3 back = c.transform().position();
  EXPECT_NEAR(back.x, 0, 1e-5);
  EXPECT_NEAR(back.y, 0, 1e-5);
  EXPECT_NEAR(back.z, 5, 1e-5);
  EXPECT_NEAR(c.transform().eulerZ(), 90, 1e-4);
}
