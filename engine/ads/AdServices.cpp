/*
 * Hands each input step to the advertising SDK and then to the video SDK, skipping either one that
 * the host left null.
 */
#include "engine/ads/AdServices.h"

#include "engine/core/Engine.h"

namespace eng {

const char* showResultName(ShowResult r) {
  switch (r) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: return "Finished";
  }
  return "Failed";
}

AdServices* AdServices::find(const Engine& e) { return e.system<AdServices>(); }

void AdServices::onInput(Engine& e) {
  if (m_ads) m_ads->update(e);
  if (m_videos) m_videos->update(e);
}

}  // namespace eng
