/*
 * Plays the store's part in a review with a queue and a clock. A client call returns an unfinished
 * operation at once and queues a Pending with a due time and a closure; update() moves the clock
 * and runs the closures that came due. A request's closure issues an id, and a launch has to bring
 * back an id not yet used.
 */
#include "engine/ads/SimulatedReview.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/Engine.h"

namespace eng {

struct SimulatedReviewApi::Pending {
  double due;
  std::function<void()> answer;
};

// A client hands its calls to the API that made it; one that outlives the API
// gets operations that never finish.
class SimulatedReviewApi::Client final : public ReviewClient {
public:
  // The API holds the one strong reference to the flag, so the weak pointer expires with it; m_api
  // may be used only while it has not.
  Client(SimulatedReviewApi& api, std::weak_ptr<bool> alive) : m_api(api), m_alive(std::move(alive)) {}

  std::shared_ptr<ReviewOperation<ReviewInfo>> requestReviewFlow() override {
    auto op = std::make_shared<ReviewOperation<ReviewInfo>>();
    if (!m_alive.expired()) m_api.startRequest(op);
    return op;
  }
  std::shared_ptr<ReviewOperation<ReviewLaunched>> launchReviewFlow(const ReviewInfo& info) override {
    auto op = std::make_shared<ReviewOperation<ReviewLaunched>>();
    if (!m_alive.expired()) m_api.startLaunch(op, info);
    return op;
  }

private:
  SimulatedReviewApi& m_api;
  std::weak_ptr<bool> m_alive;
};

SimulatedReviewApi::SimulatedReviewApi(SimulatedReviewSettings settings) : m_settings(settings) {}
// Defaulted here, where Pending is complete, because destroying m_pending deletes Pending objects.
SimulatedReviewApi::~SimulatedReviewApi() = default;

std::shared_ptr<ReviewClient> SimulatedReviewApi::makeClient() {
  ++m_clientsMade;
  return std::make_shared<Client>(*this, m_alive);
}

void SimulatedReviewApi::startRequest(std::shared_ptr<ReviewOperation<ReviewInfo>> op) {
  ++m_requests;
  const ReviewErrorCode error = m_settings.requestError;
  // Error and due time are fixed now, so setSettings() affects later steps only. Started at 10.0
  // with a 0.25 delay, this is answered by the first update() at 10.25 or later.
  m_pending.push_back(std::make_unique<Pending>(Pending{m_now + m_settings.answerSeconds, [this, op, error] {
    if (error != ReviewErrorCode::NoError) {
      op->finish(error);
      return;
    }
    const ReviewInfo info{++m_nextInfo};
    m_unusedInfo.push_back(info.id);
    op->finish(ReviewErrorCode::NoError, info);
  }}));
}

void SimulatedReviewApi::startLaunch(std::shared_ptr<ReviewOperation<ReviewLaunched>> op, ReviewInfo info) {
  ++m_launches;
  // Information serves one launch: it is spent when the launch starts.
  const auto it = std::find(m_unusedInfo.begin(), m_unusedInfo.end(), info.id);
  const bool issued = it != m_unusedInfo.end();
  if (issued) m_unusedInfo.erase(it);
  const ReviewErrorCode error = issued ? m_settings.launchError : ReviewErrorCode::ErrorLaunchingFlow;
  m_pending.push_back(std::make_unique<Pending>(Pending{m_now + m_settings.answerSeconds, [this, op, error] {
    if (error == ReviewErrorCode::NoError) ++m_dialogsShown;
    op->finish(error);
  }}));
}

void SimulatedReviewApi::update(Engine& e) {
  m_now = e.time().time;
  // Answers are taken out before they run, so an answer may start another step.
  std::vector<std::unique_ptr<Pending>> due;
  // Moving an entry out leaves a null pointer behind, which the erase below removes.
  for (auto& p : m_pending)
    if (p->due <= m_now) due.push_back(std::move(p));
  m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), nullptr), m_pending.end());
  for (auto& p : due) p->answer();
}

std::unique_ptr<ReviewServices> makeSimulatedReviewServices(SimulatedReviewSettings settings) {
  return std::make_unique<ReviewServices>(std::make_unique<SimulatedReviewApi>(settings));
}

}  // namespace eng
