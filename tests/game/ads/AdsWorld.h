#pragma once
// A headless engine with the simulated advert SDKs and a small scene "Offer":
// an Admobs with its reward popup (hidden) and its offer popup (shown).
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/ads/SimulatedAds.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Ui.h"
#include "game/ads/Admobs.h"
#include "game/persistence/PrefKeys.h"
#include "tests/support/Arena.h"

namespace ads_test {

struct AdsWorld : testing_support::ArenaWorld {
  eng::SimulatedAdSdk* sdk = nullptr;
  eng::SimulatedVideoAdSdk* videos = nullptr;
  eng::SimulatedAdTiming timing;

  explicit AdsWorld(eng::SimulatedOutcome outcome, int w = 1280, int h = 720) : ArenaWorld(w, h) {
    eng::AdServices& s = engine.addSystem(eng::makeSimulatedAdServices(outcome, timing));
    sdk = dynamic_cast<eng::SimulatedAdSdk*>(s.ads());
    videos = dynamic_cast<eng::SimulatedVideoAdSdk*>(s.videos());
    engine.registerScene("Offer", [](eng::Engine& e) {
      eng::GameObject& cam = e.createObject("UICamera");
      cam.transform().setPosition({0, 0, -10});
      cam.addComponent<eng::Camera>().isUi = true;
      eng::GameObject& reward = e.createObject("Thuong");
      reward.setLayer("UI");
      reward.setActive(false);
      eng::GameObject& offer = e.createObject("Offer");
      offer.setLayer("UI");
      auto& a = e.createObject("Ads").addComponent<reef::Admobs>();
      a.thuong = reward.handle();
      a.ads = offer.handle();
    });
  }

  /// Loads the scene now and runs its first frame.
  void go(const std::string& scene) {
    engine.loadSceneNow(scene);
    step();
  }
  /// Loads "Offer" (or another scene with an Admobs) and returns its Admobs.
  reef::Admobs& visit(const std::string& scene = "Offer") {
    go(scene);
    reef::Admobs* a = engine.findFirst<reef::Admobs>();
    if (!a) throw std::logic_error("scene " + scene + " has no Admobs");
    return *a;
  }
  /// Frames until a request made now has loaded (and its event was delivered).
  void waitLoad() { seconds(timing.loadSeconds + 0.1); }
  /// Frames for a whole video to play out and report.
  void waitPlay() { seconds(timing.playSeconds + 0.1); }
  int gold() { return reef::keys::gold.get(store); }
  bool overlayShown() { return engine.find("AdOverlay") != nullptr; }
  bool active(const char* name) {
    eng::GameObject* g = nullptr;
    for (eng::GameObject* o : engine.allObjects())
      if (o->name() == name) g = o;
    return g && g->activeInHierarchy();
  }
  /// Clicks the overlay's close button as a scenario's `press CloseAd` would.
  bool pressCloseAd() {
    eng::GameObject* g = engine.find("CloseAd");
    auto* b = g ? g->getComponent<eng::UiButton>() : nullptr;
    if (!b || !b->interactable) return false;
    b->click();
    return true;
  }
};

}  // namespace ads_test
