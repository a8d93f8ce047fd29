// The real program on bad and unusual saves, run headless for a few frames
// with a few shots: it starts (or refuses) with one clear line, plays on
// where it can, and never renames, wipes or rewrites a readable good save.
// The save inspector on the same files: it changes nothing it reads, and
// every failure is a non-zero exit with one line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefs/PrefTestFiles.h"
#include "engine/prefs/sqlite/SqlitePrefStore.h"

namespace fs = std::filesystem;
using preftest::RawDb;
using preftest::TempDir;

namespace {

constexpr int kSavedGold = 777;

struct RunResult {
  int code = -1;
  std::string out, err;
  std::vector<std::string> errLines() const {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string l; std::getline(in, l);)
      if (l.rfind("[info]", 0) != 0) lines.push_back(l);  // information lines are not complaints
    return lines;
  }
};

std::string shellQuoted(const std::string& s) { return "'" + s + "'"; }

RunResult runBinary(const std::string& args, const TempDir& scratch) {
  const std::string out = scratch.file("stdout.txt"), err = scratch.file("stderr.txt");
  const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(REEF_BINARY) + " " + args +
                          " > " + shellQuoted(out) + " 2> " + shellQuoted(err);
  const int status = std::system(cmd.c_str());
  RunResult r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = preftest::readBytes(out);
  r.err = preftest::readBytes(err);
  return r;
}

// A good save the game wrote: gold and a name, closed cleanly, several pages long.
void writeGoodSave(const std::string& path) {
  auto store = eng::openPrefStore(path);
  store->setInt("gold", kSavedGold);
  for (int i = 0; i < 60; ++i) store->setString("filler" + std::to_string(i), std::string(300, 'f'));
}

// The game's gold in a dump, or -1 when it has none.
int dumpedGold(const std::string& dumpPath) {
  const std::string text = preftest::readBytes(dumpPath);
  if (text.empty()) return -1;
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j["prefs"].contains("gold")) return -1;
  return j["prefs"]["gold"]["value"].get<int>();
}

// Files beside the save whose names say it was moved aside.
std::vector<std::string> movedAside(const std::string& path) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(fs::path(path).parent_path()))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path().string());
  return out;
}

// Makes a file or a folder unwritable for the program for its life: as root,
// for whom permissions do not bite, the file is made immutable (chattr +i) or
// the folder bound read-only over itself; otherwise the write bits go.
class Unwritable final {
public:
  Unwritable(const std::string& path, bool folder) : m_path(path), m_folder(folder) {
    if (geteuid() != 0) {
      fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
      m_ok = ::access(path.c_str(), W_OK) != 0;
      if (!m_ok) m_why = "permissions do not stop this user writing";
      return;
    }
    if (folder) {
      m_ok = ::mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0;
      m_bound = m_ok;
      m_ok = m_ok && ::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
      if (!m_ok) m_why = std::string("cannot bind the folder read-only (") + std::strerror(errno) + ")";
    } else {
      m_ok = std::system(("chattr +i " + shellQuoted(path) + " 2>/dev/null").c_str()) == 0;
      if (!m_ok) m_why = "chattr +i is not available here";
    }
    if (m_ok && ::access(path.c_str(), W_OK) == 0 && !folder) {
      m_ok = false;
      m_why = "the immutable flag does not stop root here";
    }
  }
  ~Unwritable() {
    if (geteuid() != 0) {
      fs::permissions(m_path, fs::perms::owner_write, fs::perm_options::add);
    } else if (m_folder) {
      if (m_bound) ::umount2(m_path.c_str(), MNT_DETACH);
    } else {
      std::system(("chattr -i " + shellQuoted(m_path) + " 2>/dev/null").c_str());
    }
  }
  Unwritable(const Unwritable&) = delete;
  Unwritable& operator=(const Unwritable&) = delete;
  bool ok() const { return m_ok; }
  const std::string& why() const { return m_why; }

private:
  std::string m_path;
  bool m_folder;
  bool m_ok = false;
  bool m_bound = false;
  std::string m_why;
};

class BadSaveTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::ofstream(script) << "0.1 tap 640 200\n0.3 tap 300 300\n0.5 tap 900 250\n";
  }
  RunResult play(const std::string& save) {
    fs::remove(dump);
    return runBinary("--headless --scene Play --frames 60 --script " + shellQuoted(script) + " --prefs " + shellQuoted(save) + " --dump " +
                         shellQuoted(dump),
                     scratch);
  }
  RunResult inspect(const std::string& save, const std::string& command) {
    return runBinary("prefs --prefs " + shellQuoted(save) + " " + command, scratch);
  }

  TempDir scratch;  // the program's outputs
  TempDir dir;      // the save
  std::string save = dir.file("prefs.sqlite");
  std::string script = scratch.file("shots.txt");
  std::string dump = scratch.file("dump.json");
};

// Bad files: SQLite says they are no database or damaged, or the schema is
// foreign. The game moves them aside, names that in one line and starts afresh.
TEST_F(BadSaveTest, ABadFileIsMovedAsideAndTheGameStartsAfresh) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  const Case cases[] = {
      {"garbage", [](const std::string& p) { preftest::writeBytes(p, std::string(5000, '\x5a')); }},
      {"foreign schema",
       [](const std::string& p) {
         RawDb raw(p);
         ASSERT_EQ(raw.exec("CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1)"),
                   SQLITE_OK);
       }},
      {"cut after one page",
       [](const std::string& p) {
         writeGoodSave(p);
         fs::resize_file(p, 4096);
       }},
      {"cut after two pages",
       [](const std::string& p) {
         writeGoodSave(p);
         fs::resize_file(p, 2 * 4096);
       }},
      {"cut after three pages",
       [](const std::string& p) {
         writeGoodSave(p);
         fs::resize_file(p, 3 * 4096);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir caseDir;
    const std::string p = caseDir.file("prefs.sqlite");
    c.make(p);
    const std::string before = preftest::readBytes(p);

    // The inspector reads it without touching it and says it cannot.
    for (const char* command : {"dump", "get-array k int", "set-array k int 1"}) {
      const RunResult r = inspect(p, command);
      EXPECT_EQ(r.code, 1) << command;
      ASSERT_EQ(r.errLines().size(), 1u) << command << ": " << r.err;
      EXPECT_NE(r.errLines()[0].find("Preference file " + p + " could not be read ("), std::string::npos)
          << r.errLines()[0];
      EXPECT_TRUE(r.out.empty()) << command << " printed " << r.out;
      EXPECT_EQ(preftest::readBytes(p), before) << command;
      EXPECT_TRUE(movedAside(p).empty()) << command;
    }

    const RunResult r = play(p);
    EXPECT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.errLines().size(), 1u) << r.err;
    EXPECT_NE(r.errLines()[0].find("moved aside to " + p + ".corrupt-1; starting with an empty store"),
              std::string::npos)
        << r.errLines()[0];
    EXPECT_EQ(preftest::readBytes(p + ".corrupt-1"), before) << "kept as it was";
    const int gold = dumpedGold(dump);
    EXPECT_GT(gold, 0);
    EXPECT_LE(gold, 200) << "a fresh start";
  }
}

// Files that are no threat: the game uses them as they are.
TEST_F(BadSaveTest, AnEmptyOrMissingFileStartsAFreshSaveQuietly) {
  for (bool exists : {false, true}) {
    SCOPED_TRACE(exists ? "zero-length" : "missing");
    TempDir caseDir;
    const std::string p = caseDir.file("prefs.sqlite");
    if (exists) preftest::writeBytes(p, "");
    // The inspector does not make a save that is not there.
    const RunResult dumped = inspect(p, "dump");
    if (exists) {
      EXPECT_EQ(dumped.code, 0) << dumped.err;
      EXPECT_EQ(nlohmann::json::parse(dumped.out), nlohmann::json::object());
      EXPECT_EQ(fs::file_size(p), 0u);
    } else {
      EXPECT_EQ(dumped.code, 1);
      EXPECT_EQ(dumped.errLines(), std::vector<std::string>{"no save file at " + p});
      EXPECT_FALSE(fs::exists(p));
    }
    const RunResult r = play(p);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.errLines().empty()) << r.err;
    EXPECT_TRUE(movedAside(p).empty());
    const int gold = dumpedGold(dump);
    EXPECT_GT(gold, 0);
    EXPECT_LE(gold, 200);
    EXPECT_EQ(eng::openPrefStore(p)->getInt("gold", -1), gold) << "the round was saved";
  }
}

