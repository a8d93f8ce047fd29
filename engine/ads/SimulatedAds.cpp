#include "engine/ads/SimulatedAds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/CameraSystem.h"
#include "engine/render/Ui.h"

namespace eng {

namespace {
// Above every screen of the game.
constexpr int kOverlayOrder = 1000;
constexpr int kBannerOrder = 900;
const char* const kNoFill = "No fill";

GameObject& uiObject(Engine& e, const std::string& name, GameObject* parent) {
  GameObject& g = e.createObject(name, parent);
  g.setLayer("UI");
  return g;
}

UiImage& solid(Engine& e, const std::string& name, GameObject& parent, Vec2 size, Color color, int order,
               Vec2 at = {0, 0}, const char* sprite = "") {
  GameObject& g = uiObject(e, name, &parent);
  g.transform().setLocalPosition({at.x, at.y, 0});
  auto& img = g.addComponent<UiImage>();
  img.sprite = sprite;
  img.size = size;
  img.color = color;
  img.sortingOrder = order;
  return img;
}

UiText& label(Engine& e, const std::string& name, GameObject& parent, const std::string& text, float size,
              Vec2 at, Color color, int order) {
  GameObject& g = uiObject(e, name, &parent);
  g.transform().setLocalPosition({at.x, at.y, 0});
  auto& t = g.addComponent<UiText>();
  t.text = text;
  t.fontSize = size;
  t.color = color;
  t.sortingOrder = order;
  return t;
}
}  // namespace

// ---------------------------------------------------------------- the overlay

// The full-screen advert: a dark cover that takes every press, a video frame
// with its title, the time left and a progress bar, and the close button. One
// at a time, shared by both SDKs.
class AdOverlay {
public:
  bool busy() const { return m_busy; }

  void open(Engine& e, const std::string& title, float seconds) {
    m_busy = true;
    m_elapsed = 0;
    m_seconds = seconds;
    m_closePressed = false;
    GameObject& root = uiObject(e, "AdOverlay", nullptr);
    e.dontDestroyOnLoad(root);
    root.addComponent<UiAnchor>().anchor = {0.5f, 0.5f};
    m_root = root.handle();
    // The whole screen: it covers everything and swallows presses.
    UiImage& cover = solid(e, "AdCover", root, {1, 1}, {0.01f, 0.03f, 0.07f, 0.94f}, kOverlayOrder);
    auto& block = cover.gameObject().addComponent<UiButton>();
    block.sortingOrder = kOverlayOrder;
    m_cover = cover.refAs<UiImage>();
    m_block = block.refAs<UiButton>();
    fitCover(e);
    solid(e, "AdFrame", root, {7.2f, 4.05f}, {0.12f, 0.32f, 0.52f, 1}, kOverlayOrder + 1, {0, 0.25f});
    solid(e, "AdPicture", root, {6.9f, 3.75f}, {0.05f, 0.16f, 0.3f, 1}, kOverlayOrder + 2, {0, 0.25f});
    label(e, "AdTitle", root, title, 0.42f, {0, 0.75f}, {1, 1, 1, 1}, kOverlayOrder + 3);
    m_countdown = label(e, "AdCountdown", root, "", 0.26f, {0, -0.35f}, {0.8f, 0.9f, 1, 1}, kOverlayOrder + 3)
                      .refAs<UiText>();
    solid(e, "AdProgressBack", root, {6.0f, 0.14f}, {0.2f, 0.25f, 0.3f, 1}, kOverlayOrder + 3, {0, -2.1f});
    UiImage& bar = solid(e, "AdProgress", root, {6.0f, 0.14f}, {1, 0.85f, 0.3f, 1}, kOverlayOrder + 4, {0, -2.1f});
    bar.filled = true;
    bar.setFillAmount(0);
    m_progress = bar.refAs<UiImage>();
    // The close button in the top right corner of the screen.
    GameObject& corner = uiObject(e, "AdCorner", &root);
    auto& a = corner.addComponent<UiAnchor>();
    a.anchor = {1, 1};
    a.offset = {-0.5f, -0.5f};
    UiImage& close = solid(e, "CloseAd", corner, {0.6f, 0.6f}, {1, 1, 1, 1}, kOverlayOrder + 5, {0, 0}, "ui_close");
    auto& b = close.gameObject().addComponent<UiButton>();
    b.size = {0.6f, 0.6f};
    b.sortingOrder = kOverlayOrder + 5;
    b.onClick = [this] { m_closePressed = true; };
    show();
  }

