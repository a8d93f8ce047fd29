// The real program, run headless as a tester would.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/StoreDumpText.h"
#include "app/lib/Scenario.h"
#include "engine/prefs/PrefTestFiles.h"
#include "engine/prefs/sqlite/SqlitePrefStore.h"

namespace fs = std::filesystem;

namespace {
// Runs the built program through a shell and judges it from outside, by its exit code, its two
// output streams and the dumps and screenshots it leaves. A test prepares script and save paths,
// passes the arguments to run, then parses or compares the resulting files. File names are fixed
// within one test process, so a test first deletes old files that could change its result. The
// tests expect 2 for arguments refused before the run and 1 for a scenario command that fails
// during it. One test calls parseScenario directly, without the program.
struct RunResult {
  int code;
  std::string err;
  std::string out;
};

// The process id keeps test processes that run at the same time apart. Repeated calls give the
// same folder, and nothing in it is cleared.
fs::path tempDir() {
  fs::path d = fs::temp_directory_path() / ("reefshot-test-" + std::to_string(::getpid()));
  fs::create_directories(d);
  return d;
}

// A file that cannot be opened gives an empty string, the same as an empty file, so a caller that
// must tell them apart needs its own check.
std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

/// Runs the program with args (shell words) and env (NAME=VALUE words put
/// before it); stdout and stderr are kept.
RunResult run(const std::string& args, const std::string& env = "") {
  // Each call overwrites these two files and reads them back before it returns, so calls within
  // one process must not overlap.
  const fs::path err = tempDir() / "stderr.txt";
  const fs::path out = tempDir() / "stdout.txt";
  // The dummy drivers let SDL start without a display or sound device. args is pasted into a shell
  // line, so quoting works in it: --prefs '' passes a real empty argument.
  const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + env + " " + std::string(REEF_BINARY) +
                          " " + args + " > " + out.string() + " 2> " + err.string();
  const int status = std::system(cmd.c_str());
  // std::system returns a wait status, not the exit code itself; WEXITSTATUS extracts the code.
  return {WEXITSTATUS(status), slurp(err), slurp(out)};
}
}  // namespace

TEST(Program, HeadlessScreenshotOfTheArenaHasTheSizeAndIsNotOneColour) {
  const fs::path png = tempDir() / "arena.png";
  const fs::path prefs = tempDir() / "shot.sqlite";
  // Without an old save the picture does not depend on what an earlier run left behind.
  fs::remove(prefs);
  // The screenshot is asked for at frame 30 of 30, so the last frame must still be captured.
  RunResult r = run("--headless --scene Play --frames 30 --size 640x360 --prefs " + prefs.string() + " --screenshot 30:" + png.string());
  ASSERT_EQ(r.code, 0) << r.err;
  SDL_Surface* s = IMG_Load(png.string().c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, 640);
  EXPECT_EQ(s->h, 360);
  // In this format a pixel is four bytes, so one 32-bit comparison covers all its channels.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* px = static_cast<const std::uint32_t*>(rgba->pixels);
  bool varied = false;
  // The loop ends at the first pixel that differs from the top left one; a blank frame is scanned
  // to its end.
  for (int i = 1; i < rgba->w * rgba->h && !varied; ++i) varied = px[i] != px[0];
  EXPECT_TRUE(varied);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
}

