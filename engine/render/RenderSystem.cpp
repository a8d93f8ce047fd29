#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <typeinfo>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraSystem.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Ui.h"
#include "engine/render/UiInputSystem.h"
#include "engine/render/VisibilitySystem.h"

namespace eng {
namespace {


// Counter-clockwise with y up, as in world space: (1, 0) turned by 90 degrees becomes (0, 1).
Vec2 rotate(Vec2 v, float deg) {
  const float r = deg * kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

int alignIndex(TextAlign a) {
  switch (a) {
    case TextAlign::Left: return 0;
    case TextAlign::Center: return 1;
    case TextAlign::Right: return 2;
  }
  // Reached only by a value outside the enumerators, which is then centred.
  return 1;
}

constexpr int kDefaultLayer = 1;
}  // namespace

// A sort record for one drawable. The kind tells drawItem() which type to cast c back to, so the
// two must be set together.
struct RenderSystem::Item {
  enum class Kind { Sprite, Image, Text, Particles };
  Kind kind;
  int layer;
  int order;
  std::uint64_t created;  // the component's creation order
  std::uint64_t place;    // UI only: its place in the hierarchy walk (walkRanks)
  const Component* c;
};

struct RenderSystem::DrawSlot {
  static std::size_t& of(const SpriteRenderer* r) { return const_cast<SpriteRenderer*>(r)->m_drawSlot; }
  static std::size_t& of(const UiImage* i) { return const_cast<UiImage*>(i)->m_drawSlot; }
  static std::size_t& of(const UiText* t) { return const_cast<UiText*>(t)->m_drawSlot; }
  static std::size_t& of(const ParticleSystem* p) { return const_cast<ParticleSystem*>(p)->m_drawSlot; }
};

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : m_backend(std::move(backend)) {}

RenderSystem::~RenderSystem() = default;

RenderSystem& addRenderSystems(Engine& e, std::unique_ptr<RenderBackend> backend) {
  auto draw = std::make_unique<RenderSystem>(std::move(backend));
  // Taken before draw is moved from. The move hands over the pointer and leaves the RenderSystem
  // where it is, so the reference stays valid for VisibilitySystem.
  const SpriteCatalog& catalog = draw->catalog();
  e.addSystem(std::make_unique<CameraSystem>());
  e.addSystem(std::make_unique<UiInputSystem>());
  e.addSystem(std::make_unique<VisibilitySystem>(catalog));
  return e.addSystem(std::move(draw));
}

void RenderSystem::onAttach(Engine& e) {
  e.components().listen<SpriteRenderer>(*this);
  e.components().listen<UiImage>(*this);
  e.components().listen<UiFillSprite>(*this);
  e.components().listen<UiText>(*this);
  e.components().listen<ParticleSystem>(*this);
}

// The registry only announces the kinds listened to in onAttach, so the exact
// type picks the list (a mass kill enables and disables tens of thousands).
void RenderSystem::onComponentEnabled(Component& c) {
  const ComponentKind k = c.kind();
  if (k == componentKind<SpriteRenderer>()) m_sprites.add(static_cast<const SpriteRenderer*>(&c));
  else if (k == componentKind<UiText>()) m_texts.add(static_cast<const UiText*>(&c));
  else if (k == componentKind<ParticleSystem>()) m_particles.add(static_cast<const ParticleSystem*>(&c));
  else if (auto* img = dynamic_cast<const UiImage*>(&c)) m_images.add(img);
}

void RenderSystem::onComponentDisabled(Component& c) {
  const ComponentKind k = c.kind();
  if (k == componentKind<SpriteRenderer>()) m_sprites.remove(static_cast<const SpriteRenderer*>(&c));
  else if (k == componentKind<UiText>()) m_texts.remove(static_cast<const UiText*>(&c));
  else if (k == componentKind<ParticleSystem>()) m_particles.remove(static_cast<const ParticleSystem*>(&c));
  else if (auto* img = dynamic_cast<const UiImage*>(&c)) m_images.remove(img);
}

void RenderSystem::onSceneUnloaded(Engine&) {
  if (m_backend) m_backend->trim();
}

// ---------------------------------------------------------------- step 10: drawing

// Numbers every object under the roots of the UI's objects in the order of a
// walk that visits parents before children, roots in creation order and
// children in their order (the order hierarchyKey gives), in one pass instead
// of a path and a search among siblings per widget.
void RenderSystem::walkRanks(const std::vector<Item>& ui) {
  std::vector<const GameObject*> roots;
  for (const Item& it : ui) {
    const GameObject* g = &it.c->gameObject();
    while (const GameObject* p = g->parent()) g = p;
    // Many widgets can share a root; each root is kept once so that its tree is walked and
    // numbered once.
    if (std::find(roots.begin(), roots.end(), g) == roots.end()) roots.push_back(g);
  }
  std::sort(roots.begin(), roots.end(),
            [](const GameObject* a, const GameObject* b) { return a->creationIndex() < b->creationIndex(); });
  std::uint64_t next = 0;
  std::vector<const GameObject*> stack;
  for (const GameObject* root : roots) {
    stack.push_back(root);
    while (!stack.empty()) {
      const GameObject* g = stack.back();
      stack.pop_back();
      const std::size_t slot = g->id().index;
      if (slot >= m_rank.size()) m_rank.resize(slot + 1, 0);
      // Slots outside these trees may keep numbers from earlier frames. collect() reads only the
      // slots of objects in ui, and each of those is reached from its root and renumbered here.
      m_rank[slot] = next++;
      const auto& kids = g->children();
      // Pushed in reverse, so the first child is popped first and its whole subtree is numbered
      // before the second child.
      for (std::size_t i = kids.size(); i-- > 0;)
        if (const GameObject* k = kids[i].get()) stack.push_back(k);
    }
  }
}

void RenderSystem::collect(std::vector<Item>& sea, std::vector<Item>& ui) {
  auto put = [&](Item::Kind kind, const Component* c, int layer, int order) {
    // Place starts at 0 and stays so for sea items, which lets their comparison fall through to
    // creation order.
    Item it{kind, layer, order, c->creationOrder(), 0, c};
    if (c->gameObject().layer() == "UI") {
      it.layer = 0;  // the UI sorts by order, then by its place in the hierarchy
      ui.push_back(it);
    } else {
      sea.push_back(it);
    }
  };
  for (const SpriteRenderer* r : m_sprites.items())
    if (r) put(Item::Kind::Sprite, r, sortingLayerIndex(r->sortingLayer), r->sortingOrder);
  for (const UiImage* img : m_images.items())
    if (img) put(Item::Kind::Image, img, kDefaultLayer, img->sortingOrder);
  for (const UiText* t : m_texts.items())
    if (t) put(Item::Kind::Text, t, kDefaultLayer, t->sortingOrder);
  for (const ParticleSystem* ps : m_particles.items())
    if (ps) put(Item::Kind::Particles, ps, sortingLayerIndex(ps->sortingLayer), ps->sortingOrder);
  // Ranks can be computed only once ui is complete, and must be copied into the items before the
  // sort below.
  walkRanks(ui);
  for (Item& it : ui) it.place = m_rank[it.c->gameObject().id().index];
  auto less = [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    // Widgets on the same object share a place, so creation order settles which is drawn first.
    if (a.place != b.place) return a.place < b.place;
    return a.created < b.created;
  };
  std::sort(sea.begin(), sea.end(), less);
  std::sort(ui.begin(), ui.end(), less);
}

void RenderSystem::onRender(Engine& e) {
  // Compacting comes before the backend check, so the lists are tidied even when there is nothing
  // to draw to.
  m_sprites.compact();
  m_images.compact();
  m_texts.compact();
  m_particles.compact();
  if (!m_backend) return;
  const Screen s = e.screen();
  Camera* mainCam = Camera::main(e);
  Camera* uiCam = Camera::ui(e);
  Color clear{0, 0, 0, 1};
  if (mainCam) clear = mainCam->background;
  else if (uiCam) clear = uiCam->background;
  m_backend->beginFrame(s.width, s.height, clear);
  std::vector<Item> sea, ui;
  collect(sea, ui);
  // Without a main camera the sea is left out, but the UI is still drawn, if need be in the
  // default view.
  if (mainCam) {
    const CameraView v = mainCam->view();
    for (const Item& it : sea) drawItem(it, v);
  }
  const CameraView uv = CameraSystem::uiView(e);
  for (const Item& it : ui) drawItem(it, uv);
  m_backend->endFrame();
}

void RenderSystem::drawItem(const Item& item, const CameraView& view) {
  switch (item.kind) {
    case Item::Kind::Sprite: drawSpriteRenderer(*static_cast<const SpriteRenderer*>(item.c), view); break;
    case Item::Kind::Image: {
      const auto& img = *static_cast<const UiImage*>(item.c);
      const Transform& t = img.transform();
      const Vec3 sc = t.lossyScale();
      Vec2 size = img.size, centre{0, 0};
      Rect uv{0, 0, 1, 1};
      if (img.filled) {
        const float f = img.fillAmount();
        if (f <= 0) return;
        if (img.fillMethod == FillMethod::Vertical) {
          // Quad and source rectangle shrink together, so the picture is cut off instead of
          // squeezed. With f = 0.25 and a height of 2, the quad is 0.5 high, its centre moves to
          // -0.75 and it covers -1 to -0.5, the lowest quarter.
          uv.minY = 1 - f;  // the bottom part of the image
          centre.y = -(size.y - size.y * f) * 0.5f;
          size.y *= f;
        } else {
          uv.maxX = f;  // the left part (radial fills fall back to it)
          centre.x = -(size.x - size.x * f) * 0.5f;
          size.x *= f;
        }
      }
      const SpriteInfo* info = img.sprite.empty() ? nullptr : m_catalog.entryOf(img.sprite);
      Quad q;
      q.sprite = &img.sprite.name;
      if (info) q.path = &m_catalog.fileOf(img.sprite);
      q.info = info;
      q.solid = img.sprite.empty();
      q.pos = t.position();
      q.angle = t.eulerZ();
      q.scale = {sc.x, sc.y};
      q.size = size;
      q.centre = centre;
      // The full size, not the filled part: uv selects a fraction of the whole image, and the
      // raster size stays the same while the fill changes.
      q.raster = img.size;
      q.uv = uv;
      q.tint = img.color;
      drawQuad(q, view);
      break;
    }
    case Item::Kind::Text: {
      const auto& txt = *static_cast<const UiText*>(item.c);
      if (txt.text.empty() || txt.color.a <= 0) return;
      const Transform& t = txt.transform();
      const Vec3 p = view.toScreen(t.position());
      DrawText d;
      d.text = txt.text;
      d.pos = {p.x, p.y};
      // The font size is in world units; only the vertical scale counts, and its sign is dropped.
      d.pixelHeight = txt.fontSize * view.pixelsPerUnit() * std::fabs(t.lossyScale().y);
      d.color = txt.color;
      d.outline = txt.outline;
      d.align = alignIndex(txt.align);
      d.bold = txt.bold;
      if (d.pixelHeight < 1) return;
      m_backend->drawText(d);
      break;
    }
    case Item::Kind::Particles: {
      const auto& ps = *static_cast<const ParticleSystem*>(item.c);
      const SpriteInfo* info = ps.sprite.empty() ? nullptr : m_catalog.find(ps.sprite);
      Vec2 size{ps.size, ps.size};
      // The size field is the width, and the height follows the sprite's proportions: 0.2 wide
      // with a 64 by 32 sprite gives 0.1 high.
      if (info && info->size.x > 0) size.y = ps.size * info->size.y / info->size.x;
      const float ppu = view.pixelsPerUnit();
      for (const auto& p : ps.particles()) {
        const float k = p.life > 0 ? clamp01(p.age / p.life) : 1.0f;
        Color c = ps.color;
        // Opacity falls linearly with age: at 0.15 s of a 0.6 s life, k is 0.25 and three quarters
        // of the alpha remain.
        c.a *= 1 - k;
        if (c.a <= 0) continue;
        if (ps.sprite.empty()) {
          const Vec3 s = view.toScreen(p.pos);
          m_backend->drawDisc(DrawDisc{{s.x, s.y}, ps.size * 0.5f * ppu, c});
          continue;
        }
        Quad q;
        q.sprite = &ps.sprite;
        q.info = info;
        // Particle positions are already in world space, so the object's own pose and scale are
        // not applied. With path left null, drawQuad() looks up the file itself.
        q.pos = p.pos;
        q.size = q.raster = size;
        q.tint = c;
        drawQuad(q, view);
      }
      break;
    }
  }
}

void RenderSystem::drawSpriteRenderer(const SpriteRenderer& r, const CameraView& view) {
  if (r.sprite.empty() || r.color.a <= 0) return;
  const Transform& t = r.transform();
  const Vec3 sc = t.lossyScale();
  const SpriteInfo* info = m_catalog.entryOf(r.sprite);
  const Vec2 size = r.drawSize();
  const Vec2 pivot = info ? info->pivot : Vec2{0.5f, 0.5f};
  Quad q;
  q.sprite = &r.sprite.name;
  if (info) q.path = &m_catalog.fileOf(r.sprite);
  q.info = info;
  q.pos = t.position();
  q.angle = t.eulerZ() + r.visualAngle;
  q.scale = {sc.x * r.visualScale.x, sc.y * r.visualScale.y};
  q.size = q.raster = size;
  // Offset from the pivot to the quad's middle: a pivot of (0.5, 0) on a sprite 2 high gives (0,
  // 1), so the sprite stands on its position.
  q.centre = {(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
  q.uvOffset = r.textureOffset;
  q.tint = r.color;
  q.flipX = r.flipX;
  q.flipY = r.flipY;
  drawQuad(q, view);
}

void RenderSystem::drawQuad(const Quad& q, const CameraView& view) {
  const float ppu = view.pixelsPerUnit();
  const float w = q.size.x * q.scale.x, h = q.size.y * q.scale.y;
  // This object is reused, so every field must be written before drawSprite(); one left out would
  // keep the previous quad's value.
  DrawSprite& d = m_draw;
  d.size = {std::fabs(w) * ppu, std::fabs(h) * ppu};
  if (d.size.x < 0.01f || d.size.y < 0.01f) return;
  // The offset is scaled with its sign and then rotated, so the quad turns about the object's
  // position and not about its own middle.
  const Vec2 local = rotate({q.centre.x * q.scale.x, q.centre.y * q.scale.y}, q.angle);
  const Vec3 c = view.toScreen(Vec3{q.pos.x + local.x, q.pos.y + local.y, q.pos.z});
  d.center = {c.x, c.y};
  // Skip quads wholly off the screen (the bounding circle of the rotated quad).
  const float reach = 0.5f * std::sqrt(d.size.x * d.size.x + d.size.y * d.size.y);
  if (d.center.x + reach < 0 || d.center.y + reach < 0 || d.center.x - reach > static_cast<float>(view.width) ||
      d.center.y - reach > static_cast<float>(view.height))
    return;
  if (q.sprite) d.sprite.assign(*q.sprite);
  else d.sprite.clear();
  d.file.clear();
  d.placeholder = false;
  // A solid quad leaves the file empty and placeholder false, which the backend takes as a plain
  // rectangle in the tint.
  if (!q.solid) {
    if (q.info) d.file.assign(q.path ? *q.path : m_catalog.pathOf(d.sprite));
    else d.placeholder = true;
  }
  // Scale is left out, so an object that grows or shrinks keeps asking for the same raster size.
  d.rasterSize = {std::fabs(q.raster.x) * ppu, std::fabs(q.raster.y) * ppu};
  d.angle = q.angle;
  d.tint = q.tint;
  // The size above lost its sign, so a negative scale becomes a flip here; together with a set
  // flipX the two cancel out.
  d.flipX = q.flipX != (w < 0);
  d.flipY = q.flipY != (h < 0);
  d.uv = q.uv;
  d.uvOffset = q.uvOffset;
  m_backend->drawSprite(d);
}

}  // namespace eng
