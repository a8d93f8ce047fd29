#pragma once
// A stand-in for the store review API, for the desktop build and the tests:
// each step answers `answerSeconds` of game time after it was started, with
// the error chosen for that step. A launch with information that no request
// of this API returned, or that served a launch already, fails with
// ErrorLaunchingFlow. It shows no dialog; it counts what it was asked.
#include <memory>
#include <vector>

#include "engine/ads/ReviewApi.h"
#include "engine/ads/ReviewServices.h"

namespace eng {

struct SimulatedReviewSettings {
  ReviewErrorCode requestError = ReviewErrorCode::NoError;  // how every request ends
  ReviewErrorCode launchError = ReviewErrorCode::NoError;   // how every launch with good information ends
  double answerSeconds = 0.25;
};

class SimulatedReviewApi final : public ReviewApi {
public:
  explicit SimulatedReviewApi(SimulatedReviewSettings settings = {});
  ~SimulatedReviewApi() override;

  std::shared_ptr<ReviewClient> makeClient() override;
  void update(Engine& e) override;

  void setSettings(const SimulatedReviewSettings& s) { m_settings = s; }

  // What the game asked for (tests and diagnostics).
  int clientsMade() const { return m_clientsMade; }
  int requests() const { return m_requests; }
  int launches() const { return m_launches; }
  /// Launches that reached the (imaginary) dialog.
  int dialogsShown() const { return m_dialogsShown; }

  class Client;

private:
  struct Pending;
  void startRequest(std::shared_ptr<ReviewOperation<ReviewInfo>> op);
  void startLaunch(std::shared_ptr<ReviewOperation<ReviewLaunched>> op, ReviewInfo info);

  SimulatedReviewSettings m_settings;
  double m_now = 0;  // game time as of the last update
  std::vector<std::unique_ptr<Pending>> m_pending;
  std::vector<std::uint64_t> m_unusedInfo;  // issued by a request, not yet launched
  std::uint64_t m_nextInfo = 0;
  int m_clientsMade = 0, m_requests = 0, m_launches = 0, m_dialogsShown = 0;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

/// The simulated review API as the engine's review services.
std::unique_ptr<ReviewServices> makeSimulatedReviewServices(SimulatedReviewSettings settings = {});

}  // namespace eng
