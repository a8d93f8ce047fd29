#pragma once
// A headless engine with the render system on a recording backend, a main
// camera and a UI camera framed by the screen, and helpers to make sprites.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace render_test {

using namespace eng;
constexpr float kDt = 1.0f / 60.0f;

inline SpriteInfo spriteInfo(std::string file, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
  SpriteInfo info;
  info.file = std::move(file);
  info.size = size;
  info.pivot = pivot;
  return info;
}

/// Records the visibility callbacks of its object ("+name" visible, "-name" invisible).
class VisibilityLog final : public Behaviour<VisibilityLog> {
public:
  std::vector<std::string>* log = nullptr;
  void onBecameVisible() override { put('+'); }
  void onBecameInvisible() override { put('-'); }

private:
  void put(char c) {
    if (log) log->push_back(c + gameObject().name());
  }
};

class RenderFixture : public ::testing::Test {
protected:
  explicit RenderFixture(int w = 1280, int h = 720) {
    engine.screen().width = w;
    engine.screen().height = h;
    auto backend = std::make_unique<RecordingBackend>();
    recorder = backend.get();
    render = &addRenderSystems(engine, std::move(backend));
    render->catalog().add("fish", spriteInfo("fish.svg", {2, 1}));
    render->catalog().add("gun", spriteInfo("gun.svg", {1, 2}, {0.5f, 0.25f}));
    render->catalog().add("bar", spriteInfo("bar.svg", {4, 1}));
  }

  Camera& mainCamera(Vec3 at = {0, 0, -10}) {
    GameObject& g = engine.createObject("Main Camera");
    g.setTag("MainCamera");
    g.transform().setPosition(at);
    return g.addComponent<Camera>();
  }
  Camera& uiCamera(Vec3 at = {0, 0, -10}) {
    GameObject& g = engine.createObject("UICamera");
    g.transform().setPosition(at);
    Camera& c = g.addComponent<Camera>();
    c.isUi = true;
    return c;
  }
  SpriteRenderer& sprite(const std::string& name, const std::string& sprite, Vec3 at,
                         const std::string& layer = "Default", int order = 0) {
    GameObject& g = engine.createObject(name);
    g.transform().setPosition(at);
    auto& r = g.addComponent<SpriteRenderer>();
    r.sprite = sprite;
    r.sortingLayer = layer;
    r.sortingOrder = order;
    return r;
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.step(kDt);
  }
  /// Draws a frame and returns the sprite names in the order they were drawn.
  std::vector<std::string> drawOrder() {
    engine.render();
    std::vector<std::string> out;
    for (const auto& d : recorder->sprites) out.push_back(d.sprite);
    return out;
  }
  const DrawSprite* drawn(const std::string& sprite) const {
    for (const auto& d : recorder->sprites)
      if (d.sprite == sprite) return &d;
    return nullptr;
  }

  std::vector<std::string> events;  // before the engine: its teardown may still report
  Engine engine;
  RenderSystem* render = nullptr;
  RecordingBackend* recorder = nullptr;
};

}  // namespace render_test
