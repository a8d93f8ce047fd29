#pragma once
// The level map's camera: one finger pans it (the map follows the finger) and
// every frame it is held so that the view stays inside the map picture.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace reef {

/// Axes along which a drag moves the camera.
enum class DragAxes { XY = 0, X = 1, y = 2 };

/// Where the camera opens.
enum class CameraPosition {
  SaveCurrent = 0,    // where the player last left the map ("currentCamPos")
  WithNextLevel = 1,  // at the level after the last finished one
};

/// An axis-aligned box given by its centre and half sizes.
struct Bounds {
  eng::Vec3 center;
  eng::Vec3 extents;
  eng::Vec3 size() const { return extents * 2.0f; }
  static Bounds fromMinMax(eng::Vec3 lo, eng::Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
};

class CameraControls final : public eng::Behaviour<CameraControls> {
public:
  /// A finger motion of d pixels in a frame moves the camera d × dragSpeed × frame time world units.
  float dragSpeed = 100;
  /// Lower-left corner of the pan rectangle (its centre is the map's centre).
  eng::Vec2 sizeX{-15, -10};
  /// Upper-right corner of the pan rectangle.
  eng::Vec2 sizeY{15, 10};
  DragAxes dragAxes = DragAxes::XY;
  CameraPosition cameraPosition = CameraPosition::SaveCurrent;
  /// Its size on entry is the size of the map picture.
  Bounds bounds;
  /// Opening position of the camera; (0, 0, 0) means none.
  eng::Vec3 defaultPosition{0, 0, 0};

  /// Tags its object "MainCamera", so that the map finds it.
  void onCreate() override;
  /// Moves to defaultPosition and works out the clamp limits (once).
  void onStart() override;
  /// Drag, then clamp.
  void update() override;
  /// The per-frame drag: the first touch's motion moves the camera against the finger.
  void DragCam();

private:
  void clampToMap();

  eng::Vec3 touchPos;  // last finger motion, pixels, y up
  eng::Vec3 moveDir;   // the motion applied
  float mapX = 0, mapY = 0;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  float vertExtent = 0, horzExtent = 0;
};

}  // namespace reef
