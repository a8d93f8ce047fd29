// reefshot_soak: the real game headless at full speed for a stretch of game
// time, played by a restless player: taps at random and at the fish, changes
// of the cannon's level, and a level-up (with its wave and bonus stage) every
// so often. Built with the sanitizers, any report ends the run; it also
// watches the live objects and the resident memory, prints one summary line
// and fails when the objects pass a bound or the memory keeps growing.
//
//   reefshot_soak [--seconds N] [--seed S] [--prefs PATH] [--max-objects M]
//                 [--rss-growth-mb X] [--levelup-every N]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/lib/Program.h"
#include "app/lib/WholeNumber.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Ui.h"
#include "game/arena/FishManage.h"
#include "game/arena/UiTextSpawmControl.h"
#include "game/persistence/PrefKeys.h"

namespace {
namespace fs = std::filesystem;
// One step is a sixtieth of a game second; main counts its frames with the same 60, so the two
// must change together.
constexpr float kStep = 1.0f / 60.0f;

// The defaults are repeated in kUsage and have to be kept equal there.
struct Options {
  unsigned long long seconds = 120;
  unsigned long long seed = 1;
  std::string prefs;
  unsigned long long maxObjects = 3000;
  unsigned long long rssGrowthMb = 64;
  unsigned long long levelUpEvery = 60;
};

const char* kUsage =
    "usage: reefshot_soak [--seconds N] [--seed S] [--prefs PATH] [--max-objects M] [--rss-growth-mb X]\n"
    "                     [--levelup-every N]\n"
    "  --seconds N        game time to play, 1 to 1000000 (default 120)\n"
    "  --seed S           seed of the game and of the player (default 1)\n"
    "  --prefs PATH       store file (default: a new temporary file, removed at the end)\n"
    "  --max-objects M    fail when more objects than this are alive at once (default 3000)\n"
    "  --rss-growth-mb X  fail when resident memory at the end exceeds that after the first\n"
    "                     quarter of the run by more than X MB (default 64)\n"
    "  --levelup-every N  game seconds between level-ups brought on (default 60; 0: none)\n";

// Arguments are read in pairs of option and value, and a repeated option keeps its last value. A
// lone last argument is an error either way: "--seed" gives "--seed needs a value", "foo" gives
// "unknown option foo".
bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) {
      error = a.rfind("--", 0) == 0 ? a + " needs a value" : "unknown option " + a;
      return false;
    }
    const std::string v = argv[++i];
    // Writes to out only when v is a whole number within the bounds; otherwise it fills error and
    // leaves the default standing.
    auto number = [&](unsigned long long min, unsigned long long max, unsigned long long& out) {
      const std::optional<unsigned long long> n = reef::parseWholeNumber(v, min, max);
      if (!n) {
        error = a + " takes a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                ", got \"" + v + "\"";
        return false;
      }
      out = *n;
      return true;
    };
    bool ok = true;
    // At least one second, so the run has 60 frames or more and at least one sample is taken.
    if (a == "--seconds") ok = number(1, 1000000, o.seconds);
    else if (a == "--seed") ok = number(0, ~0ULL, o.seed);
    else if (a == "--max-objects") ok = number(1, 100000000, o.maxObjects);
    else if (a == "--rss-growth-mb") ok = number(0, 1000000, o.rssGrowthMb);
    else if (a == "--levelup-every") ok = number(0, 1000000, o.levelUpEvery);
    else if (a == "--prefs") o.prefs = v;
    else {
      error = "unknown option " + a;
      return false;
    }
    if (!ok) return false;
  }
  return true;
}

// Resident memory of this process in bytes (0 when /proc cannot tell).
unsigned long long residentBytes() {
  std::ifstream f("/proc/self/statm");
  // Both fields count pages, and the second is the resident part: 25600 pages of 4096 bytes are
  // 100 MB.
  unsigned long long size = 0, resident = 0;
  if (!(f >> size >> resident)) return 0;
  return resident * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
}

