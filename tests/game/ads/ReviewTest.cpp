// The store review exchange on the simulated review API: the log lines of a
// good exchange and of each failing step, the information passed from the
// request to the launch, and the play-count gate that only iOS opens.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ads/SimulatedReview.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "game/ads/AndroidReview.h"
#include "game/ads/ReviewRequest.h"
#include "game/persistence/PrefKeys.h"

namespace {

using eng::ReviewErrorCode;

// An engine with the simulated review API. Store and platform are declared before the engine
// because members are destroyed in reverse order: the engine holds pointers to both and must go
// first.
struct ReviewWorld {
  eng::MemoryPrefStore store;
  eng::Platform platform;
  eng::Engine engine;
  eng::SimulatedReviewApi* api = nullptr;

  explicit ReviewWorld(eng::SimulatedReviewSettings settings = {}) {
    engine.setPrefs(&store);
    engine.setPlatform(&platform);
    // The engine keeps the added services; api is only a borrowed view of them, for reading the
    // counters and making clients.
    api = dynamic_cast<eng::SimulatedReviewApi*>(
        engine.addSystem(eng::makeSimulatedReviewServices(settings)).api());
  }
  // Time moves only through these fixed steps of 1/60 s, so settle()'s 120 frames are two
  // simulated seconds, whatever the real time.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.step(1.0f / 60.0f);
  }
  /// Long enough for both steps to answer.
  void settle() { step(120); }
  // The component gets an object of its own, so a test can destroy it without taking anything else
  // along.
  reef::AndroidReview& addReview() {
    return engine.createObject("AndroidReview").addComponent<reef::AndroidReview>();
  }
};

// The review exchange's own lines, in order (other lines are left out).
std::vector<std::string> exchangeLines(const eng::LogCapture& log) {
  // A line is kept if it names a routine anywhere or begins with "review "; rfind from position 0
  // matches only at the start. Errors get the prefix "E " and any other level "I ", so one string
  // comparison checks order, level and text.
  std::vector<std::string> out;
  for (const eng::LogLine& l : log.lines())
    if (l.text.find("FlowOperationRoutine") != std::string::npos || l.text.rfind("review ", 0) == 0)
      out.push_back((l.level == eng::LogLevel::Error ? "E " : "I ") + l.text);
  return out;
}

// What one exchange should log and count. Launches and dialogs are separate because a launch can
// be tried and fail: that case expects 1 launch and 0 dialogs.
struct ExchangeCase {
  const char* name;
  ReviewErrorCode requestError, launchError;
  std::vector<std::string> lines;
  int launches, dialogs;
};

void PrintTo(const ExchangeCase& c, std::ostream* os) { *os << c.name; }

// Stateless, as each case needs a ReviewWorld built with its own pair of errors.
class ReviewExchange : public ::testing::TestWithParam<ExchangeCase> {};

TEST_P(ReviewExchange, LogsEachStepAndItsError) {
  const ExchangeCase& c = GetParam();
  eng::LogCapture log;
  ReviewWorld w({c.requestError, c.launchError});
  reef::AndroidReview& r = w.addReview();
  // Raised by hand before the first frame, so finding it false at the end shows that the exchange
  // cleared it.
  r.IsTryingToAskForReview = true;
  w.settle();
  EXPECT_EQ(exchangeLines(log), c.lines);
  EXPECT_EQ(w.api->clientsMade(), 1);
  EXPECT_EQ(w.api->requests(), 1);
  EXPECT_EQ(w.api->launches(), c.launches);
  EXPECT_EQ(w.api->dialogsShown(), c.dialogs);
  EXPECT_FALSE(r.IsTryingToAskForReview) << "every ending clears it";
  EXPECT_FALSE(r._reviewInfo) << "the information serves one launch";
  // No coroutine may be left waiting, in the failing cases either.
  EXPECT_EQ(w.engine.coroutineCount(), 0u);
}

