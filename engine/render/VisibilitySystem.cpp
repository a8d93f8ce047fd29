#include "engine/render/VisibilitySystem.h"

#include <algorithm>

#include "engine/core/Guarded.h"
#include "engine/core/Prefetch.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {

struct VisibilitySystem::ListSlot {
  static std::size_t& of(SpriteRenderer* r) { return r->m_visibilitySlot; }
};

void VisibilitySystem::onAttach(Engine& e) { e.components().listen<SpriteRenderer>(*this); }

void VisibilitySystem::onComponentEnabled(Component& c) {
  auto& r = static_cast<SpriteRenderer&>(c);
  r.m_catalog = &m_catalog;
  r.m_listed = true;
  m_renderers.add(&r);
}

void VisibilitySystem::onComponentDisabled(Component& c) {
  auto& r = static_cast<SpriteRenderer&>(c);
  r.m_listed = false;
  m_renderers.remove(&r);
}

void VisibilitySystem::onVisibility(Engine& e) {
  Camera* cam = Camera::main(e);
  if (!cam) return;
  const Rect view = cam->viewRect();
  m_renderers.compact();
  std::vector<Walked> entries = std::move(m_walk);
  entries.clear();
  entries.reserve(m_renderers.size());
  const auto& items = m_renderers.items();
  const std::size_t n = items.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kPrefetchAhead < n && items[i + kPrefetchAhead]) prefetchSpan(items[i + kPrefetchAhead], sizeof(Component));
    // Destruction raises no visibility event, so neither does the pass of the
    // frame at whose end the object goes (a wave's thousands are not even looked at).
    const GameObject& g = items[i]->gameObject();
    if (!g.destroyed()) entries.push_back({items[i], g.handle()});
  }
  // Callbacks may enable, disable or create renderers: walk a copy and skip
  // whatever left the list meanwhile.
  const std::size_t walked = entries.size();
  for (std::size_t i = 0; i < walked; ++i) {
    if (i + kPrefetchAhead < walked)
      if (GameObject* ahead = entries[i + kPrefetchAhead].obj.get()) {
        prefetch(&ahead->transform());
        prefetchSpan(entries[i + kPrefetchAhead].r, sizeof(SpriteRenderer));
      }
    const Walked& en = entries[i];
    GameObject* g = en.obj.get();
    if (!g || g->destroyed() || !en.r->m_listed) continue;
    const bool now = en.r->bounds().overlaps(view);
    if (now == en.r->m_visible) continue;
    en.r->m_visible = now;
    const auto& comps = g->components();
    for (std::size_t k = 0; k < comps.size(); ++k) {
      if (!en.obj.get()) break;
      Component* c = comps[k].get();
      if (!c->isActiveAndEnabled()) continue;
      if (now) guarded("onBecameVisible", [&] { c->onBecameVisible(); });
      else guarded("onBecameInvisible", [&] { c->onBecameInvisible(); });
    }
  }
  m_walk = std::move(entries);
}

}  // namespace eng