// A few seconds of the arena with taps, so that the random traffic decides
// what is hit: each seed twice gives the same dump, and no two seeds agree.
TEST(Program, EachSeedGivesItsOwnRepeatableDump) {
  // Times are in seconds. At 60 frames a second the 300 frames last 5 s, which leaves a second of
  // play after the last tap at 4.0.
  const fs::path script = tempDir() / "play.txt";
  std::ofstream(script) << "# shoot a few times\n0.2 tap 640 200\n0.6 tap 300 300\n1.0 press PlusGun\n1.2 tap 900 250\n"
                           "1.6 tap 640 330\n2.0 tap 520 300\n2.4 tap 760 280\n2.8 tap 640 360\n3.2 tap 600 300\n"
                           "3.6 tap 700 350\n4.0 tap 560 260\n";
  // The last seed is the largest 64-bit value, so a seed cut to fewer bits on its way to the game
  // may show up here.
  const std::vector<std::string> seeds = {"1", "2", "7", "123456789", "18446744073709551615"};
  std::vector<std::string> dumps;
  for (const std::string& seed : seeds) {
    std::string twice[2];
    for (int i = 0; i < 2; ++i) {
      // Each of the two runs has its own save, deleted first. With a shared one, the second run
      // would start from what the first had saved and the dumps could differ for that reason
      // alone.
      const fs::path prefs = tempDir() / ("det-" + seed + "-" + std::to_string(i) + ".sqlite");
      const fs::path dump = tempDir() / ("det-" + seed + "-" + std::to_string(i) + ".json");
      fs::remove(prefs);
      RunResult r = run("--headless --scene Play --seed " + seed + " --frames 300 --script " + script.string() + " --prefs " +
                        prefs.string() + " --dump " + dump.string());
      ASSERT_EQ(r.code, 0) << "seed " << seed << ": " << r.err;
      twice[i] = slurp(dump);
    }
    // Two missing dumps would both read as empty strings and compare equal, so this must be
    // checked as well.
    EXPECT_FALSE(twice[0].empty()) << "seed " << seed;
    EXPECT_EQ(twice[0], twice[1]) << "seed " << seed;
    EXPECT_NE(twice[0].find("\"gold\""), std::string::npos) << "seed " << seed << ": the taps spent gold";
    dumps.push_back(twice[0]);
  }
  // Starting b after a compares each pair once: five seeds give ten pairs.
  for (std::size_t a = 0; a < seeds.size(); ++a)
    for (std::size_t b = a + 1; b < seeds.size(); ++b)
      EXPECT_NE(dumps[a], dumps[b]) << "seeds " << seeds[a] << " and " << seeds[b];
}

// A refused number stops the program before it runs: exit 2, the flag named,
// no dump written.
struct RefusedCase {
  const char* name;
  const char* args;
  const char* flag;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.args; }

class RefusedNumberTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedNumberTest, ExitsNamingTheFlag) {
  const fs::path dump = tempDir() / "refused.json";
  // The cases share this path, so a leftover file would look like a dump written by the refused
  // run.
  fs::remove(dump);
  // The case's arguments go last, so that a flag without a value, such as a bare --frames, really
  // ends the command line and does not swallow the next flag.
  RunResult r = run(std::string("--headless --prefs ") + (tempDir() / "refused.sqlite").string() + " --dump " +
                    dump.string() + " " + GetParam().args);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find(std::string("reefshot: ") + GetParam().flag), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dump));
}

// Several numbers would look fine after being cut to 32 bits: 4294967298 becomes 2 frames,
// 4294968576 a width of 1280 and 4294967297 frame 1. They must be refused on their full value.
// Screenshot frames count from 1, so 0 is refused too.
INSTANTIATE_TEST_SUITE_P(
    Flags, RefusedNumberTest,
    ::testing::Values(RefusedCase{"FramesPast32Bits", "--frames 4294967298", "--frames"},
                      RefusedCase{"FramesPastInt", "--frames 2147483648", "--frames"},
                      RefusedCase{"FramesNegative", "--frames -2", "--frames"},
                      RefusedCase{"FramesEmpty", "--frames ''", "--frames"},
                      RefusedCase{"FramesTrailing", "--frames 10abc", "--frames"},
                      RefusedCase{"FramesPast64Bits", "--frames 99999999999999999999", "--frames"},
                      RefusedCase{"FramesMissing", "--frames", "--frames"},
                      RefusedCase{"SeedNegative", "--seed -1", "--seed"},
                      RefusedCase{"SeedPast64Bits", "--seed 18446744073709551616", "--seed"},
                      RefusedCase{"SeedHex", "--seed 0x10", "--seed"},
                      RefusedCase{"SizeOneSide", "--size 1280", "--size"},
                      RefusedCase{"SizeNoHeight", "--size 1280x", "--size"},
                      RefusedCase{"SizeTrailing", "--size 1280x720junk", "--size"},
                      RefusedCase{"SizeWidthPast32Bits", "--size 4294968576x720", "--size"},
                      RefusedCase{"SizeTooSmall", "--size 63x720", "--size"},
                      RefusedCase{"SizeNegative", "--size -640x360", "--size"},
                      RefusedCase{"ScreenshotFramePast32Bits", "--screenshot 4294967297:a.png", "--screenshot"},
                      RefusedCase{"ScreenshotFrameZero", "--screenshot 0:a.png", "--screenshot"},
                      RefusedCase{"ScreenshotFrameText", "--screenshot x:a.png", "--screenshot"},
                      RefusedCase{"ScreenshotNoPath", "--screenshot 10", "--screenshot"},
                      RefusedCase{"ScreenshotEmptyPath", "--screenshot 10:", "--screenshot"},
                      RefusedCase{"NowNoSuchDay", "--now 2026-02-30T00:00:00", "--now"},
                      RefusedCase{"NowMissing", "--now", "--now"}),
    [](const auto& info) { return std::string(info.param.name); });

