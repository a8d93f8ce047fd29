/*
 * Gives the loading screens their caption pulse, their choice of level scene and their way of
 * starting a load.
 */
#include "game/scenes/LoadingPulse.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace reef {

float pingPong(double t, double length) {
  // Written as a negation so that a NaN length also returns 0; an infinite or NaN t would make
  // fmod yield NaN.
  if (!(length > 0) || !std::isfinite(t)) return 0;
  const double period = 2 * length;
  double phase = std::fmod(std::fabs(t), period);
  // The second half of the period runs backwards: t = 1.25 with length 1 gives phase 1.25, then 2
  // - 1.25 = 0.75.
  if (phase > length) phase = period - phase;
  return static_cast<float>(phase);
}

void pulseLoadingText(eng::UiText& text, double t) { text.color.a = pingPong(t, 1.0); }

namespace {
// The level number of a scene named "LV" followed by decimal digits (no sign,
// no leading zero), or -1.
long long levelNumberOf(const std::string& name) {
  // Twelve characters leave at most ten digits, so n cannot overflow a long long.
  if (name.size() < 3 || name.size() > 12 || name.compare(0, 2, "LV") != 0) return -1;
  if (name[2] == '0') return -1;
  long long n = 0;
  for (std::size_t i = 2; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}
}  // namespace

std::string levelSceneName(const std::vector<std::string>& builtScenes, int n) {
  const std::string exact = "LV" + std::to_string(n);
  std::string best;
  long long bestNumber = 0;
  long long bestDistance = 0;
  for (const std::string& name : builtScenes) {
    if (name == exact) return exact;
    const long long number = levelNumberOf(name);
    if (number < 0) continue;
    // Subtracted as long long, since an extreme n could overflow an int.
    const long long distance = std::llabs(number - static_cast<long long>(n));
    // With LV2 and LV4 built and n = 3, both distances are 1 and LV2 wins, whatever the list
    // order.
    if (best.empty() || distance < bestDistance || (distance == bestDistance && number < bestNumber)) {
      best = name;
      bestNumber = number;
      bestDistance = distance;
    }
  }
  return best;
}

std::shared_ptr<eng::AsyncLoad> loadFromLoadingScreen(eng::Engine& e, const std::string& scene) {
  auto op = e.loadSceneAsync(scene);
  // The failed load is still returned, so a caller waiting for isDone or failed finishes.
  if (op->failed) e.loadScene("Home");
  return op;
}

}  // namespace reef