// A failed request ends the exchange before the launch line is logged. The last case shows that
// the wording follows the step and not the code: a launch code reported by the request is still an
// "info error".
INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewExchange,
    ::testing::Values(
        ExchangeCase{"both_steps_succeed", ReviewErrorCode::NoError, ReviewErrorCode::NoError,
                     {"I requestFlowOperationRoutine", "I launchFlowOperationRoutine"}, 1, 1},
        ExchangeCase{"request_fails_launch_never_starts", ReviewErrorCode::ErrorRequestingFlow,
                     ReviewErrorCode::NoError,
                     {"I requestFlowOperationRoutine", "E review info error: ErrorRequestingFlow"}, 0, 0},
        ExchangeCase{"launch_fails", ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow,
                     {"I requestFlowOperationRoutine", "I launchFlowOperationRoutine",
                      "E review launch error: ErrorLaunchingFlow"},
                     1, 0},
        ExchangeCase{"request_reports_the_launch_code", ReviewErrorCode::ErrorLaunchingFlow,
                     ReviewErrorCode::NoError,
                     {"I requestFlowOperationRoutine", "E review info error: ErrorLaunchingFlow"}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Steps frame by frame and uses _reviewInfo as the marker: it is set when the request answers and
// cleared when the launch does.
TEST(ReviewExchange, ResumesInTheFrameTheApiAnswersAndClearsOneFrameAfterTheLaunch) {
  eng::LogCapture log;
  ReviewWorld w({ReviewErrorCode::NoError, ReviewErrorCode::NoError, 0.5});
  reef::AndroidReview& r = w.addReview();
  r.IsTryingToAskForReview = true;
  w.step();  // first frame: the request starts
  EXPECT_EQ(w.api->requests(), 1);
  EXPECT_FALSE(r._reviewInfo);
  int frames = 1;
  // The limit keeps an exchange that never answers from hanging the test: 200 frames are about 3.3
  // simulated seconds.
  while (!r._reviewInfo && frames < 200) {
    w.step();
    ++frames;
  }
  // The loop also ends at its limit, so this has to be asserted before the launch is looked at.
  ASSERT_TRUE(r._reviewInfo) << "the request answered";
  EXPECT_EQ(w.api->launches(), 1) << "the launch starts in the frame the request answered";
  EXPECT_TRUE(log.has(eng::LogLevel::Info, "launchFlowOperationRoutine"));
  // The frame count carries on from the first loop, so 400 bounds both waits together.
  while (r._reviewInfo && frames < 400) {
    w.step();
    ++frames;
  }
  ASSERT_FALSE(r._reviewInfo) << "the launch answered";
  EXPECT_TRUE(r.IsTryingToAskForReview) << "cleared one frame after a good launch";
  w.step();
  EXPECT_FALSE(r.IsTryingToAskForReview);
}

TEST(ReviewExchange, EveryRequestReviewStartsAnotherExchangeWithANewClient) {
  ReviewWorld w;
  reef::AndroidReview& r = w.addReview();
  // The component starts its own exchange in its first frame; the two calls below make three. They
  // follow without a frame between them, so the exchanges overlap and must not share their
  // information.
  w.step();
  r.RequestReview();
  r.RequestReview();
  w.settle();
  EXPECT_EQ(w.api->clientsMade(), 3);
  EXPECT_EQ(w.api->requests(), 3);
  EXPECT_EQ(w.api->launches(), 3);
  EXPECT_EQ(w.api->dialogsShown(), 3) << "each launch got the information of its own request";
}

TEST(ReviewExchange, InformationIsSpentByOneLaunch) {
  // The simulated API refuses information it did not issue, or issued and saw launched.
  ReviewWorld w;
  // Drives the API without the component, which would spend the information itself.
  auto client = w.api->makeClient();
  auto request = client->requestReviewFlow();
  EXPECT_FALSE(request->isDone()) << "never answered inside the call";
  w.settle();
  ASSERT_TRUE(request->isDone());
  ASSERT_EQ(request->error(), ReviewErrorCode::NoError);
  auto first = client->launchReviewFlow(request->result());
  // Made before the first launch has answered, and still refused: the same information cannot be
  // used by two launches in flight.
  auto again = client->launchReviewFlow(request->result());
  // Information built by hand, with a number that no request here has issued.
  auto forged = client->launchReviewFlow(eng::ReviewInfo{999});
  w.settle();
  EXPECT_EQ(first->error(), ReviewErrorCode::NoError);
  EXPECT_EQ(again->error(), ReviewErrorCode::ErrorLaunchingFlow);
  EXPECT_EQ(forged->error(), ReviewErrorCode::ErrorLaunchingFlow);
  EXPECT_EQ(w.api->dialogsShown(), 1);
}

TEST(ReviewExchange, DestroyedMidwayEndsQuietly) {
  eng::LogCapture log;
  ReviewWorld w;
  reef::AndroidReview& r = w.addReview();
  // One frame starts the request. The component is then destroyed while the answer is pending.
  w.step();
  w.engine.destroy(&r.gameObject());
  // Gives the request ample time to answer, so a coroutine that outlived its component would log
  // or launch here.
  w.settle();
  EXPECT_EQ(w.api->launches(), 0);
  EXPECT_FALSE(log.has(eng::LogLevel::Info, "launchFlowOperationRoutine"));
  EXPECT_TRUE(log.errors().empty());
}

// Builds its engine by hand because ReviewWorld always adds the review services. The component
// must then make no client, log no error and leave no coroutine.
TEST(ReviewExchange, WithoutReviewServicesNothingIsAsked) {
  eng::LogCapture log;
  eng::MemoryPrefStore store;
  eng::Engine engine;
  engine.setPrefs(&store);
  auto& r = engine.createObject("AndroidReview").addComponent<reef::AndroidReview>();
  for (int i = 0; i < 60; ++i) engine.step(1.0f / 60.0f);
  EXPECT_FALSE(r._client);
  EXPECT_TRUE(log.errors().empty());
  EXPECT_EQ(engine.coroutineCount(), 0u);
}

// A stored play count on one platform, and what the gate should make of it. On iOS the field
// becomes the count plus one, so 1 gives 2.
struct GateCase {
  const char* name;
  eng::PlatformId platform;
  std::optional<int> playTime;  // nothing: no "PlayTime" stored
  bool asks;                    // a second exchange starts
  int playtime;                 // the field afterwards (0: never computed)
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class ReviewGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(ReviewGate, OnlyIosWithAPlayCountAsksAgain) {
  const GateCase& c = GetParam();
  ReviewWorld w;
  w.platform.setPlatformId(c.platform);
  // Without a count the key is left out altogether, which is a different case from a stored 0.
  if (c.playTime) reef::keys::PlayTime.set(w.store, *c.playTime);
  reef::AndroidReview& review = w.addReview();
  auto& gate = w.engine.createObject("ReviewRequest").addComponent<reef::ReviewRequest>();
  // The gate asks through this reference, so its request and the component's own are counted by
  // the same API.
  gate.review = review.refAs<reef::AndroidReview>();
  w.settle();
  // The review component always asks once, on its own first frame.
  EXPECT_EQ(w.api->requests(), c.asks ? 2 : 1);
  // Tells a gate that computed a count but stayed shut, such as 0 giving 1, from one that never
  // got that far and left 0.
  EXPECT_EQ(gate.playtime, c.playtime);
  if (c.playTime) {
    EXPECT_EQ(reef::keys::PlayTime.get(w.store), *c.playTime) << "not written back";
  } else {
    // Reading a missing count must not store a default for it.
    EXPECT_FALSE(w.store.hasKey("PlayTime"));
  }
}

// On iOS the gate opens from a stored 1 upwards. A missing count behaves like 0 and gives 1, -4
// gives -3, and both stay shut. The largest int stays at 2147483647, since adding one would
// overflow, and still asks.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewGate,
    ::testing::Values(GateCase{"desktop_any_count", eng::PlatformId::Desktop, 5, false, 0},
                      GateCase{"headless_any_count", eng::PlatformId::Headless, 5, false, 0},
                      GateCase{"android_any_count", eng::PlatformId::Android, 5, false, 0},
                      GateCase{"web_any_count", eng::PlatformId::Web, 5, false, 0},
                      GateCase{"ios_no_count_stored", eng::PlatformId::IPhone, std::nullopt, false, 1},
                      GateCase{"ios_first_use_zero", eng::PlatformId::IPhone, 0, false, 1},
                      GateCase{"ios_one", eng::PlatformId::IPhone, 1, true, 2},
                      GateCase{"ios_many", eng::PlatformId::IPhone, 40, true, 41},
                      GateCase{"ios_negative", eng::PlatformId::IPhone, -4, false, -3},
                      GateCase{"ios_largest_does_not_wrap", eng::PlatformId::IPhone, 2147483647, true,
                               2147483647}),
    [](const auto& info) { return std::string(info.param.name); });

// A default Platform must match neither mobile system, or a desktop run could take a path meant
// for one of them.
TEST(ReviewGate, TheDesktopProgramIsNeitherAndroidNorIos) {
  const eng::Platform p;
  EXPECT_NE(p.platformId(), eng::PlatformId::Android);
  EXPECT_NE(p.platformId(), eng::PlatformId::IPhone);
}

}  // namespace
