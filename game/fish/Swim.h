#pragma once
// The swim motion of every fish and formation leader: constant forward speed
// along the local x axis and eased turns requested through Rotate. Each turn
// start is announced on EventRotate (school followers repeat it later).
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"

namespace reef {

class Swim final : public eng::Behaviour<Swim> {
public:
  /// One handler of the rotation-start event; equal when bound to the same object and method.
  struct Event_RotationStart {
    eng::ObjectHandle owner;       // skipped once its object is gone
    const void* target = nullptr;  // the bound component
    const void* method = nullptr;  // identifies the bound method
    std::function<void(float)> fn;
    bool operator==(const Event_RotationStart& o) const { return target == o.target && method == o.method; }

    /// Binds a component's method `void M(float)`.
    template <class T, void (T::*M)(float)>
    static Event_RotationStart bind(T& obj) {
      static const char tag = 0;
      return Event_RotationStart{obj.handle(), &obj, &tag, [p = &obj](float a) { (p->*M)(a); }};
    }
  };

  /// The current turn.
  struct RotateData {
    float rotateDir = 1;
    float angleAbs = 0;
    float stopRotateRadian = 0;  // degrees, despite the name
    float rotatedAngle = 0;
    float rotateDelta = 0;
  };

  std::vector<Event_RotationStart> EventRotate;
  float BoundCircleRadius = 0.5f;
  RotateData mCurRotateData;
  eng::Transform* _tr = nullptr;
  bool acpectRotate = false;
  float RotateSpeed = 90;
  float Speed = 1;

  void onEnable() override;
  void update() override;
  void remap(const eng::CloneMap&) override { _tr = nullptr; }

  /// Requests a turn by angle degrees (positive counter-clockwise); replaces a running turn.
  void Rotate(float angle);
  void addRotateHandler(Event_RotationStart h) { EventRotate.push_back(std::move(h)); }
  /// Removes an equal handler; removing one that is not there changes nothing.
  void removeRotateHandler(const Event_RotationStart& h);

private:
  void StartRotate(float angle);
};

}  // namespace reef