  /// Advances the play by dt; true once it is over (its time is up or it was closed).
  bool tick(Engine& e, float dt) {
    if (!m_busy) return false;
    if (m_closePressed) return true;
    m_elapsed += dt;
    fitCover(e);
    show();
    // A hair of slack so that 120 steps of 1/60 s make two seconds.
    return m_elapsed + 1e-4f >= m_seconds;
  }
  bool closedEarly() const { return m_closePressed; }

  void close(Engine& e) {
    if (GameObject* g = m_root.get()) e.destroy(g);
    m_root = {};
    m_countdown.reset();
    m_progress.reset();
    m_cover.reset();
    m_block.reset();
    m_busy = false;
  }

private:
  // The cover follows the screen's shape (a window may be resized mid-advert).
  void fitCover(const Engine& e) {
    const CameraView v = CameraSystem::uiView(e);
    const float ppu = v.pixelsPerUnit() > 0 ? v.pixelsPerUnit() : 100;
    const Vec2 size{static_cast<float>(v.width) / ppu + 0.1f, static_cast<float>(v.height) / ppu + 0.1f};
    if (m_cover) m_cover->size = size;
    if (m_block) m_block->size = size;
  }

  void show() {
    const float left = std::max(0.0f, m_seconds - m_elapsed);
    if (m_countdown) m_countdown->text = "Advert ends in " + std::to_string(static_cast<int>(std::ceil(left)));
    if (m_progress) m_progress->setFillAmount(m_seconds > 0 ? m_elapsed / m_seconds : 1);
  }

