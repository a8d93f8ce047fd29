#pragma once
// The render system: raises became-visible / became-invisible for sprite
// renderers against the main camera (frame step 8), handles UI input
// (buttons, tap areas; frame step 1) and draws the sea and the UI (step 10).
// The sea is drawn by the main camera in sorting layer, order and creation
// order (UI widgets on objects outside the "UI" layer count as layer
// "Default"); then objects on the "UI" layer are drawn by the UI camera, by
// order and then by their place in the hierarchy.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"

namespace eng {

class Camera;
class SpriteRenderer;

class RenderSystem final : public EngineSystem {
public:
  explicit RenderSystem(std::unique_ptr<RenderBackend> backend = nullptr);
  ~RenderSystem() override;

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

  // Cameras register themselves while enabled.
  void addCamera(Camera* c);
  void removeCamera(Camera* c);
  const std::vector<Camera*>& cameras() const { return m_cameras; }
  /// Registers the renderers and cameras that were enabled before this system was added
  /// (runs once; the frame hooks and camera look-ups call it).
  void adoptExisting(const Engine& e);

  /// The view UI objects are laid out and drawn in: the UI camera's, else a
  /// screen-following view at the origin.
  static CameraView uiView(const Engine& e);

  /// The render system of an engine, or nullptr.
  static RenderSystem* of(const Engine& e) { return e.system<RenderSystem>(); }

private:
  struct Item;
  // A quad in world units: the object's pose, the quad's size and centre at
  // scale 1, and what to draw on it.
  struct Quad {
    const std::string* sprite = nullptr;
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
  void collect(Engine& e, std::vector<Item>& sea, std::vector<Item>& ui);
  void drawItem(const Item& item, const CameraView& view);
  void drawSpriteRenderer(const SpriteRenderer& r, const CameraView& view);
  void drawQuad(const Quad& q, const CameraView& view);

  std::unique_ptr<RenderBackend> m_backend;
  SpriteCatalog m_catalog;
  std::vector<SpriteRenderer*> m_renderers;
  std::vector<Camera*> m_cameras;
  bool m_adopted = false;
};

}  // namespace eng
