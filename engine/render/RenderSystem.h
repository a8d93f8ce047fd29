#pragma once
// The render system: raises became-visible / became-invisible for sprite
// renderers against the main camera (frame step 8), handles UI input
// (buttons, tap areas; frame step 1) and draws the sea and the UI (step 10).
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"

namespace eng {

class SpriteRenderer;

class RenderSystem final : public EngineSystem {
public:
  explicit RenderSystem(std::unique_ptr<RenderBackend> backend = nullptr);

  void onInput(Engine& e) override;
  void onVisibility(Engine& e) override;
  void onRender(Engine& e) override;
  void onSceneUnloaded(Engine& e) override;

  SpriteCatalog& catalog() { return m_catalog; }
  RenderBackend* backend() { return m_backend.get(); }
  void setBackend(std::unique_ptr<RenderBackend> b) { m_backend = std::move(b); }

  // Renderers register themselves while enabled.
  void add(SpriteRenderer* r);
  void remove(SpriteRenderer* r);
  std::size_t rendererCount() const { return m_renderers.size(); }

  /// The render system of an engine, or nullptr.
  static RenderSystem* of(const Engine& e) { return e.system<RenderSystem>(); }

private:
  std::unique_ptr<RenderBackend> m_backend;
  SpriteCatalog m_catalog;
  std::vector<SpriteRenderer*> m_renderers;
};

}  // namespace eng
