/*
 * Lines fish up behind a leader and repeats a turn further down the file: each fish waits its
 * distance over its speed, so it turns about where the leader did.
 */
#include "game/fish/SchoolFile.h"

#include "engine/core/Engine.h"
#include "game/fish/Swim.h"

namespace reef {

std::vector<eng::ObjectHandle> layOutFile(eng::Engine& e, eng::Transform& leader, eng::ObjectHandle tmpl, int count,
                                          float distan,
                                          const std::function<void(eng::GameObject&, float)>& attach) {
  std::vector<eng::ObjectHandle> out;
  Swim* leaderSwim = leader.gameObject().getComponent<Swim>();
  for (int i = 0; i < count; ++i) {
    eng::GameObject* f = e.instantiate(tmpl, {0, 0, 0}, 0);
    // A failed creation ends the file early, so the result may hold fewer than count handles.
    if (!f) break;
    // Fish 0 sits on the leader itself; with distan 0.5, fish 3 sits 1.5 behind.
    const eng::Vec3 back = leader.right() * (distan * static_cast<float>(i));
    f->transform().setPosition(leader.position() - back);
    f->transform().setRight(leader.right());
    if (attach) attach(*f, back.length());
    if (auto* s = f->getComponent<Swim>(); s && leaderSwim) s->Speed = leaderSwim->Speed;
    out.push_back(f->handle());
  }
  return out;
}

eng::Task delayedTurn(eng::Engine& e, Swim* swim, float distance, float angle) {
  // A speed of 0 turns at once instead of dividing by zero; 1.5 units at speed 2 wait 0.75
  // seconds.
  const float waitTime = swim && swim->Speed != 0 ? distance / swim->Speed : 0;
  float elapsed = 0;
  for (;;) {
    if (elapsed >= waitTime) {
      if (swim) swim->Rotate(angle);
      co_return;
    }
    elapsed += e.time().deltaTime;
    co_await eng::nextFrame();
  }
}

}  // namespace reef