// A store with text that is not UTF-8 (written with SQLite directly, as the
// store itself refuses such text) dumps without failing, and the program's
// dump and the save inspector print each value as the same text.
TEST(Program, NonUtf8StoreDumpsAlikeInTheProgramAndTheInspector) {
  preftest::TempDir dir;
  const std::string prefs = dir.file("odd.sqlite");
  {
    // The block closes this store before the raw connection opens the same file.
    auto store = eng::openPrefStore(prefs);
    store->setFloat("ratio", 0.1f);
    store->setInt("gold", 200);
  }
  {
    preftest::RawDb db(prefs);
    // The cast makes SQLite keep the bytes as text without checking that they are UTF-8. One row
    // has the bad bytes in its value, the other in its key, since both end up in the JSON.
    ASSERT_EQ(db.exec("INSERT INTO prefs VALUES ('odd', 'string', CAST(X'FFFE206279746573' AS TEXT));"
                      "INSERT INTO prefs VALUES (CAST(X'6B6579FF' AS TEXT), 'string', 'fine')"),
              SQLITE_OK);
  }
  const std::string dump = dir.file("out.json");
  RunResult program = run("--headless --frames 1 --prefs " + prefs + " --dump " + dump);
  ASSERT_EQ(program.code, 0) << program.err;
  const std::string programDump = slurp(dump);
  RunResult inspector = run("prefs --prefs " + prefs + " dump");
  ASSERT_EQ(inspector.code, 0) << inspector.err;

  // The program's dump has other sections besides the save, so the key search starts at the prefs
  // object. The inspector prints that object alone and needs no offset.
  const std::size_t prefsAt = programDump.find("\"prefs\": {");
  ASSERT_NE(prefsAt, std::string::npos) << programDump;
  // The UTF-8 form of U+FFFD, the replacement character. Each bad byte becomes one of them, so the
  // two bytes before " bytes" give two.
  const std::string R = "\xEF\xBF\xBD";
  struct Expected {
    std::string key, text;
  };
  for (const Expected& e : {Expected{"odd", "\"" + R + R + " bytes\""}, Expected{"key" + R, "\"fine\""},
                            Expected{"ratio", "0.1"}}) {
    // The raw text is compared because parsing would hide a difference in spelling, such as 0.1
    // against 1e-1.
    EXPECT_EQ(storedump::valueText(programDump, e.key, prefsAt), e.text) << e.key;
    EXPECT_EQ(storedump::valueText(inspector.out, e.key), e.text) << e.key;
  }
  // Comparing the parsed objects covers the remaining keys and ignores the different nesting and
  // indentation of the two outputs.
  EXPECT_EQ(nlohmann::json::parse(programDump)["prefs"], nlohmann::json::parse(inspector.out));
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
  // The text has ten lines but nine commands: the blank line gives none, and the trailing comment
  // is dropped from the tap. Index 4 is therefore the press.
  auto ok = reef::parseScenario(
      "0.5 tap 640 200 # comment\n\n1 down 3 4\n1.1 move 5 6\n1.2 up 5 6\n2 press PlusGun\n3 back\n"
      "4 screenshot a.png\n5 dump b.json\n6 quit\n");
  ASSERT_TRUE(ok.ok()) << ok.error;
  ASSERT_EQ(ok.commands.size(), 9u);
  EXPECT_EQ(ok.commands[0].kind, reef::ScenarioCommand::Kind::Tap);
  EXPECT_FLOAT_EQ(ok.commands[0].x, 640);
  EXPECT_EQ(ok.commands[4].arg, "PlusGun");
  EXPECT_EQ(ok.commands[8].kind, reef::ScenarioCommand::Kind::Quit);
  // In order: a time that is no number, an unknown command, a missing coordinate, a missing name,
  // a surplus word, a negative time and a time without a command.
  const char* bad[] = {"x tap 1 2", "1 jump", "1 tap 1", "1 press", "1 back now", "-1 quit", "1"};
  for (const char* b : bad) {
    auto r = reef::parseScenario(std::string("0 quit\n") + b + "\n");
    EXPECT_FALSE(r.ok()) << b;
    EXPECT_EQ(r.error.rfind("line 2:", 0), 0u) << r.error;
  }
}

