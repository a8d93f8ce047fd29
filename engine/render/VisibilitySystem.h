#pragma once
// Visibility (frame step 8): a sprite renderer starts invisible without an
// event; became-visible / became-invisible go to the enabled components of
// its object when its bounds start or stop overlapping the main camera's
// view. Deactivation and destruction raise neither.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/StableList.h"

namespace eng {

class SpriteCatalog;
class SpriteRenderer;

class VisibilitySystem final : public EngineSystem {
public:
  /// Renderer sizes and pivots come from the catalogue.
  explicit VisibilitySystem(const SpriteCatalog& catalog) : m_catalog(catalog) {}

  void onAttach(Engine& e) override;
  void onComponentEnabled(Component& c) override;
  void onComponentDisabled(Component& c) override;
  void onVisibility(Engine& e) override;

  /// Renderers enabled on active objects.
  std::size_t rendererCount() const { return m_renderers.size(); }

private:
  const SpriteCatalog& m_catalog;
  struct ListSlot;  // where each renderer keeps its place in m_renderers
  StableList<SpriteRenderer, ListSlot> m_renderers;  // in the order they were enabled
  // The pass's copy of the list, kept for its capacity (a crowd's thousands).
  struct Walked {
    SpriteRenderer* r;
    ObjectHandle obj;
  };
  std::vector<Walked> m_walk;
};

}  // namespace eng
