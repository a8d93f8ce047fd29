// The game's sounds: rendering them (done once, at build time, by
// reef_soundgen: five effects and four music loops, about two minutes of
// audio at 22050 Hz) and loading the rendered files at start-up, through the
// SDL mixer (dummy driver) and without a device.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "content/SoundBank.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlHost.h"
#include "tools/soundgen/SoundDesign.h"

namespace {

void render(benchmark::State& state, unsigned threads) {
  const soundgen::SoundDesign design = soundgen::SoundDesign::load(REEF_SOUND_DESIGN);
  std::size_t samples = 0;
  for (auto _ : state) {
    std::vector<soundgen::Clip> clips = design.renderAll(threads);
    samples = 0;
    for (const auto& c : clips) samples += c.samples.size();
    benchmark::DoNotOptimize(clips);
  }
  state.counters["samples"] = static_cast<double>(samples);
}

// Build time: every clip, one after the other, and on the tool's four threads.
void BM_RenderSounds(benchmark::State& state) { render(state, 1); }
BENCHMARK(BM_RenderSounds)->Unit(benchmark::kMillisecond);
void BM_RenderSoundsFourThreads(benchmark::State& state) { render(state, 4); }
BENCHMARK(BM_RenderSoundsFourThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

void load(benchmark::State& state, const std::function<std::unique_ptr<eng::AudioBackend>()>& backend) {
  eng::Log::setQuiet(true);
  int clips = 0;
  for (auto _ : state) {
    eng::AudioSystem audio(backend());
    clips = reef::registerSounds(audio, reef::soundDir());
    benchmark::DoNotOptimize(clips);
  }
  eng::Log::setQuiet(false);
  state.counters["clips"] = clips;
}

// Start-up: the catalogue and every file, handed to SDL_mixer (converted to the device's format).
void BM_LoadSoundFilesIntoMixer(benchmark::State& state) {
  eng::SdlHost host;
  eng::HostOptions o;
  o.headless = true;
  o.width = 64;
  o.height = 64;
  if (!host.init(o)) {
    state.SkipWithError("no SDL host");
    return;
  }
  load(state, [&host] { return host.makeAudioBackend(); });
}
BENCHMARK(BM_LoadSoundFilesIntoMixer)->Unit(benchmark::kMillisecond);

// Start-up without a sound device: the files are still read and checked.
void BM_LoadSoundFilesWithoutDevice(benchmark::State& state) {
  load(state, [] { return std::unique_ptr<eng::AudioBackend>(); });
}
BENCHMARK(BM_LoadSoundFilesWithoutDevice)->Unit(benchmark::kMillisecond);

}  // namespace
