/*
 * Runs the review dialog as two chained coroutines that hand over through members: the first
 * stores the client and the returned information, then starts the second, which launches with
 * them. Each waits by testing its operation's isDone, so the game keeps running meanwhile.
 */
#include "game/ads/AndroidReview.h"

#include "engine/ads/ReviewServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace reef {

void AndroidReview::onStart() { RequestReview(); }

void AndroidReview::remap(const eng::CloneMap&) {
  // A clone runs its own exchanges.
  _client.reset();
  _reviewInfo.reset();
}

void AndroidReview::RequestReview() { startCoroutine(requestFlowOperationRoutine()); }

eng::Task AndroidReview::requestFlowOperationRoutine() {
  eng::Log::info("requestFlowOperationRoutine");
  eng::ReviewServices* services = eng::ReviewServices::find(engine());
  if (!services || !services->api()) co_return;  // no store to ask in this build
  _client = services->api()->makeClient();
  auto request = _client->requestReviewFlow();
  co_await eng::until([request] { return request->isDone(); });
  if (request->error() != eng::ReviewErrorCode::NoError) {
    eng::Log::error(std::string("review info error: ") + eng::reviewErrorCodeName(request->error()));
    IsTryingToAskForReview = false;
    co_return;
  }
  _reviewInfo = request->result();
  startCoroutine(launchFlowOperationRoutine());
}

eng::Task AndroidReview::launchFlowOperationRoutine() {
  eng::Log::info("launchFlowOperationRoutine");
  // The client and the information as they are now: a later request may replace both.
  std::shared_ptr<eng::ReviewClient> client = _client;
  // A missing value falls back to a default-built ReviewInfo and the launch still goes ahead; only
  // a missing client ends the sequence here.
  const eng::ReviewInfo info = _reviewInfo.value_or(eng::ReviewInfo{});
  if (!client) co_return;
  auto launch = client->launchReviewFlow(info);
  co_await eng::until([launch] { return launch->isDone(); });
  // Cleared before the error test, so the information is dropped whether the launch succeeded or
  // failed.
  _reviewInfo.reset();
  if (launch->error() != eng::ReviewErrorCode::NoError) {
    eng::Log::error(std::string("review launch error: ") + eng::reviewErrorCodeName(launch->error()));
    IsTryingToAskForReview = false;
    co_return;
  }
  // After a successful launch the flag stays as it is for one more frame, while a failure clears
  // it at once.
  co_await eng::nextFrame();
  IsTryingToAskForReview = false;
}

}  // namespace reef
