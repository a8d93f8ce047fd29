/*
 * Passes each input step on to the review API when there is one, and gives its error codes
 * printable names.
 */
#include "engine/ads/ReviewServices.h"

#include "engine/core/Engine.h"

namespace eng {

const char* reviewErrorCodeName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
  }
  // Reached only by a value outside the enum's three codes.
  return "UnknownError";
}

ReviewServices* ReviewServices::find(const Engine& e) { return e.system<ReviewServices>(); }

void ReviewServices::onInput(Engine& e) {
  if (m_api) m_api->update(e);
}

}  // namespace eng
