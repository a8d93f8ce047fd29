// Renders the documentation screenshots of arena moments that take a long
// round to reach by taps alone (a kill with its reward, the armed rocket, the
// level-up sweep and the bonus formations, the four seas).
// Usage: reefshot_showcase OUTDIR [WxH]   (the screen size, 1280x720 by default)
#include <cstdio>
#include <string>

#include "app/lib/Program.h"
#include "content/FishRoster.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/FishControl.h"
#include "game/arena/FishManage.h"
#include "game/arena/GunControl.h"
#include "game/fish/FishFlockLeaderControl.h"
#include "game/fish/FishFollowLeaderControl.h"
#include "game/fish/Swim.h"

namespace {
void run(eng::Engine& e, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) e.step(1.0f / 60.0f);
}
}  // namespace

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : "docs/screenshots";
  reef::ProgramOptions o;
  o.headless = true;
  o.seed = 5;
  if (argc > 2) {
    int w = 0, h = 0;
    char rest = 0;
    if (std::sscanf(argv[2], "%dx%d%c", &w, &h, &rest) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192) {
      std::fprintf(stderr, "reefshot_showcase: the size must read WxH, each side 64 to 8192 (got %s)\n", argv[2]);
      return 2;
    }
    o.width = w;
    o.height = h;
  }
  o.prefs = out + "/.showcase.sqlite";
  std::remove(o.prefs.c_str());
  {  // the session (and its store) closes before the store file goes
    reef::GameSession s;
    if (!s.start(o)) return 1;
    eng::Engine& e = s.engine();
    e.loadSceneNow("Play");
    run(e, 6.0);

    // A kill: a fish right above the cannon, its coin burst and score text.
    eng::GameObject& t = reef::makeFishTemplate(e, 8, "Fish8FreeSign");
    eng::GameObject* fish = e.instantiate(t.handle(), {-1.5f, 0.3f, 0}, 10);
    fish->getComponent<reef::Swim>()->Speed = 0.3f;
    run(e, 0.3);
    eng::GameObject& net = e.createObject("showcase net");
    fish->getComponent<reef::FishControl>()->hitDame(1000, net.handle());
    run(e, 0.35);
    s.screenshot(out + "/kill.png");

    // The armed rocket.
    reef::GunControl::Instance->ChangtoRocket();
    run(e, 0.7);
    s.screenshot(out + "/rocket.png");

    // The level-up sweep, then the bonus formations.
    reef::FishManage::Instance->ChangeToBonus();
    run(e, 0.25);
    s.screenshot(out + "/wave-start.png");
    run(e, 1.35);
    s.screenshot(out + "/wave.png");
    for (int i = 0; i < 600 && !reef::FishManage::Instance->Bonus->activeSelf(); ++i) run(e, 1.0 / 60);
    run(e, 3.0);
    s.screenshot(out + "/bonus-rows.png");
    run(e, 3.0);
    s.screenshot(out + "/bonus-arches.png");

    // The four seas.
    const char* seas[] = {"bg_reef", "bg_kelp", "bg_deep", "bg_wreck"};
    for (const char* sea : seas) {
      e.loadSceneNow("Play");
      run(e, 8.0);
      e.find("Background")->getComponent<eng::SpriteRenderer>()->sprite = sea;
      run(e, 1.0 / 60);
      s.screenshot(out + "/sea-" + std::string(sea + 3) + ".png");
    }
    // Fish traffic: a school through a turn, a flock, and the busy sea.
    e.loadSceneNow("Play");
    e.find("Normal")->setActive(false);
    run(e, 0.1);
    eng::GameObject& school = reef::makeSchoolLeaderTemplate(e, 3, 6, 7);
    eng::GameObject* leader = e.instantiate(school.handle(), {-6.5f, -1.2f, 0}, 10);
    leader->getComponent<reef::FishFollowLeaderControl>()->FollowStart();
    run(e, 2.2);
    leader->getComponent<reef::Swim>()->Rotate(70);
    run(e, 1.6);
    s.screenshot(out + "/school-turn.png");
    eng::GameObject& flock = reef::makeFlockLeaderTemplate(e, 2, 7, 8);
    eng::GameObject* fl = e.instantiate(flock.handle(), {-5.5f, 1.8f, 0}, -10);
    fl->getComponent<reef::FishFlockLeaderControl>()->FlockStart();
    run(e, 2.5);
    s.screenshot(out + "/flock.png");
    e.loadSceneNow("Play");
    run(e, 40.0);
    s.screenshot(out + "/busy-sea.png");
  }
  std::remove(o.prefs.c_str());
  return 0;
}
