#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

namespace eng {

void BoxCollider3D::bounds(Vec3& lo, Vec3& hi) const {
  const Transform& t = gameObject().transform();
  const Vec3 c = t.position() + offset;
  const Vec3 s = t.lossyScale();
  // A mirrored object (negative scale) still has a box of positive extent.
  const Vec3 half{std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f};
  lo = c - half;
  hi = c + half;
}

bool BoxCollider3D::hitByRay(Vec2 worldXY) const {
  if (!isActiveAndEnabled()) return false;
  Vec3 lo, hi;
  bounds(lo, hi);
  return worldXY.x >= lo.x && worldXY.x <= hi.x && worldXY.y >= lo.y && worldXY.y <= hi.y;
}

}  // namespace eng
