/*
 * Once enabled, waits briefly and then, in an endless coroutine, spawns one randomly chosen
 * template per interval. An empty template list just skips that turn, so templates added later are
 * still picked up.
 */
#include "content/DemoFishEmitter.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace reef {

void DemoFishEmitter::onEnable() { startCoroutine(run()); }

eng::Task DemoFishEmitter::run() {
  co_await eng::seconds(0.3);
  for (;;) {
    emitOne();
    co_await eng::seconds(interval);
  }
}

void DemoFishEmitter::emitOne() {
  eng::Engine& e = engine();
  if (templates.empty()) return;
  eng::Random& rnd = e.random();
  const eng::ObjectHandle t = templates[static_cast<std::size_t>(rnd.range(0, static_cast<int>(templates.size())))];
  const float halfW = static_cast<float>(e.screen().width / 200) + 1.5f;
  const float halfH = static_cast<float>(e.screen().height / 200);
  const bool fromLeft = rnd.range(0, 2) == 0;
  const float y = rnd.range(-halfH + 1.2f, halfH - 0.6f);
  // Zero heads right and 180 left, so the fish swims inward, tilted by up to 15 degrees.
  const float heading = (fromLeft ? 0.0f : 180.0f) + static_cast<float>(rnd.range(-15, 16));
  e.instantiate(t, {fromLeft ? -halfW : halfW, y, 0}, heading);
}

}  // namespace reef
