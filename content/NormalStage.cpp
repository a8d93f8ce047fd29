// Normal-stage traffic: each spawner owns a few templates (index 0 lone fish,
// 1 school leader, 2 flock leader) and its own pace. Small fish come often and
// in groups, big ones rarely and alone: a busy sea that still reads clearly.
#include "content/NormalStage.h"

#include <string>
#include <vector>

#include "content/FishRoster.h"
#include "game/fish/FishTypeSpawmControl.h"

namespace reef {
namespace {
struct SpawnerSpec {
  int freeKind;
  int schoolKind;  // 0: none
  int flockKind;   // 0: none (needs a school slot before it)
  float countTime, startWait, distance;
};

// Short first waits, so that the sea fills within a couple of seconds.
constexpr SpawnerSpec kSpawners[] = {
    {1, 2, 1, 6.0f, 0.0f, 0.2f},   {3, 4, 2, 7.2f, 0.3f, 0.2f},    {5, 3, 0, 8.4f, 0.6f, 0.3f},
    {6, 7, 0, 13.2f, 1.2f, 0.5f},  {8, 0, 0, 10.8f, 0.9f, 0.5f},    {9, 0, 0, 14.4f, 2.0f, 1.0f},
    {10, 0, 0, 18.0f, 4.0f, 1.0f}, {11, 0, 0, 22.8f, 6.0f, 1.5f},  {12, 0, 0, 28.8f, 9.0f, 2.0f},
    {4, 0, 0, 9.6f, 0.15f, 0.2f},  {7, 0, 0, 15.6f, 1.5f, 0.5f},
};

std::string freeName(int kind) { return "Fish" + std::to_string(kind) + "FreeSign"; }
}  // namespace

void buildNormalStage(eng::Engine& e, eng::GameObject& normal) {
  // One template per name: spawners that share a kind share its template.
  std::vector<std::pair<std::string, eng::ObjectHandle>> made;
  auto once = [&](const std::string& name, auto build) {
    for (auto& [n, h] : made)
      if (n == name) return h;
    eng::ObjectHandle h = build().handle();
    made.push_back({name, h});
    return h;
  };
  int index = 0;
  for (const SpawnerSpec& s : kSpawners) {
    eng::GameObject& g = e.createObject("Spawner" + std::to_string(++index), &normal);
    auto& sp = g.addComponent<FishTypeSpawmControl>();
    sp.countTime = s.countTime;
    sp.StartWaitTime = s.startWait;
    sp._distance = s.distance;
    sp._pre.push_back(once(freeName(s.freeKind), [&]() -> eng::GameObject& {
      return makeFishTemplate(e, s.freeKind, freeName(s.freeKind));
    }));
    if (s.schoolKind)
      sp._pre.push_back(once("school" + std::to_string(s.schoolKind), [&]() -> eng::GameObject& {
        return makeSchoolLeaderTemplate(e, s.schoolKind, 3, 5);
      }));
    if (s.flockKind)
      sp._pre.push_back(once("flock" + std::to_string(s.flockKind), [&]() -> eng::GameObject& {
        return makeFlockLeaderTemplate(e, s.flockKind, 4, 7);
      }));
  }
}

}  // namespace reef