  bool m_busy = false;
  bool m_closePressed = false;
  float m_elapsed = 0, m_seconds = 0;
  ObjectHandle m_root;
  Ref<UiText> m_countdown;
  Ref<UiImage> m_progress;
  Ref<UiImage> m_cover;
  Ref<UiButton> m_block;
};

// ---------------------------------------------------------------- adverts of the first SDK

// Loading shared by the three kinds: a request finishes loadSeconds later.
struct LoadState {
  bool loading = false, loaded = false;
  float left = 0;
  void start(float seconds) {
    loading = true;
    loaded = false;
    left = seconds;
  }
  /// True in the frame the load ends.
  bool advance(float dt) {
    if (!loading) return false;
    left -= dt;
    if (left > 1e-4f) return false;
    loading = false;
    return true;
  }
};

class SimulatedAdSdk::Banner final : public BannerView {
public:
  void load(const AdRequest&) override {
    if (!destroyed) state.start(loadSeconds);
  }
  void show() override { wanted = true; }
  void hide() override { wanted = false; }
  void destroy() override {
    destroyed = true;
    wanted = false;
  }
  LoadState state;
  float loadSeconds = 0;
  bool wanted = false, destroyed = false;
  ObjectHandle strip;
};

class SimulatedAdSdk::Interstitial final : public InterstitialAd {
public:
  void load(const AdRequest&) override {
    if (!destroyed) state.start(loadSeconds);
  }
  bool isLoaded() const override { return state.loaded && !destroyed; }
  void show() override {
    if (isLoaded()) {
      state.loaded = false;  // one show per load
      showAsked = true;
    }
  }
  void destroy() override { destroyed = true; }
  LoadState state;
  float loadSeconds = 0;
  bool showAsked = false, playing = false, destroyed = false;
};

class SimulatedAdSdk::Rewarded final : public RewardBasedVideoAd {
public:
  void load(const AdRequest&, const std::string& unitId) override {
    ++requests;
    unit = unitId;
    state.start(loadSeconds);
  }
  bool isLoaded() const override { return state.loaded; }
  void show() override {
    if (isLoaded()) {
      state.loaded = false;
      showAsked = true;
    }
  }
  LoadState state;
  float loadSeconds = 0;
  bool showAsked = false, playing = false;
  int requests = 0;
  std::string unit;
};

SimulatedAdSdk::SimulatedAdSdk(SimulatedOutcome outcome, SimulatedAdTiming timing,
                               std::shared_ptr<AdOverlay> overlay)
    : m_outcome(outcome), m_timing(timing), m_overlay(std::move(overlay)), m_rewarded(std::make_unique<Rewarded>()) {
  m_rewarded->loadSeconds = timing.loadSeconds;
}

SimulatedAdSdk::~SimulatedAdSdk() = default;

void SimulatedAdSdk::initialize(const std::string& appId) {
  ++m_initializeCount;
  m_appId = appId;
}

RewardBasedVideoAd& SimulatedAdSdk::rewardBasedVideo() { return *m_rewarded; }

std::shared_ptr<InterstitialAd> SimulatedAdSdk::makeInterstitial(const std::string&) {
  auto ad = std::make_shared<Interstitial>();
  ad->loadSeconds = m_timing.loadSeconds;
  m_interstitials.push_back(ad);
  ++m_interstitialsMade;
  return ad;
}

std::shared_ptr<BannerView> SimulatedAdSdk::makeBanner(const std::string&, AdSize, AdPosition) {
  auto b = std::make_shared<Banner>();
  b->loadSeconds = m_timing.loadSeconds;
  m_banners.push_back(b);
  return b;
}

int SimulatedAdSdk::rewardedVideoRequests() const { return m_rewarded->requests; }
const std::string& SimulatedAdSdk::rewardedVideoUnit() const { return m_rewarded->unit; }

void SimulatedAdSdk::update(Engine& e) {
  const float dt = e.time().deltaTime;
  // Events are collected first and raised last, so that a handler that loads
  // or shows again starts from a settled state and hears of it next frame.
  std::vector<std::function<void()>> events;
  const bool fills = m_outcome != SimulatedOutcome::None;
  // A finished load raises loaded, or failed-to-load when nothing fills. The
  // advert is reached through `hold`, which keeps it alive while its handlers
  // run (a handler may drop the last reference) and is empty once it is gone.
  auto finishLoad = [&](LoadState& s, std::function<std::shared_ptr<AdEvents>()> hold) {
    if (!s.advance(dt)) return;
    s.loaded = fills;
    events.push_back([hold, ok = fills] {
      if (std::shared_ptr<AdEvents> ev = hold()) {
        if (ok) ev->loaded.raise();
        else ev->failedToLoad.raise(kNoFill);
      }
    });
  };

  // Banners: loads, then the strip while a loaded banner is shown.
  for (const std::shared_ptr<Banner>& b : m_banners) {
    std::weak_ptr<Banner> w = b;
    finishLoad(b->state, [w]() -> std::shared_ptr<AdEvents> {
      auto p = w.lock();
      if (!p || p->destroyed) return nullptr;
      return std::shared_ptr<AdEvents>(p, &p->events);
    });
    const bool visible = b->wanted && b->state.loaded && !b->destroyed;
    if (visible && !b->strip) {
      GameObject& root = uiObject(e, "AdBanner", nullptr);
      e.dontDestroyOnLoad(root);
      auto& a = root.addComponent<UiAnchor>();
      a.anchor = {0.5f, 1};
      a.offset = {0, -0.25f};
      solid(e, "AdBannerStrip", root, {3.2f, 0.5f}, {0.93f, 0.95f, 0.98f, 1}, kBannerOrder);
      UiText& t = label(e, "AdBannerText", root, "Test advert", 0.2f, {0, 0}, {0.1f, 0.15f, 0.25f, 1},
                        kBannerOrder + 1);
      t.outline = {0, 0, 0, 0};
      b->strip = root.handle();
    } else if (!visible && b->strip) {
      e.destroy(b->strip);
      b->strip = {};
    }
  }

  // Interstitials: loads, the play and the close.
  m_interstitials.erase(std::remove_if(m_interstitials.begin(), m_interstitials.end(),
                                       [](const std::weak_ptr<Interstitial>& w) { return w.expired(); }),
                        m_interstitials.end());
  for (const std::weak_ptr<Interstitial>& w : m_interstitials) {
    std::shared_ptr<Interstitial> ad = w.lock();
    finishLoad(ad->state, [w]() -> std::shared_ptr<AdEvents> {
      auto p = w.lock();
      if (!p || p->destroyed) return nullptr;
      return std::shared_ptr<AdEvents>(p, &p->events);
    });
    if (ad->playing && ad->destroyed) {  // freed while on screen: it goes without a word
      ad->playing = false;
      m_overlay->close(e);
    } else if (ad->playing && m_overlay->tick(e, dt)) {
      ad->playing = false;
      m_overlay->close(e);
      events.push_back([w] { if (auto p = w.lock(); p && !p->destroyed) p->events.closed.raise(); });
    }
    if (ad->showAsked && !ad->destroyed && !m_overlay->busy()) {
      ad->showAsked = false;
      ad->playing = true;
      m_overlay->open(e, "Advert", m_timing.playSeconds);
      events.push_back([w] { if (auto p = w.lock(); p && !p->destroyed) p->events.opening.raise(); });
    }
  }

  // The shared rewarded video.
  Rewarded& v = *m_rewarded;
  // The SDK owns the shared video for as long as the application runs.
  finishLoad(v.state, [&v] { return std::shared_ptr<AdEvents>(std::shared_ptr<AdEvents>(), &v.events); });
  if (v.playing && m_overlay->tick(e, dt)) {
    v.playing = false;
    // Only a video watched to its end pays.
    const bool paid = m_outcome == SimulatedOutcome::Finish && !m_overlay->closedEarly();
    m_overlay->close(e);
    if (paid) events.push_back([&v] { v.rewarded.raise(AdReward{"coins", 10}); });
    events.push_back([&v] { v.events.closed.raise(); });
  }
  if (v.showAsked && !m_overlay->busy()) {
    v.showAsked = false;
    v.playing = true;
    const char* title = m_outcome == SimulatedOutcome::Fail ? "Rewarded video (breaks off)" : "Rewarded video";
    m_overlay->open(e, title, m_timing.playSeconds);
    events.push_back([&v] { v.events.opening.raise(); });
    events.push_back([&v] { v.started.raise(); });
  }

  for (auto& raise : events) raise();
}

// ---------------------------------------------------------------- the video SDK

SimulatedVideoAdSdk::SimulatedVideoAdSdk(SimulatedOutcome outcome, SimulatedAdTiming timing,
                                         std::shared_ptr<AdOverlay> overlay)
    : m_outcome(outcome), m_timing(timing), m_overlay(std::move(overlay)) {}

bool SimulatedVideoAdSdk::isReady() const {
  return m_outcome != SimulatedOutcome::None && m_stage == Stage::Idle && !m_overlay->busy();
}

void SimulatedVideoAdSdk::show(const std::string& placement, ResultCallback onResult) {
  if (m_stage != Stage::Idle) return;  // one video at a time; the first keeps its callback
  m_shown.push_back(placement);
  m_onResult = std::move(onResult);
  m_stage = isReady() ? Stage::Waiting : Stage::Refused;
}

void SimulatedVideoAdSdk::update(Engine& e) {
  std::optional<ShowResult> result;
  if (m_stage == Stage::Refused) {
    result = ShowResult::Failed;
  } else if (m_stage == Stage::Playing && m_overlay->tick(e, e.time().deltaTime)) {
    const bool early = m_overlay->closedEarly();
    m_overlay->close(e);
    if (early) result = ShowResult::Skipped;
    else if (m_outcome == SimulatedOutcome::Finish) result = ShowResult::Finished;
    else if (m_outcome == SimulatedOutcome::Skip) result = ShowResult::Skipped;
    else result = ShowResult::Failed;
  } else if (m_stage == Stage::Waiting && !m_overlay->busy()) {
    m_stage = Stage::Playing;
    const char* title = m_outcome == SimulatedOutcome::Fail ? "Video (breaks off)" : "Video";
    m_overlay->open(e, title, m_timing.playSeconds);
  }
  if (!result) return;
  m_stage = Stage::Idle;
  ResultCallback cb = std::move(m_onResult);
  m_onResult = nullptr;
  if (cb) cb(*result);
}

std::unique_ptr<AdServices> makeSimulatedAdServices(SimulatedOutcome outcome, SimulatedAdTiming timing) {
  auto overlay = std::make_shared<AdOverlay>();
  return std::make_unique<AdServices>(std::make_unique<SimulatedAdSdk>(outcome, timing, overlay),
                                      std::make_unique<SimulatedVideoAdSdk>(outcome, timing, overlay));
}

}  // namespace eng
