// Pictures rasterised ahead of time (SdlHost::rasteriseAhead): the frame that
// draws one is byte for byte the frame drawn without it, and a guess of the
// wrong file or size is not used, only dropped with a line in the log; several
// rasterised at once are each the main thread's picture.
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "engine/sdl/SdlRasterAhead.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "tests/engine/sdl/SdlFixture.h"

using namespace sdl_test;

namespace {

struct Drawn {
  std::string png;           // the screenshot's bytes
  std::size_t aheadTaken = 0;
  std::vector<LogLine> log;  // everything logged while drawing and after the scene change
};

struct Ahead {
  std::string file;
  int w = 0, h = 0;
};

// A 320x180 frame with the test fish drawn at 1.2 x 0.6 units (120 x 60 px at
// scale 1), after the host was asked to rasterise `ahead` first; then a scene
// change and one more frame, when an unused picture is dropped.
Drawn drawFish(const std::optional<Ahead>& ahead, const std::string& fishFile, const std::string& shotName) {
  Drawn out;
  LogCapture log;
  SdlHost host;
  if (ahead) host.rasteriseAhead(ahead->file, ahead->w, ahead->h);
  HostOptions o;
  o.headless = true;
  o.width = 320;
  o.height = 180;
  EXPECT_TRUE(host.init(o));
  Engine engine;
  engine.screen().width = 320;
  engine.screen().height = 180;
  RenderSystem& render = addRenderSystems(engine, host.makeRenderBackend());
  SpriteInfo fish;
  fish.file = fishFile;
  fish.size = {1.2f, 0.6f};
  render.catalog().add("fish", fish);
  GameObject& cam = engine.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 0, -10});
  cam.addComponent<Camera>().background = kClear;
  GameObject& g = engine.createObject("Fish");
  g.transform().setPosition({0.2f, -0.1f, 0});
  g.addComponent<SpriteRenderer>().sprite = "fish";
  engine.render();
  const auto path = std::filesystem::temp_directory_path() / shotName;
  EXPECT_TRUE(render.backend()->saveScreenshot(path.string()));
  std::ifstream in(path, std::ios::binary);
  out.png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  render.onSceneUnloaded(engine);
  engine.render();
  auto* backend = dynamic_cast<SdlRenderBackend*>(render.backend());
  EXPECT_NE(backend, nullptr);
  if (backend) out.aheadTaken = backend->textures().aheadTaken();
  out.log = log.lines();
  return out;
}

bool logged(const Drawn& d, LogLevel level, const std::string& fragment) {
  for (const LogLine& l : d.log)
    if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
  return false;
}

struct AheadCase {
  const char* label;
  std::string aheadFile;  // a file of tests/engine/render/data
  int w, h;
  std::string drawnFile;  // what the fish is drawn from
  bool taken;
  bool dropped;  // never asked for, so let go with a line in the log
};

void PrintTo(const AheadCase& c, std::ostream* os) { *os << c.label; }

class RasterAhead : public ::testing::TestWithParam<AheadCase> {};

TEST_P(RasterAhead, TheFrameIsTheOneDrawnWithoutItAndOnlyAnExactGuessIsUsed) {
  const AheadCase& c = GetParam();
  const std::string drawn = dataFile(c.drawnFile);
  const Ahead ahead{dataFile(c.aheadFile), c.w, c.h};
  const Drawn with = drawFish(ahead, drawn, std::string("reef_ahead_") + c.label + ".png");
  const Drawn without = drawFish(std::nullopt, drawn, std::string("reef_plain_") + c.label + ".png");
  ASSERT_FALSE(without.png.empty());
  EXPECT_TRUE(with.png == without.png) << "the screenshot changed";
  EXPECT_EQ(with.aheadTaken, c.taken ? 1u : 0u);
  EXPECT_EQ(without.aheadTaken, 0u);
  const std::string dropped = "Picture rasterised ahead but not drawn: " + ahead.file + "@" + std::to_string(c.w) +
                              "x" + std::to_string(c.h);
  EXPECT_EQ(logged(with, LogLevel::Info, dropped), c.dropped);
  // A file that cannot be drawn is reported as it is without a picture made ahead.
  EXPECT_EQ(logged(with, LogLevel::Error, "sprite file " + drawn),
            logged(without, LogLevel::Error, "sprite file " + drawn));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RasterAhead,
    ::testing::Values(AheadCase{"ExactFileAndSize", "fish.svg", 120, 60, "fish.svg", true, false},
                      AheadCase{"OnePixelTaller", "fish.svg", 120, 61, "fish.svg", false, true},
                      AheadCase{"SizeTheOtherWayRound", "fish.svg", 60, 120, "fish.svg", false, true},
                      AheadCase{"AnotherFile", "halves.svg", 120, 60, "fish.svg", false, true},
                      // Failed ahead: the cache tries the file itself and says why, as always.
                      AheadCase{"UnparsableFile", "broken.svg", 120, 60, "broken.svg", false, false},
                      AheadCase{"MissingFile", "no_such_picture.svg", 120, 60, "no_such_picture.svg", false, false}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace

namespace {

// Several pictures rasterised ahead at once, each on its own thread, as a start
// does with a scene's backdrops: every one is, byte for byte, what the main
// thread makes of the same file at the same size.
TEST(RasterAheadSeveral, EachIsThePictureTheMainThreadMakes) {
  struct Job {
    const char* file;
    int w, h;
  };
  const Job jobs[] = {{"fish.svg", 640, 320},  {"fish.svg", 641, 321}, {"halves.svg", 500, 500},
                      {"top_bottom.svg", 300, 700}, {"red_square.svg", 256, 256}, {"halves.svg", 900, 200}};
  std::vector<std::unique_ptr<SdlRasterAhead>> ahead;
  for (const Job& j : jobs) ahead.push_back(std::make_unique<SdlRasterAhead>(dataFile(j.file), j.w, j.h));
  for (std::size_t i = 0; i < ahead.size(); ++i) {
    const Job& j = jobs[i];
    SCOPED_TRACE(std::string(j.file) + " at " + std::to_string(j.w) + "x" + std::to_string(j.h));
    std::ifstream in(dataFile(j.file), std::ios::binary);
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SDL_Surface* mine = rasteriseSvg(svg, j.w, j.h);
    SDL_Surface* theirs = ahead[i]->take();
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(theirs->format->format, mine->format->format);
    ASSERT_EQ(theirs->w, mine->w);
    ASSERT_EQ(theirs->h, mine->h);
    int rowsDiffering = 0;
    for (int y = 0; y < mine->h; ++y)
      if (std::memcmp(static_cast<const char*>(mine->pixels) + y * mine->pitch,
                      static_cast<const char*>(theirs->pixels) + y * theirs->pitch,
                      static_cast<std::size_t>(mine->w) * mine->format->BytesPerPixel) != 0)
        ++rowsDiffering;
    EXPECT_EQ(rowsDiffering, 0);
    EXPECT_EQ(ahead[i]->take(), nullptr) << "handed over twice";
    SDL_FreeSurface(mine);
    SDL_FreeSurface(theirs);
  }
}

}  // namespace