double mb(unsigned long long bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// Clicks the first active object that has both the name and a UiButton, and stops there, so a call
// gives at most one click. False means there was no such button; main does not count that as a
// failure.
bool pressButton(eng::Engine& e, const std::string& name) {
  for (eng::GameObject* g : e.activeObjects())
    if (g->name() == name)
      if (auto* b = g->getComponent<eng::UiButton>()) {
        b->click();
        return true;
      }
  return false;
}

// A screen point a little ahead of a fish that is on screen, if there is one.
std::optional<eng::Vec2> aimAtAFish(eng::Engine& e, std::mt19937_64& rng) {
  // Without an arena or a camera there is nothing to aim at, and main falls back to a random
  // point.
  const reef::FishManage* m = reef::FishManage::Instance;
  const eng::Camera* cam = eng::Camera::main(e);
  if (!m || !cam) return std::nullopt;
  std::vector<eng::Vec2> targets;
  for (const eng::ObjectHandle& h : m->_FishMange) {
    const eng::GameObject* g = h.get();
    // The list may hold handles whose object is gone or switched off.
    if (!g || !g->activeInHierarchy()) continue;
    // The lead is added in the world, along the fish's own right axis, so it turns with the fish
    // before being projected to the screen.
    const eng::Vec3 s = cam->worldToScreenPoint(g->transform().position() + g->transform().right() * 0.3f);
    // Points within 20 pixels of an edge are left out.
    if (s.x < 20 || s.y < 20 || s.x > e.screen().width - 20 || s.y > e.screen().height - 20) continue;
    targets.push_back({s.x, s.y});
  }
  // Must come before the draw: size() - 1 on an empty list would wrap round to a huge index.
  if (targets.empty()) return std::nullopt;
  return targets[std::uniform_int_distribution<std::size_t>(0, targets.size() - 1)(rng)];
}

}  // namespace