// --prefs with an empty path is refused before anything opens: the player's
// own save (here a scratch data folder) is never created or touched.
TEST(Program, EmptyPrefsPathIsRefusedAndTheUsersSaveIsLeftAlone) {
  const fs::path data = tempDir() / "xdg-data";
  fs::remove_all(data);
  fs::create_directories(data);
  // XDG_DATA_HOME moves the default data folder into the scratch one. If an empty path fell back
  // to the default save, the file would appear there and the last check would fail.
  RunResult r = run("--headless --frames 1 --prefs ''", "XDG_DATA_HOME=" + data.string());
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("reefshot: --prefs"), std::string::npos) << r.err;
  // The save inspector refuses it the same way, for reading and for writing.
  for (const char* command : {"dump", "set-array gold Int 1"}) {
    // Reading is tried as well as writing, because merely opening a SQLite database can create its
    // file.
    RunResult inspector = run(std::string("prefs --prefs '' ") + command, "XDG_DATA_HOME=" + data.string());
    EXPECT_EQ(inspector.code, 2) << command;
    EXPECT_NE(inspector.err.find("--prefs needs a PATH"), std::string::npos) << inspector.err;
  }
  EXPECT_TRUE(fs::is_empty(data)) << "something was written under " << data;
}

// A --script that names no readable file stops the program before it runs,
// naming the flag and the path.
struct UnreadableScriptCase {
  const char* name;
  std::string path;
  const char* why;
};

void PrintTo(const UnreadableScriptCase& c, std::ostream* os) { *os << c.name; }

class UnreadableScriptTest : public ::testing::TestWithParam<UnreadableScriptCase> {};

// The expected message joins flag, path and reason, so it shows both what was refused and why.
TEST_P(UnreadableScriptTest, ExitsNamingIt) {
  const UnreadableScriptCase& c = GetParam();
  const fs::path dump = tempDir() / "unreadable.json";
  fs::remove(dump);
  RunResult r = run("--headless --frames 5 --prefs " + (tempDir() / "unreadable.sqlite").string() + " --dump " +
                    dump.string() + " --script " + c.path);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("reefshot: --script: cannot read scenario " + c.path + ": " + c.why), std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(dump));
}

// The paths are built when the cases are registered, before the test body runs; tempDir creates
// the folder as it is called, so the Folder case finds it. The ReadError case relies on Linux,
// where /proc/self/mem opens but its first address is not mapped.
INSTANTIATE_TEST_SUITE_P(
    Paths, UnreadableScriptTest,
    ::testing::Values(UnreadableScriptCase{"Folder", tempDir().string(), "it is a folder"},
                      // Opens, then every read fails.
                      UnreadableScriptCase{"ReadError", "/proc/self/mem", "read error"},
                      UnreadableScriptCase{"Missing", (tempDir() / "no-such-scenario.txt").string(),
                                           "No such file or directory"}),
    [](const auto& info) { return std::string(info.param.name); });

// A scenario command that cannot be carried out stops the run at its frame,
// names the line and exits 1; the final dump still shows where it stopped.
struct FailingCommandCase {
  const char* name;
  const char* command;
  // The text that follows the script path and line number in the error.
  const char* why;
};

void PrintTo(const FailingCommandCase& c, std::ostream* os) { *os << c.name; }

class FailingCommandTest : public ::testing::TestWithParam<FailingCommandCase> {};

