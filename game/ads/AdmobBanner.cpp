/*
 * Puts a standard banner at the top of the screen through the advertising SDK and logs what
 * happens to it. onStart makes the banner, attaches the handlers, then loads and shows it; each
 * subscription leaves an undo function that onDestroy runs.
 */
#include "game/ads/AdmobBanner.h"

#include "engine/ads/AdServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ads/AdsConfig.h"

namespace reef {

void AdmobBanner::onStart() {
  eng::AdServices* s = eng::AdServices::find(engine());
  // Without an SDK nothing is created, and onDestroy then finds no undo functions to run.
  if (!s || !s->ads()) return;
  bannerView = s->ads()->makeBanner(AdsConfig::bannerUnitId(), eng::AdSize::standardBanner(), eng::AdPosition::Top);
  eng::AdEvents& ev = bannerView->events;
  // The banner outlives this component (it stays on screen), so the handlers
  // come off again in onDestroy.
  auto keep = [&](eng::AdSubscription id, auto& event) {
    // The event is held by reference and the id by value, so the undo function may only run while
    // the banner exists.
    m_unsubscribe.push_back([&event, id] { event.unsubscribe(id); });
  };
  // The handlers capture this as a raw pointer and are attached before load(), so an event raised
  // during loading is not missed.
  keep(ev.loaded.subscribe([this] { HandleAdLoaded(); }), ev.loaded);
  keep(ev.failedToLoad.subscribe([this](const std::string& m) { HandleAdFailedToLoad(m); }), ev.failedToLoad);
  keep(ev.opening.subscribe([this] { HandleAdOpened(); }), ev.opening);
  keep(ev.closed.subscribe([this] { HandleAdClosed(); }), ev.closed);
  keep(ev.leavingApplication.subscribe([this] { HandleAdLeavingApplication(); }), ev.leavingApplication);
  bannerView->load(eng::AdRequest{});
  bannerView->show();
}

void AdmobBanner::onDestroy() {
  // The banner is kept alive by the SDK, so its events still exist here.
  for (auto& undo : m_unsubscribe) undo();
  // Emptying the list keeps a repeated call from unsubscribing twice.
  m_unsubscribe.clear();
}

void AdmobBanner::HandleAdLoaded() { eng::Log::info("HandleAdLoaded event received"); }

void AdmobBanner::HandleAdFailedToLoad(const std::string& message) {
  eng::Log::info("HandleFailedToReceiveAd event received with message: " + message);
}

void AdmobBanner::HandleAdOpened() { eng::Log::info("HandleAdOpened event received"); }

void AdmobBanner::HandleAdClosed() { eng::Log::info("HandleAdClosed event received"); }

void AdmobBanner::HandleAdLeavingApplication() { eng::Log::info("HandleAdLeavingApplication event received"); }

}  // namespace reef