TEST_F(BadSaveTest, APathThatIsAFolderIsRefusedNamingIt) {
  fs::create_directory(save);
  preftest::writeBytes(save + "/inside", "kept");
  const RunResult r = play(save);
  EXPECT_NE(r.code, 0);
  EXPECT_EQ(r.errLines(), std::vector<std::string>{"reefshot: Preference file " + save + " is a folder, not a save file"});
  EXPECT_FALSE(fs::exists(dump)) << "it did not run";
  for (const char* command : {"dump", "get-array k int", "set-array k int 1"}) {
    const RunResult i = inspect(save, command);
    EXPECT_EQ(i.code, 1) << command;
    EXPECT_EQ(i.errLines(), std::vector<std::string>{"Preference file " + save + " is a folder, not a save file"})
        << command;
  }
  EXPECT_EQ(preftest::readBytes(save + "/inside"), "kept");
  EXPECT_TRUE(movedAside(save).empty());
}

// Good saves the game cannot write: it plays on from them read-only with one
// warning, and the file keeps every byte.
TEST_F(BadSaveTest, AGoodSaveThatCannotBeWrittenIsPlayedFromAndKeptAsItWas) {
  struct Case {
    const char* name;
    bool folder;
    const char* says;  // part of the warning
  };
  const Case cases[] = {{"read-only file", false, "cannot be written ("},
                        {"read-only folder", true, "cannot be written ("}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir caseDir;
    const std::string p = caseDir.file("prefs.sqlite");
    writeGoodSave(p);
    const std::string before = preftest::readBytes(p);
    Unwritable lock(c.folder ? caseDir.path() : p, c.folder);
    if (!lock.ok()) {
      std::printf("skipped %s: %s\n", c.name, lock.why().c_str());
      continue;
    }
    const RunResult r = play(p);
    EXPECT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.errLines().size(), 1u) << r.err;
    EXPECT_NE(r.errLines()[0].find("Preference file " + p + " " + c.says), std::string::npos) << r.errLines()[0];
    EXPECT_NE(r.errLines()[0].find("playing on from it read-only"), std::string::npos) << r.errLines()[0];
    const int gold = dumpedGold(dump);
    EXPECT_GT(gold, 700) << "played from the save";
    EXPECT_LT(gold, kSavedGold) << "and the shots cost gold";

    const RunResult dumped = inspect(p, "dump");
    EXPECT_EQ(dumped.code, 0) << dumped.err;
    EXPECT_EQ(nlohmann::json::parse(dumped.out)["gold"]["value"], kSavedGold);
    const RunResult set = inspect(p, "set-array k int 1 2");
    EXPECT_EQ(set.code, 1);
    ASSERT_EQ(set.errLines().size(), 1u) << set.err;
    EXPECT_NE(set.errLines()[0].find("Preference file " + p + " cannot be written ("), std::string::npos)
        << set.errLines()[0];
    EXPECT_EQ(preftest::readBytes(p), before);
    EXPECT_TRUE(movedAside(p).empty());
  }
}

// A small file system of its own that can be filled (a tmpfs; root only).
class FullDisk final {
public:
  explicit FullDisk(const std::string& where) : m_dir(where) {
    if (geteuid() != 0) {
      m_why = "mounting a small file system needs root";
    } else if (::mount("tmpfs", m_dir.c_str(), "tmpfs", 0, "size=1m") != 0) {
      m_why = std::string("cannot mount a tmpfs (") + std::strerror(errno) + ")";
    } else {
      m_mounted = true;
    }
  }
  ~FullDisk() {
    if (m_mounted) ::umount2(m_dir.c_str(), MNT_DETACH);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  bool mounted() const { return m_mounted; }
  const std::string& why() const { return m_why; }
  void fill() {
    for (const char* name : {"/filler", "/filler2"}) {
      const int fd = ::open((m_dir + name).c_str(), O_WRONLY | O_CREAT, 0644);
      const std::string block(name[7] ? 1 : 4096, 'f');
      while (::write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size())) {
      }
      ::close(fd);
    }
  }

private:
  std::string m_dir;
  std::string m_why;
  bool m_mounted = false;
};