// Exits with 0 when the soak passed, 1 when the game did not start or a bound was broken, and 2
// for bad arguments or no temporary folder.
int main(int argc, char** argv) {
  Options o;
  std::string error;
  if (!parseOptions(argc, argv, o, error)) {
    std::fprintf(stderr, "reefshot_soak: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  // The last argument 0 keeps a driver already set in the environment. Both must be set before the
  // session starts.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::error_code ec;
  std::string tempDir;
  if (o.prefs.empty()) {
    std::string templ = (fs::temp_directory_path(ec) / "reef-soak-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so templ holds the folder's path
    // afterwards.
    if (!mkdtemp(templ.data())) {
      std::fprintf(stderr, "reefshot_soak: cannot make a temporary folder\n");
      return 2;
    }
    tempDir = templ;
    o.prefs = tempDir + "/prefs.sqlite";
  }

  // The session lives in the block below, so it is destroyed before the temporary folder with its
  // store is removed.
  int code = 0;
  {
    reef::ProgramOptions po;
    po.headless = true;
    po.seed = o.seed;
    po.prefs = o.prefs;
    reef::GameSession session;
    if (!session.start(po)) {
      std::fprintf(stderr, "reefshot_soak: the game could not start headless\n");
      return 1;
    }
    eng::Engine& e = session.engine();
    e.loadSceneNow("Play");
    eng::PrefStore& store = e.prefs();

    // The player has a generator of its own, seeded apart from the game's, so its draws do not
    // disturb the game's and repeat for the same --seed.
    std::mt19937_64 rng(o.seed ^ 0x5eed5eedULL);
    std::uniform_real_distribution<double> gap(0.1, 0.5), chance(0, 1);
    std::uniform_real_distribution<float> x(40.0f, static_cast<float>(po.width) - 40.0f),
        y(40.0f, static_cast<float>(po.height) - 140.0f);

    // By default 120 s make 7200 frames, with the first quarter ending at frame 1800.
    const long long frames = static_cast<long long>(o.seconds) * 60;
    const long long quarter = frames / 4;
    double nextTap = gap(rng), nextLevelUp = static_cast<double>(o.levelUpEvery);
    bool releasePending = false;
    eng::Vec2 releaseAt;
    // objMin starts at the largest value so that the first sample replaces it.
    unsigned long long objMin = ~0ULL, objMax = 0, samples = 0, rssStart = 0, rssPeak = 0, rssWarm = 0, rssEnd = 0;
    double objSum = 0;
    // A store given with --prefs may start at a higher level, so level-ups are counted as a
    // difference.
    const int startLevel = reef::keys::level.get(store);
    unsigned long long topUps = 0;
    const auto wallStart = std::chrono::steady_clock::now();

    for (long long frame = 1; frame <= frames; ++frame) {
      const double t = static_cast<double>(frame) / 60.0;
      // The finger is lifted one frame after it went down, so press and release fall in separate
      // steps. Taps are at least 0.1 s, or 6 frames, apart, so the release is always queued before
      // the next press.
      if (releasePending) {
        e.input().queueUp(releaseAt);
        releasePending = false;
      }
      bool pressPlus = false, pressMinus = false;
      if (t >= nextTap) {
        nextTap = t + gap(rng);
        // One draw picks the action: 4% press plus, 4% press minus, 52% tap at a fish and 40% tap
        // at random. An aimed tap with no fish in view becomes a random one.
        const double c = chance(rng);
        if (c < 0.04) {
          pressPlus = true;
        } else if (c < 0.08) {
          pressMinus = true;
        } else {
          std::optional<eng::Vec2> p;
          if (c < 0.6) p = aimAtAFish(e, rng);
          if (!p) p = eng::Vec2{x(rng), y(rng)};
          e.input().queueDown(*p);
          releasePending = true;
          releaseAt = *p;
        }
      }
      // A level-up is brought on by filling the bar up to the next kill.
      if (o.levelUpEvery > 0 && t >= nextLevelUp && reef::FishManage::Instance &&
          reef::FishManage::Instance->_stt == reef::FishManage::stastus::normal) {
        // Counted from now and not from the due time: a level-up due at 60 s but held back by
        // another stage until 75 s puts the next at 135 s.
        nextLevelUp = t + static_cast<double>(o.levelUpEvery);
        const int level = reef::keys::level.get(store);
        // One point short of the threshold: if the level needs 100, EXP becomes 99 and the game's
        // own scoring has to add the rest.
        reef::keys::EXP.set(store, reef::UiTextSpawmControl::threshold(level) - 1.0f);
      }
      // An empty wallet would end the shooting: the player buys more.
      if (reef::keys::gold.get(store) < 50 && reef::UiTextSpawmControl::Instance) {
        reef::UiTextSpawmControl::Instance->PushGold(2000);
        ++topUps;
      }
      e.step(kStep);
      // The buttons are clicked after the step, so their effect is first seen by the next one.
      if (pressPlus) pressButton(e, "PlusGun");
      if (pressMinus) pressButton(e, "MinusGun");

      // One sample each game second, as walking /proc and the object list every frame is not
      // needed for a trend; the last frame is a sample too.
      if (frame % 60 == 0 || frame == frames) {
        const unsigned long long n = e.allObjects().size();
        objMin = std::min(objMin, n);
        objMax = std::max(objMax, n);
        objSum += static_cast<double>(n);
        ++samples;
        const unsigned long long rss = residentBytes();
        if (rssStart == 0) rssStart = rss;
        rssPeak = std::max(rssPeak, rss);
        // Overwritten until the first quarter ends, then fixed. Runs under 4 s have no sample that
        // early, so the zero test takes their first one.
        if (frame <= quarter || rssWarm == 0) rssWarm = rss;
        rssEnd = rss;
        if (n > o.maxObjects) {
          std::fprintf(stderr, "reefshot_soak: %llu objects alive at %.0f s of game time, above %llu\n", n, t,
                       o.maxObjects);
          code = 1;
          // Leaves only the frame loop; the quit and the summary line still follow.
          break;
        }
      }
    }
    e.sendApplicationQuit();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Taken from the engine's own frame count, so a run that broke off early reports what it
    // really played.
    const double played = static_cast<double>(e.time().frameCount) / 60.0;
    const int levelUps = reef::keys::level.get(store) - startLevel;
    std::printf("soak: %.0f s of game time in %.1f s (%.1f game s per wall s), level-ups %d, gold top-ups %llu, "
                "objects min/mean/max %llu/%.1f/%llu, RSS start/peak/end %.1f/%.1f/%.1f MB (after the first "
                "quarter %.1f MB)\n",
                played, wall, wall > 0 ? played / wall : 0.0, levelUps, topUps, samples ? objMin : 0,
                samples ? objSum / static_cast<double>(samples) : 0.0, objMax, mb(rssStart), mb(rssPeak),
                mb(rssEnd), mb(rssWarm));
    // The limit is added to the warm figure, not subtracted from the end figure, because these are
    // unsigned and memory may have shrunk. With the default, 100 MB after the quarter allows 164
    // MB at the end.
    if (rssEnd > rssWarm + o.rssGrowthMb * 1024ULL * 1024ULL) {
      std::fprintf(stderr, "reefshot_soak: resident memory grew by %.1f MB after the first quarter (limit %llu MB)\n",
                   mb(rssEnd - rssWarm), o.rssGrowthMb);
      code = 1;
    }
    // Asked only when the run had room for two intervals: 120 s with a level-up every 60 s is
    // checked, 90 s is not.
    if (o.levelUpEvery > 0 && o.seconds >= 2 * o.levelUpEvery && levelUps == 0) {
      std::fprintf(stderr, "reefshot_soak: no level-up happened; the soak did not play the game\n");
      code = 1;
    }
  }
  // Only a folder made here is removed; a store named with --prefs stays. With ec a failed removal
  // neither throws nor changes the exit code.
  if (!tempDir.empty()) fs::remove_all(tempDir, ec);
  return code;
}
