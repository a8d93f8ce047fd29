#include "game/progression/LevelSelectionLogic.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/persistence/PrefKeys.h"

namespace reef {
namespace {
bool finite(eng::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The badge picture for a star count; nothing for counts outside 1..3.
const eng::Sprite* badgeFor(const LevelSettings& s, int stars) {
  switch (stars) {
    case 1: return &s.OneStar;
    case 2: return &s.TwoStars;
    case 3: return &s.ThreeStars;
    default: return nullptr;
  }
}
}  // namespace

void LevelSelectionLogic::onCreate() {
  eng::Engine& e = engine();
  if (eng::Camera* main = eng::Camera::main(e)) cam = main->gameObject().getRef<CameraControls>();
  if (!cam)
    for (eng::GameObject* g : e.findWithTag("MainCamera"))
      if ((cam = g->getRef<CameraControls>())) break;
  if (!cam) eng::Log::error("LevelSelectionLogic: the main camera has no CameraControls");

  eng::PrefStore& store = e.prefs();
  if (cam && cam->cameraPosition == CameraPosition::SaveCurrent && keys::currentCamPos.present(store)) {
    // A damaged record (a NaN or an infinity) would carry the camera off the map for good.
    const eng::Vec3 saved = keys::currentCamPos.get(store);
    cam->defaultPosition = finite(saved) ? saved : eng::Vec3{0, 0, 0};
  }

  for (LevelList& level : levelList) {
    if (keys::isFinished.present(store, level.LevelIndex)) level.isFinished = keys::isFinished.get(store, level.LevelIndex);
    if (keys::startsCount.present(store, level.LevelIndex))
      level.starsCount = keys::startsCount.get(store, level.LevelIndex);
  }

  // Unlocking flows forward by place in the list, within this one pass.
  for (std::size_t i = 0; i < levelList.size(); ++i) {
    LevelList& level = levelList[i];
    if (level.isFinished) {
      if (const eng::Sprite* badge = badgeFor(level.levelSettings, level.starsCount); badge && level.Stats)
        level.Stats->sprite = *badge;
      if (i + 1 < levelList.size()) {
        LevelList& next = levelList[i + 1];
        next.unlocked = true;
        if (cam && cam->cameraPosition == CameraPosition::WithNextLevel && next.LevelObject)
          cam->defaultPosition = next.LevelObject->transform().position();
      }
    }
    // A level the game has no scene for yet stays locked however far the
    // player has come: its sign could only lead to a dead screen.
    if (lockUnbuilt && level.unlocked && !engine().hasScene("LV" + std::to_string(level.LevelIndex)))
      level.unlocked = false;
    if (level.Stats) level.Stats->gameObject().setActive(level.unlocked);
    if (level.LevelObject)
      level.LevelObject->sprite = level.unlocked ? level.levelSettings.LevelUnlocked : level.levelSettings.LevelLocked;
  }
}

void LevelSelectionLogic::update() {
  eng::Engine& e = engine();
  const eng::Input& in = e.input();
  eng::Camera* view = eng::Camera::main(e);
  // Only a press that began on this map is a tap on it: one that a UI button
  // took (the way home over a level sign) is not, nor one still held from the
  // screen that opened the map.
  if (in.pointerPressed()) {
    m_pressedHere = true;
    m_pressOnButton = in.pressConsumed();
  }
  const bool heldNow = in.pointerHeld() || (in.pointerPressed() && in.pointerReleased());
  if (heldNow && view) {
    // A press and its release in one frame test the point where they happened.
    const eng::Vec3 w = view->screenToWorldPoint({in.pointerPosition().x, in.pointerPosition().y, 0});
    touchPos = {w.x, w.y};
  }
  if (in.pointerHeld()) touchTime += e.time().deltaTime;
  if (in.pointerReleased()) {
    if (m_pressedHere && !m_pressOnButton) select();
    touchTime = 0;
    m_pressedHere = m_pressOnButton = false;
  }
}

void LevelSelectionLogic::select() {
  eng::Engine& e = engine();
  for (const LevelList& level : levelList) {
    if (!level.unlocked || !level.LevelObject || !(touchTime < reactTime)) continue;
    if (!level.LevelObject->bounds().contains(touchPos)) continue;
    const std::string scene = "LV" + std::to_string(level.LevelIndex);
    if (!e.hasScene(scene)) {
      // Nothing would load, and the loading text would pulse for ever.
      eng::Log::error("Level " + std::to_string(level.LevelIndex) + " has no scene " + scene);
      continue;
    }
    e.loadSceneAsync(scene);
    text = true;
    const eng::Camera* view = eng::Camera::main(e);
    const eng::Vec3 at = cam ? cam->transform().position() : (view ? view->transform().position() : eng::Vec3{});
    keys::currentCamPos.set(e.prefs(), at);
  }
}

}  // namespace reef
