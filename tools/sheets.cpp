// Developer tool: renders one contact sheet per sprite group (every sprite of
// the group with its name) as OUTDIR/sheet-<group>.png, for reviewing the art.
// The sheets are developer scenes: only this tool registers them.
// Usage: reefshot_sheets [OUTDIR]   (default docs/art)
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/lib/Program.h"
#include "content/ContactSheet.h"

namespace {
constexpr std::string_view kPrefix = "Sheet:";

// Renders every sheet; the exit code of the tool.
int renderSheets(const reef::ProgramOptions& o, const std::string& out) {
  reef::GameSession s;
  if (!s.start(o)) return 1;
  eng::Engine& e = s.engine();
  reef::registerContactSheets(e);

  std::vector<std::string> sheets;
  for (const std::string& name : e.sceneNames())
    if (name.rfind(kPrefix, 0) == 0) sheets.push_back(name);
  if (sheets.empty()) {
    std::fprintf(stderr, "reefshot_sheets: the sprite catalogue has no sprites\n");
    return 1;
  }
  int code = 0;
  for (const std::string& name : sheets) {
    e.loadSceneNow(name);
    // Two frames settle the scene before the picture.
    e.step(1.0f / 60.0f);
    e.step(1.0f / 60.0f);
    if (!s.screenshot(out + "/sheet-" + name.substr(kPrefix.size()) + ".png")) code = 1;
  }
  return code;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: reefshot_sheets [OUTDIR]\n");
    return 2;
  }
  const std::string out = argc > 1 ? argv[1] : "docs/art";
  reef::ProgramOptions o;
  o.headless = true;
  o.width = 1600;
  o.height = 1000;
  o.prefs = out + "/.sheets.sqlite";  // a throw-away store: the sheets read nothing from it
  std::remove(o.prefs.c_str());
  const int code = renderSheets(o, out);  // the store is closed when this returns
  std::remove(o.prefs.c_str());
  return code;
}
