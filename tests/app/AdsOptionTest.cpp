// The --ads flag: how every advert video of a run ends.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/lib/Options.h"

namespace fs = std::filesystem;

namespace reef {
namespace {

ProgramOptions parse(std::vector<std::string> args) {
  // The program name fills slot 0 as in a real argv, so {"--ads", "skip"} gives argc 3.
  args.insert(args.begin(), "reefshot");
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must not change after this loop.
  for (std::string& a : args) argv.push_back(a.data());
  return parseOptions(static_cast<int>(argv.size()), argv.data());
}

struct AdsCase {
  const char* name;
  std::vector<std::string> args;
  AdsOutcome outcome;
};

// GoogleTest finds this by argument-dependent lookup and shows the case name when a parameter is
// printed.
void PrintTo(const AdsCase& c, std::ostream* os) { *os << c.name; }

class AdsOptionTest : public ::testing::TestWithParam<AdsCase> {};

TEST_P(AdsOptionTest, SetsTheOutcome) {
  const ProgramOptions o = parse(GetParam().args);
  // Stops the case on a parse error, since comparing the outcome would then say little.
  ASSERT_EQ(o.error, "");
  EXPECT_EQ(o.ads, GetParam().outcome);
}

// Default passes no flag and so pins Finish as the starting value; LastWins shows a later --ads
// replacing an earlier one. The names become test name suffixes, so they must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Values, AdsOptionTest,
    ::testing::Values(AdsCase{"Default", {}, AdsOutcome::Finish},
                      AdsCase{"Finish", {"--ads", "finish"}, AdsOutcome::Finish},
                      AdsCase{"Skip", {"--ads", "skip"}, AdsOutcome::Skip},
                      AdsCase{"Fail", {"--ads", "fail"}, AdsOutcome::Fail},
                      AdsCase{"None", {"--ads", "none"}, AdsOutcome::None},
                      AdsCase{"LastWins", {"--ads", "none", "--ads", "skip"}, AdsOutcome::Skip}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdsOption, OtherValuesAreRefusedNamingTheFlag) {
  // Matching is exact: an empty value, other case, a longer word or a space on either side is
  // refused. The valid --seed that follows must not clear or replace the error.
  for (const char* bad : {"", "FINISH", "finished", "yes", " none", "none "}) {
    const ProgramOptions o = parse({"--ads", bad, "--seed", "3"});
    EXPECT_EQ(o.error, std::string("--ads takes finish, skip, fail or none, got \"") + bad + "\"") << bad;
  }
  // A flag with nothing after it gets its own message, unlike the empty string above.
  EXPECT_EQ(parse({"--ads"}).error, "--ads needs a value");
  EXPECT_NE(usageText().find("--ads finish|skip|fail|none"), std::string::npos);
}

TEST(AdsOption, TheProgramRefusesABadValueBeforeRunning) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("reefshot-ads-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path dump = dir / "dump.json", err = dir / "stderr.txt";
  // A leftover dump would make the final check fail even if the program wrote none.
  fs::remove(dump);
  const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(REEF_BINARY) +
                          " --headless --frames 5 --prefs " + (dir / "p.sqlite").string() + " --dump " +
                          dump.string() + " --ads sometimes 2> " + err.string();
  // The call waits for the command to end, so stderr.txt is complete when read below.
  const int status = std::system(cmd.c_str());
  std::ifstream f(err);
  std::stringstream text;
  text << f.rdbuf();
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(text.str().find("--ads takes finish, skip, fail or none, got \"sometimes\""), std::string::npos)
      << text.str();
  // The missing dump, together with exit code 2, shows that the refusal came before any output was
  // written.
  EXPECT_FALSE(fs::exists(dump));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace reef
