// Loads of scenes that are not in the build list, however they are asked
// for: one error line, and the current scene goes on untouched (its objects
// live, its builder not run again, its frames still running).
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace eng;

namespace {
constexpr float kDt = 1.0f / 60.0f;

// Counts its own frames, so a test sees that the scene keeps running.
class FrameCounter final : public Behaviour<FrameCounter> {
public:
  int frames = 0;
  void update() override { ++frames; }
};

struct UnknownLoad {
  const char* what;
  std::function<void(Engine&)> ask;
  const char* logged;  // a fragment of the one error line
};

void PrintTo(const UnknownLoad& c, std::ostream* os) { *os << c.what; }

class UnknownScene : public testing::TestWithParam<UnknownLoad> {};

TEST_P(UnknownScene, LogsOneLineAndKeepsTheCurrentScene) {
  Engine e;
  int builds = 0;
  e.registerScene("Home", [&builds](Engine& en) {
    ++builds;
    en.createObject("menu").addComponent<FrameCounter>();
  });
  e.registerScene("Play", [](Engine& en) { en.createObject("arena"); });
  ASSERT_TRUE(e.loadSceneNow("Home"));
  e.step(kDt);
  GameObject* menu = e.find("menu");
  ASSERT_NE(menu, nullptr);
  const ObjectHandle kept = menu->handle();

  LogCapture cap;
  GetParam().ask(e);
  for (int i = 0; i < 5; ++i) e.step(kDt);

  EXPECT_EQ(e.sceneName(), "Home");
  EXPECT_EQ(e.sceneBuildIndex(), 0);
  EXPECT_EQ(builds, 1) << "the current scene is not rebuilt";
  ASSERT_TRUE(kept) << "the current scene's objects live on";
  EXPECT_EQ(kept->getComponent<FrameCounter>()->frames, 6);
  ASSERT_EQ(cap.lines().size(), 1u);
  EXPECT_EQ(cap.lines()[0].level, LogLevel::Error);
  EXPECT_NE(cap.lines()[0].text.find(GetParam().logged), std::string::npos) << cap.lines()[0].text;

  // A good load afterwards still works.
  e.loadScene("Play");
  e.step(kDt);
  EXPECT_EQ(e.sceneName(), "Play");
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayOfAsking, UnknownScene,
    testing::Values(UnknownLoad{"by name", [](Engine& e) { e.loadScene("Nowhere"); }, "Nowhere"},
                    UnknownLoad{"by a name differing in case", [](Engine& e) { e.loadScene("play"); }, "play"},
                    UnknownLoad{"by the empty name", [](Engine& e) { e.loadScene(""); }, "\"\""},
                    UnknownLoad{"by a build index past the end", [](Engine& e) { e.loadScene(2); }, "index 2"},
                    UnknownLoad{"by a negative build index", [](Engine& e) { e.loadScene(-1); }, "index -1"},
                    UnknownLoad{"asynchronously",
                                [](Engine& e) {
                                  auto op = e.loadSceneAsync("LV0");
                                  EXPECT_TRUE(op->failed);
                                  EXPECT_FALSE(op->isDone);
                                },
                                "LV0"},
                    UnknownLoad{"at once", [](Engine& e) { EXPECT_FALSE(e.loadSceneNow("LV99")); }, "LV99"}),
    [](const testing::TestParamInfo<UnknownLoad>& info) {
      std::string n;
      for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
      return n;
    });

// An unknown name asked for after a good one does not cancel the good one.
TEST(UnknownScene, DoesNotCancelAGoodLoadAskedForEarlier) {
  Engine e;
  e.registerScene("Home", [](Engine&) {});
  e.registerScene("Play", [](Engine&) {});
  ASSERT_TRUE(e.loadSceneNow("Home"));
  LogCapture cap;
  e.loadScene("Play");
  e.loadScene("Nowhere");
  e.step(kDt);
  EXPECT_EQ(e.sceneName(), "Play");
  EXPECT_EQ(cap.errors().size(), 1u);
}

}  // namespace
