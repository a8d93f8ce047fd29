// Renders the status screen's documentation screenshots at the three screen
// shapes it is laid out for (4:3, 16:9, 19.5:9): a first run with every
// character locked, and a save with some unlocked, one equipped, soul and
// money to spend. Usage: reefshot_statusshots [OUTDIR]   (default docs/screenshots)
#include <cstdio>
#include <string>

#include "app/lib/Program.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Ui.h"

namespace {
struct Shape {
  const char* name;
  int w, h;
};
constexpr Shape kShapes[] = {{"4x3", 1024, 768}, {"16x9", 1280, 720}, {"19x9", 2340, 1080}};

void frames(eng::Engine& e, int n) {
  for (int i = 0; i < n; ++i) e.step(1.0f / 60.0f);
}

// One run of MyHome with the status screen open; false when something failed.
bool shoot(const std::string& out, const Shape& shape, bool progressed) {
  reef::ProgramOptions o;
  o.headless = true;
  o.width = shape.w;
  o.height = shape.h;
  o.prefs = out + "/.status.sqlite";
  std::remove(o.prefs.c_str());
  bool ok = false;
  {  // the session (and its store) closes before the store file goes
    reef::GameSession s;
    if (!s.start(o)) return false;
    eng::Engine& e = s.engine();
    if (progressed) {
      eng::PrefStore& p = e.prefs();
      p.setInt("CharacterUnlock", 6);
      p.setInt("Character", 4);
      p.setInt("SOUL", 61250);
      p.setInt("MONEY", 2400);
      p.setInt("HP", 140);
      p.setInt("STAMINA", 120);
    }
    e.loadSceneNow("MyHome");
    frames(e, 2);
    eng::GameObject* open = e.find("OpenStatus");
    if (open) {
      open->getComponent<eng::UiButton>()->click();
      frames(e, 2);
      ok = s.screenshot(out + "/status-" + (progressed ? "unlocked-" : "locked-") + shape.name + ".png");
    } else {
      std::fprintf(stderr, "reefshot_statusshots: MyHome has no OpenStatus button\n");
    }
  }
  std::remove(o.prefs.c_str());
  return ok;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: reefshot_statusshots [OUTDIR]\n");
    return 2;
  }
  const std::string out = argc > 1 ? argv[1] : "docs/screenshots";
  int code = 0;
  for (const Shape& shape : kShapes)
    for (bool progressed : {false, true})
      if (!shoot(out, shape, progressed)) code = 1;
  return code;
}