TEST_P(FailingCommandTest, StopsTheRunNamingTheLine) {
  const FailingCommandCase& c = GetParam();
  const fs::path script = tempDir() / (std::string("failing-") + c.name + ".txt");
  std::ofstream(script) << "0.1 tap 640 300\n0.5 " << c.command << "\n1.0 tap 600 300\n";
  const fs::path prefs = tempDir() / "failing.sqlite";
  const fs::path dump = tempDir() / "failing.json";
  fs::remove(prefs);
  fs::remove(dump);
  RunResult r = run("--headless --scene Play --frames 120 --prefs " + prefs.string() + " --dump " + dump.string() + " --script " +
                    script.string());
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find(script.string() + ": line 2: " + c.why), std::string::npos) << r.err;
  // The dump is parsed even though the program exits with 1, so it must be written on this path
  // too. In the DumpUnwritable case only the script's own dump fails, not the one from --dump.
  const auto state = nlohmann::json::parse(slurp(dump));
  // At 60 frames a second 0.5 s is frame 30. The run was given 120 frames, so any higher number
  // means it went on after the failure.
  EXPECT_EQ(state["frame"], 30) << "the run goes no further than the frame of line 2 (0.5 s)";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, FailingCommandTest,
    ::testing::Values(FailingCommandCase{"UnknownButton", "press NoSuchButton", "no active button named NoSuchButton"},
                      FailingCommandCase{"DumpUnwritable", "dump /nonexistent-reefshot-dir/state.json",
                                         "could not write dump /nonexistent-reefshot-dir/state.json"},
                      FailingCommandCase{"ScreenshotUnwritable", "screenshot /nonexistent-reefshot-dir/shot.png",
                                         "could not write screenshot /nonexistent-reefshot-dir/shot.png"}),
    [](const auto& info) { return std::string(info.param.name); });

// Taps far off the screen reach the game at the nearest edge: the run is the
// same as one with the edge points, and no position in the dump is lost to
// NaN or infinity (which the JSON shows as null).
TEST(Program, FarOffScreenTapsLandOnTheEdge) {
  const fs::path far = tempDir() / "far.txt";
  const fs::path edge = tempDir() / "edge.txt";
  // These values are huge but still fit a float, whose limit is about 3.4e38, so the parser
  // accepts them and the clamping is what gets tested. On the 1280x720 default screen, 1e30 -1e30
  // has to act like 1280 0.
  std::ofstream(far) << "0.2 tap 1e30 -1e30\n0.6 down -3e38 3e38\n0.7 move 1e30 1e30\n0.8 up 1e30 1e30\n"
                        "1.0 tap -1e20 360\n";
  std::ofstream(edge) << "0.2 tap 1280 0\n0.6 down 0 720\n0.7 move 1280 720\n0.8 up 1280 720\n1.0 tap 0 360\n";
  std::string dumps[2];
  int i = 0;
  for (const fs::path& script : {far, edge}) {
    // Separate, freshly deleted saves give both runs the same start, so the tap positions are the
    // only difference between them.
    const fs::path prefs = tempDir() / ("edge-" + std::to_string(i) + ".sqlite");
    const fs::path dump = tempDir() / ("edge-" + std::to_string(i) + ".json");
    fs::remove(prefs);
    RunResult r = run("--headless --scene Play --frames 150 --prefs " + prefs.string() + " --dump " + dump.string() +
                      " --script " + script.string());
    ASSERT_EQ(r.code, 0) << script << ": " << r.err;
    dumps[i++] = slurp(dump);
  }
  EXPECT_EQ(dumps[0], dumps[1]);
  const auto state = nlohmann::json::parse(dumps[0]);
  // Gold below 200 shows that shots were paid for; otherwise two runs that ignored every tap would
  // pass the comparison above.
  EXPECT_LT(state["prefs"]["gold"]["value"].get<int>(), 200) << "the taps fired";
  for (const auto& o : state["objects"]) {
    EXPECT_TRUE(o["x"].is_number() && o["y"].is_number()) << o.dump();
  }
}

// A coordinate past the float range would reach the game as infinity (and a
// bullet at NaN): the scenario is refused before the run, naming the line.
TEST(Program, CoordinateBeyondFloatIsRefusedBeforeTheRun) {
  const fs::path script = tempDir() / "beyond.txt";
  // 1e39 is past the float limit of about 3.4e38, unlike the 1e30 taps that are accepted and moved
  // to the edge.
  std::ofstream(script) << "0.1 tap 640 300\n0.2 tap 1e39 300\n";
  const fs::path dump = tempDir() / "beyond.json";
  fs::remove(dump);
  RunResult r = run("--headless --frames 60 --prefs " + (tempDir() / "beyond.sqlite").string() + " --dump " +
                    dump.string() + " --script " + script.string());
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find(script.string() + ": line 2: tap takes two finite pixel coordinates"), std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(dump));
}
