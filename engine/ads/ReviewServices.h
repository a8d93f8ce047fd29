#pragma once
// The store review API as an engine system. The host makes the API and adds
// this system; it hands the API the frame (step 1, after UI input) so that
// its operations finish on the main thread. Game code finds the API with
// ReviewServices::find; without the system no review is ever asked for.
#include <memory>

#include "engine/ads/ReviewApi.h"
#include "engine/core/EngineSystem.h"

namespace eng {

class ReviewServices final : public EngineSystem {
public:
  explicit ReviewServices(std::unique_ptr<ReviewApi> api) : m_api(std::move(api)) {}

  /// The review API, or nullptr when the host gave none.
  ReviewApi* api() const { return m_api.get(); }

  /// The engine's review services, or nullptr when the host added none.
  static ReviewServices* find(const Engine& e);

  void onInput(Engine& e) override;

private:
  std::unique_ptr<ReviewApi> m_api;
};

}  // namespace eng
