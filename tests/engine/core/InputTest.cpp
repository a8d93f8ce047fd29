// The input queue the hosts feed: points that are not finite never reach the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Log.h"

using namespace eng;

namespace {
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct BadPointCase {
  const char* name;
  void (Input::*queue)(Vec2);
  Vec2 point;
};

void PrintTo(const BadPointCase& c, std::ostream* os) { *os << c.name; }

class InputBadPointTest : public ::testing::TestWithParam<BadPointCase> {};

// The pointer was last seen held at (10, 20); the bad point is queued, then
// a finite move in the same frame, which still applies.
TEST_P(InputBadPointTest, IsDroppedWithOneLogLineAndTheRestOfTheFrameApplies) {
  const BadPointCase& c = GetParam();
  Input in;
  in.queueDown({10, 20});
  in.beginFrame();
  ASSERT_TRUE(in.pointerHeld());

  LogCapture log;
  (in.*c.queue)(c.point);
  in.beginFrame();
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_TRUE(log.contains(LogLevel::Error, "non-finite position")) << (log.errors().empty() ? "" : log.errors()[0]);
  EXPECT_EQ(in.pointerPosition().x, 10);
  EXPECT_EQ(in.pointerPosition().y, 20);
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_FALSE(in.pointerReleased());
  EXPECT_EQ(in.firstTouchPhase(), TouchPhase::Stationary);

  (in.*c.queue)(c.point);
  in.queueMove({30, 40});
  in.beginFrame();
  EXPECT_EQ(log.errors().size(), 2u);
  EXPECT_EQ(in.pointerPosition().x, 30);
  EXPECT_EQ(in.pointerPosition().y, 40);
  EXPECT_EQ(in.firstTouchDelta().x, 20);
  EXPECT_EQ(in.firstTouchDelta().y, 20);
  EXPECT_TRUE(in.pointerHeld());
}

INSTANTIATE_TEST_SUITE_P(
    Points, InputBadPointTest,
    ::testing::Values(BadPointCase{"DownNanX", &Input::queueDown, {kNan, 5}},
                      BadPointCase{"DownInfY", &Input::queueDown, {5, kInf}},
                      BadPointCase{"MoveNanY", &Input::queueMove, {5, kNan}},
                      BadPointCase{"MoveMinusInfX", &Input::queueMove, {-kInf, 5}},
                      BadPointCase{"UpNanBoth", &Input::queueUp, {kNan, kNan}},
                      BadPointCase{"UpInfX", &Input::queueUp, {kInf, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Finite points, even far off any screen, are the host's to decide and pass.
TEST(Input, FinitePointsFarOffTheScreenPass) {
  Input in;
  LogCapture log;
  const float big = std::numeric_limits<float>::max();
  in.queueDown({-big, big});
  in.beginFrame();
  EXPECT_TRUE(in.pointerPressed());
  EXPECT_EQ(in.pointerPosition().x, -big);
  in.queueUp({big, -big});
  in.beginFrame();
  EXPECT_TRUE(in.pointerReleased());
  EXPECT_EQ(in.pointerPosition().y, -big);
  EXPECT_TRUE(log.errors().empty());
}
}  // namespace
