// The bonus swing starts only once the fish has been seen.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/fish/SwinRotationBonus.h"
#include "support/Arena.h"

// From 90 to 270 is 180 degrees, which takes 5 s at 36 degrees a second.
TEST(SwinRotationBonus, WaitsForVisibilityThenSwingsThirtySixDegreesASecondWithoutWrap) {
  testing_support::ArenaWorld w;
  w.addMainCamera();
  eng::GameObject& g = w.engine.createObject("fish");
  g.transform().setPosition({0, 30, 0});  // off screen
  g.transform().setEulerZ(90);
  g.addComponent<eng::SpriteRenderer>().size = {1, 1};
  auto& b = g.addComponent<reef::SwinRotationBonus>();
  b.a = 270;
  // A full second off screen would add 36 degrees if the swing did not wait.
  w.seconds(1.0);
  EXPECT_FALSE(b._check);
  EXPECT_NEAR(g.transform().eulerZ(), 90, 1e-3);
  g.transform().setPosition({0, 0, 0});
  w.step();  // becomes visible in this frame
  ASSERT_TRUE(b._check);
  w.seconds(2.5);
  EXPECT_NEAR(g.transform().eulerZ(), 180, 1.0) << "passes through 180 on its way";
  // This brings the swing to 5.5 s, past the 5 s it needs, so the heading must hold at 270 without
  // overshooting.
  w.seconds(3.0);
  EXPECT_NEAR(g.transform().eulerZ(), 270, 1e-3);
  g.transform().setPosition({0, 30, 0});
  w.step(2);
  EXPECT_TRUE(b._check) << "leaving the view does not stop it";
}
