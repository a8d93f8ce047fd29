#pragma once
// What the renderer needs from a graphics backend. The SDL backend draws to a
// window or, headless, to an off-screen software target; the recording
// backend keeps the draw list for tests.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

/// A textured quad. With an empty file it is a solid rectangle in the tint;
/// with placeholder set it is the magenta-and-black checker of a missing sprite.
struct DrawSprite {
  std::string sprite;      // catalogue name
  std::string file;        // the SVG to rasterise (resolved path)
  bool placeholder = false;
  Vec2 center;             // screen pixels
  Vec2 size;               // screen pixels (after scale)
  Vec2 rasterSize;         // pixel size to rasterise at (scale 1)
  float angle = 0;         // degrees, counter-clockwise on screen
  Color tint{1, 1, 1, 1};
  bool flipX = false, flipY = false;
  Rect uv{0, 0, 1, 1};     // source rectangle in texture fractions, y down from the top (fill)
  Vec2 uvOffset{0, 0};     // texture offset (wraps)
  bool operator==(const DrawSprite&) const = default;
};

struct DrawText {
  std::string text;
  Vec2 pos;                // screen pixels: anchor point (the middle of the capitals)
  float pixelHeight = 16;  // cap height in pixels
  Color color{1, 1, 1, 1};
  Color outline{0, 0, 0, 0};
  int align = 1;           // 0 left, 1 centre, 2 right
  bool bold = true;
  bool operator==(const DrawText&) const = default;
};

struct DrawDisc {
  Vec2 center;             // screen pixels
  float radius = 0;        // pixels
  Color color{1, 1, 1, 1};
  bool operator==(const DrawDisc&) const = default;
};

class RenderBackend {
public:
  virtual ~RenderBackend() = default;
  virtual void beginFrame(int width, int height, Color clear) = 0;
  virtual void drawSprite(const DrawSprite& d) = 0;
  virtual void drawText(const DrawText& d) = 0;
  virtual void drawDisc(const DrawDisc& d) = 0;
  virtual void endFrame() = 0;
  /// Writes the last finished frame as a PNG; false (and an error in the log) on failure.
  virtual bool saveScreenshot(const std::string& path) = 0;
  /// Frees cached resources that the next frame does not use (after a scene change).
  virtual void trim() {}
};

/// Keeps the draw calls of the last frame (tests).
class RecordingBackend final : public RenderBackend {
public:
  void beginFrame(int w, int h, Color c) override {
    // Overwritten in place (their strings keep their capacity), trimmed at the end.
    m_sprites = 0;
    texts.clear();
    discs.clear();
    width = w;
    height = h;
    clear = c;
    ++frames;
  }
  void drawSprite(const DrawSprite& d) override {
    if (m_sprites < sprites.size()) {
      sprites[m_sprites] = d;
    } else {
      sprites.push_back(d);
      m_sprites = sprites.size() - 1;
    }
    ++m_sprites;
  }
  void drawText(const DrawText& d) override { texts.push_back(d); }
  void drawDisc(const DrawDisc& d) override { discs.push_back(d); }
  void endFrame() override {
    if (m_sprites < sprites.size()) sprites.resize(m_sprites);
  }
  bool saveScreenshot(const std::string&) override { return false; }
  std::vector<DrawSprite> sprites;
  std::vector<DrawText> texts;
  std::vector<DrawDisc> discs;
  int frames = 0;
  int width = 0, height = 0;
  Color clear;

private:
  std::size_t m_sprites = 0;  // drawn this frame
};

}  // namespace eng
