#pragma once
// What every single-file formation shares: lining the fish up behind a
// leader, and the delayed repeat of a leader's turn.
#include <functional>

#include "engine/core/GameObject.h"

namespace reef {

class Swim;

/// Creates count fish from tmpl in a file behind `leader` (fish i at i x distan back, the
/// leader's heading and speed), calling attach(fish, distance) on each before its speed is set.
/// Returns the handles in file order.
std::vector<eng::ObjectHandle> layOutFile(eng::Engine& e, eng::Transform& leader, eng::ObjectHandle tmpl, int count,
                                          float distan,
                                          const std::function<void(eng::GameObject&, float)>& attach);

/// Waits until the summed frame time reaches distance / the fish's speed (at once for
/// distance 0), then turns the fish by angle.
eng::Task delayedTurn(eng::Engine& e, Swim* swim, float distance, float angle);

}  // namespace reef
