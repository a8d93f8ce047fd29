// The real program, run headless as a tester would.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/lib/Scenario.h"

namespace fs = std::filesystem;

namespace {
struct RunResult {
  int code;
  std::string err;
};

fs::path tempDir() {
  fs::path d = fs::temp_directory_path() / ("reefshot-test-" + std::to_string(::getpid()));
  fs::create_directories(d);
  return d;
}

RunResult run(const std::string& args) {
  const fs::path err = tempDir() / "stderr.txt";
  const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(REEF_BINARY) + " " + args +
                          " > /dev/null 2> " + err.string();
  const int status = std::system(cmd.c_str());
  std::ifstream f(err);
  std::stringstream ss;
  ss << f.rdbuf();
  return {WEXITSTATUS(status), ss.str()};
}

std::string slurp(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}
}  // namespace

TEST(Program, HeadlessScreenshotOfTheArenaHasTheSizeAndIsNotOneColour) {
  const fs::path png = tempDir() / "arena.png";
  const fs::path prefs = tempDir() / "shot.sqlite";
  fs::remove(prefs);
  RunResult r = run("--headless --frames 30 --size 640x360 --prefs " + prefs.string() + " --screenshot 30:" + png.string());
  ASSERT_EQ(r.code, 0) << r.err;
  SDL_Surface* s = IMG_Load(png.string().c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, 640);
  EXPECT_EQ(s->h, 360);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* px = static_cast<const std::uint32_t*>(rgba->pixels);
  bool varied = false;
  for (int i = 1; i < rgba->w * rgba->h && !varied; ++i) varied = px[i] != px[0];
  EXPECT_TRUE(varied);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
}

TEST(Program, SameSeedAndScenarioGiveTheSameDump) {
  const fs::path script = tempDir() / "play.txt";
  std::ofstream(script) << "# shoot a few times\n0.2 tap 640 200\n0.6 tap 300 300\n1.0 press PlusGun\n1.2 tap 900 250\n";
  std::string dumps[2];
  for (int i = 0; i < 2; ++i) {
    const fs::path prefs = tempDir() / ("det" + std::to_string(i) + ".sqlite");
    const fs::path dump = tempDir() / ("det" + std::to_string(i) + ".json");
    fs::remove(prefs);
    RunResult r = run("--headless --seed 7 --frames 150 --script " + script.string() + " --prefs " + prefs.string() +
                " --dump " + dump.string());
    ASSERT_EQ(r.code, 0) << r.err;
    dumps[i] = slurp(dump);
  }
  EXPECT_FALSE(dumps[0].empty());
  EXPECT_EQ(dumps[0], dumps[1]);
  EXPECT_NE(dumps[0].find("\"gold\""), std::string::npos) << "the taps spent gold";
}

TEST(Program, MalformedScenarioAndUnknownSceneExitNonZero) {
  const fs::path script = tempDir() / "bad.txt";
  std::ofstream(script) << "0.1 tap 10 10\n0.2 tap ten 10\n";
  RunResult bad = run("--headless --frames 10 --script " + script.string());
  EXPECT_NE(bad.code, 0);
  EXPECT_NE(bad.err.find("line 2"), std::string::npos) << bad.err;
  RunResult scene = run("--headless --frames 10 --scene Nowhere --prefs " + (tempDir() / "x.sqlite").string());
  EXPECT_NE(scene.code, 0);
  EXPECT_NE(scene.err.find("Nowhere"), std::string::npos) << scene.err;
  RunResult opt = run("--frames");
  EXPECT_NE(opt.code, 0);
}

TEST(Scenario, ParsesEveryCommandAndReportsTheFirstBadLine) {
  auto ok = reef::parseScenario(
      "0.5 tap 640 200 # comment\n\n1 down 3 4\n1.1 move 5 6\n1.2 up 5 6\n2 press PlusGun\n3 back\n"
      "4 screenshot a.png\n5 dump b.json\n6 quit\n");
  ASSERT_TRUE(ok.ok()) << ok.error;
  ASSERT_EQ(ok.commands.size(), 9u);
  EXPECT_EQ(ok.commands[0].kind, reef::ScenarioCommand::Kind::Tap);
  EXPECT_FLOAT_EQ(ok.commands[0].x, 640);
  EXPECT_EQ(ok.commands[4].arg, "PlusGun");
  EXPECT_EQ(ok.commands[8].kind, reef::ScenarioCommand::Kind::Quit);
  const char* bad[] = {"x tap 1 2", "1 jump", "1 tap 1", "1 press", "1 back now", "-1 quit", "1"};
  for (const char* b : bad) {
    auto r = reef::parseScenario(std::string("0 quit\n") + b + "\n");
    EXPECT_FALSE(r.ok()) << b;
    EXPECT_EQ(r.error.rfind("line 2:", 0), 0u) << r.error;
  }
}
