/*
 * Checks that a fresh engine counts its first step as frame 1.
 */
#include <gtest/gtest.h>
#include "engine/core/Engine.h"
TEST(Smoke, Builds) { eng::Engine e; e.step(1.0f/60); EXPECT_EQ(e.time().frameCount, 1u); }
