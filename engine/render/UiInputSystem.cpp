/*
 * Turns a pointer press into one button click or a round of tap calls. Enable and disable notices
 * keep the two pointer lists current, and onInput() tests the buttons first, reaching the tap
 * areas only when none was hit.
 */
#include "engine/render/UiInputSystem.h"

#include <algorithm>

#include "engine/core/Guarded.h"
#include "engine/render/CameraSystem.h"
#include "engine/render/HierarchyOrder.h"
#include "engine/render/Ui.h"

namespace eng {

void UiInputSystem::onAttach(Engine& e) {
  e.components().listen<UiButton>(*this);
  e.components().listen<TapArea>(*this);
}

void UiInputSystem::onComponentEnabled(Component& c) {
  if (auto* b = dynamic_cast<UiButton*>(&c)) m_buttons.push_back(b);
  else if (auto* t = dynamic_cast<TapArea*>(&c)) m_taps.push_back(t);
}

void UiInputSystem::onComponentDisabled(Component& c) {
  // A component of the other kind is simply not found, so both lists can be searched without a
  // cast.
  m_buttons.erase(std::remove(m_buttons.begin(), m_buttons.end(), &c), m_buttons.end());
  m_taps.erase(std::remove(m_taps.begin(), m_taps.end(), &c), m_taps.end());
}

void UiInputSystem::onInput(Engine& e) {
  Input& in = e.input();
  if (!in.pointerPressed()) return;
  const CameraView view = CameraSystem::uiView(e);
  const Vec3 p = view.toWorld(Vec3{in.pointerPosition().x, in.pointerPosition().y, 0});
  const Vec2 at{p.x, p.y};

  UiButton* best = nullptr;
  HierarchyKey bestKey;
  for (UiButton* b : m_buttons) {
    if (!b->interactable || !b->hit(at)) continue;
    // A higher sorting order wins outright. The hierarchy key is built only for a new best or a
    // tie, and creation order settles equal keys.
    if (!best || b->sortingOrder > best->sortingOrder) {
      best = b;
      bestKey = hierarchyKey(b->gameObject());
      continue;
    }
    if (b->sortingOrder < best->sortingOrder) continue;
    HierarchyKey key = hierarchyKey(b->gameObject());
    if (key > bestKey || (key == bestKey && b->creationOrder() > best->creationOrder())) {
      best = b;
      bestKey = std::move(key);
    }
  }
  if (best) {
    // Consumed before the handler runs, so the press is taken whatever the click does.
    in.consumePress();
    Ref<UiButton> button = best->refAs<UiButton>();
    guarded("button click", [&] { button->click(); });
    return;
  }
  // Every tap area in walk order; a handler may disable or destroy others.
  struct Tap {
    HierarchyKey key;
    Ref<TapArea> ref;
  };
  std::vector<Tap> taps;
  for (TapArea* t : m_taps) taps.push_back({hierarchyKey(t->gameObject()), t->refAs<TapArea>()});
  std::stable_sort(taps.begin(), taps.end(), [](const Tap& a, const Tap& b) { return a.key < b.key; });
  // Each reference is tested again just before its call, since an earlier handler may have
  // destroyed or disabled that area.
  for (auto& t : taps)
    if (t.ref && t.ref->isActiveAndEnabled() && t.ref->onTap) guarded("tap", [&] { t.ref->onTap(); });
}

}  // namespace eng
