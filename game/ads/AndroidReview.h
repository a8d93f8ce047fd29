#pragma once
// Asks the store for its in-app review dialog: a request sequence (a new API
// client, request a review flow) and, when the request succeeds, a launch
// sequence (launch the flow with the information the request returned). Both
// run as timed sequences that resume in the frame the API's step finished;
// an error is logged with its code's name and ends the exchange. It starts an
// exchange on its own first frame and on every RequestReview call; a second
// exchange while one runs is independent and replaces the client and, later,
// the information. Without review services in the engine nothing is asked.
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ReviewApi.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"

namespace reef {

class AndroidReview final : public eng::Behaviour<AndroidReview> {
public:
  /// The API client, made anew at the start of every request sequence.
  std::shared_ptr<eng::ReviewClient> _client;
  /// Not used.
  std::string errorMessage;
  /// Cleared whenever a sequence ends; nothing sets it.
  bool IsTryingToAskForReview = false;
  /// Set when a request succeeds, cleared when the launch it serves completes.
  std::optional<eng::ReviewInfo> _reviewInfo;

  void onStart() override;
  void remap(const eng::CloneMap& m) override;

  /// Starts a request sequence.
  void RequestReview();

private:
  eng::Task requestFlowOperationRoutine();
  eng::Task launchFlowOperationRoutine();
};

}  // namespace reef