TEST_F(BadSaveTest, AGoodSaveOnAFullDiskIsPlayedFromAndKeptAsItWas) {
  FullDisk disk(dir.path());
  if (!disk.mounted()) GTEST_SKIP() << disk.why();
  writeGoodSave(save);
  disk.fill();
  const std::string before = preftest::readBytes(save);
  const RunResult r = play(save);
  EXPECT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(r.errLines().size(), 1u) << r.err;
  EXPECT_NE(r.errLines()[0].find("Preference file " + save + " cannot be written ("), std::string::npos)
      << r.errLines()[0];
  EXPECT_GT(dumpedGold(dump), 700);
  const RunResult set = inspect(save, "set-array k int 1");
  EXPECT_EQ(set.code, 1);
  EXPECT_EQ(set.errLines().size(), 1u) << set.err;
  EXPECT_EQ(preftest::readBytes(save), before);
  EXPECT_TRUE(movedAside(save).empty());
}

// Another copy of the game holds the save: the second plays read-only and
// the first loses nothing.
TEST_F(BadSaveTest, ASaveHeldByAnotherCopyOfTheGameIsPlayedReadOnly) {
  writeGoodSave(save);
  auto first = eng::openPrefStore(save);  // the first copy, in this process
  const std::string before = preftest::readBytes(save);
  const RunResult r = play(save);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.errLines(), std::vector<std::string>{"[error] Preference file " + save +
                                                   " cannot be written (another copy of the game has it open); "
                                                   "playing on from it read-only, changes are kept in memory only"});
  EXPECT_LT(dumpedGold(dump), kSavedGold);
  const RunResult set = inspect(save, "set-array k int 1");
  EXPECT_EQ(set.code, 1);
  EXPECT_EQ(set.errLines(), std::vector<std::string>{"Preference file " + save +
                                                     " is in use by another copy of the game"});
  const RunResult dumped = inspect(save, "dump");
  EXPECT_EQ(dumped.code, 0) << "reading while the game runs is fine: " << dumped.err;
  EXPECT_EQ(preftest::readBytes(save), before);
  first->setInt("gold", 1);
  first.reset();
  EXPECT_EQ(eng::openPrefStore(save)->getInt("gold", 0), 1);
}

// Another program (the sqlite3 shell, say) holds the write lock: the game
// plays on, its changes pending, and says so once.
TEST_F(BadSaveTest, ASaveLockedByAnotherProgramIsPlayedOnWithTheChangesPending) {
  writeGoodSave(save);
  RawDb other(save);
  ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
  const RunResult r = play(save);
  EXPECT_EQ(r.code, 0) << r.err;
  ASSERT_GE(r.errLines().size(), 1u) << r.err;
  EXPECT_NE(r.errLines()[0].find("could not save changes (database is locked); keeping them in memory and retrying"),
            std::string::npos)
      << r.err;
  EXPECT_LT(dumpedGold(dump), kSavedGold) << "shots cost gold even though the file cannot take it";
  const RunResult set = inspect(save, "set-array k int 1");
  EXPECT_EQ(set.code, 1);
  EXPECT_EQ(set.errLines(), std::vector<std::string>{"k was not stored: database is locked"});
  ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
  EXPECT_EQ(eng::openPrefStore(save)->getInt("gold", 0), kSavedGold);
}

TEST_F(BadSaveTest, ASaveDeletedWhileTheGameRunsIsReportedAndPlayGoesOn) {
  writeGoodSave(save);
  {
    std::ofstream s(script);
    for (int t = 1; t < 1000; ++t) s << t << " tap 640 200\n";
  }
  const std::string errPath = scratch.file("deleted-err.txt");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int fd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 2);
    const int nul = ::open("/dev/null", O_WRONLY);
    dup2(nul, 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(REEF_BINARY, REEF_BINARY, "--headless", "--scene", "Play", "--frames", "60000", "--script", script.c_str(), "--prefs",
          save.c_str(), "--dump", dump.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Delete it once the game has it open and is playing (its first scene is
  // logged after the store opened), however slowly a loaded machine starts it.
  for (int i = 0; i < 3000 && preftest::readBytes(errPath).find("Scene loaded") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(save + suffix);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << preftest::readBytes(errPath);
  EXPECT_NE(preftest::readBytes(errPath).find("Preference file " + save + " was deleted or replaced while the game ran"),
            std::string::npos)
      << preftest::readBytes(errPath);
  EXPECT_GE(dumpedGold(dump), 0) << "the round went on to the end and wrote its dump";
}

}  // namespace
