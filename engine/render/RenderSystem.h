#pragma once
// The drawing system (frame step 10): draws the sea and the UI from its own
// list of enabled drawables (sprite renderers, UI images and texts, particle
// systems). The sea is drawn by the main camera in sorting layer, order and creation
// order (UI widgets on objects outside the "UI" layer count as layer
// "Default"); then objects on the "UI" layer are drawn by the UI camera, by
// order and then by their place in the hierarchy.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/StableList.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"

namespace eng {

class SpriteRenderer;
class UiImage;
class UiText;
class ParticleSystem;

class RenderSystem final : public EngineSystem {
public:
  explicit RenderSystem(std::unique_ptr<RenderBackend> backend = nullptr);
  ~RenderSystem() override;

  void onAttach(Engine& e) override;
  void onComponentEnabled(Component& c) override;
  void onComponentDisabled(Component& c) override;
  void onRender(Engine& e) override;
  void onSceneUnloaded(Engine& e) override;

  SpriteCatalog& catalog() { return m_catalog; }
  RenderBackend* backend() { return m_backend.get(); }
  void setBackend(std::unique_ptr<RenderBackend> b) { m_backend = std::move(b); }

  /// The render system of an engine, or nullptr.
  static RenderSystem* of(const Engine& e) { return e.system<RenderSystem>(); }

private:
  struct Item;
  // A quad in world units: the object's pose, the quad's size and centre at
  // scale 1, and what to draw on it.
  struct Quad {
    const std::string* sprite = nullptr;
    const std::string* path = nullptr;  // the sprite's file when already looked up
    const SpriteInfo* info = nullptr;  // nullptr: placeholder (unless solid)
    bool solid = false;                // a plain rectangle in the tint
    Vec3 pos;
    float angle = 0;
    Vec2 scale{1, 1};
    Vec2 size, centre, raster;
    Rect uv{0, 0, 1, 1};
    Vec2 uvOffset;
    Color tint;
    bool flipX = false, flipY = false;
  };
  void collect(std::vector<Item>& sea, std::vector<Item>& ui);
  void walkRanks(const std::vector<Item>& ui);
  void drawItem(const Item& item, const CameraView& view);
  void drawSpriteRenderer(const SpriteRenderer& r, const CameraView& view);
  void drawQuad(const Quad& q, const CameraView& view);

  std::unique_ptr<RenderBackend> m_backend;
  SpriteCatalog m_catalog;
  DrawSprite m_draw;  // refilled for every quad: its strings keep their capacity
  // This frame's walk order of the objects under the UI's roots, by object slot.
  std::vector<std::uint64_t> m_rank;
  // Where each drawable keeps its place in the list of its kind.
  struct DrawSlot;
  // Enabled drawables on active objects, one list per kind.
  StableList<const SpriteRenderer, DrawSlot> m_sprites;
  StableList<const UiImage, DrawSlot> m_images;
  StableList<const UiText, DrawSlot> m_texts;
  StableList<const ParticleSystem, DrawSlot> m_particles;
};

/// Adds the drawing systems in their frame order (cameras, UI input,
/// visibility, drawing) and returns the drawing one, which holds the sprite
/// catalogue and the backend.
RenderSystem& addRenderSystems(Engine& e, std::unique_ptr<RenderBackend> backend);

}  // namespace eng
