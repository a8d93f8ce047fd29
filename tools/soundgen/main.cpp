// reef_soundgen: renders a sound design into 16-bit PCM WAV files and the
// catalogue the game reads beside them. Run by the build whenever the design
// or this tool changes; nothing is synthesised when the game starts.
//   reef_soundgen DESIGN.json OUTPUT_FOLDER
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

#include "engine/audio/WavFile.h"
#include "tools/soundgen/SoundDesign.h"

namespace fs = std::filesystem;

namespace {

// Writes next to the target and renames, so that an interrupted run leaves no half-written file
// that looks up to date.
bool writeAtomically(const fs::path& target, const std::string& bytes, std::string& error) {
  const fs::path part = target.string() + ".part";
  {
    std::ofstream f(part, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
      error = "cannot write " + part.string();
      return false;
    }
  }
  std::error_code ec;
  fs::rename(part, target, ec);
  if (ec) {
    error = "cannot rename " + part.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: reef_soundgen DESIGN.json OUTPUT_FOLDER\n");
    return 2;
  }
  const std::string designPath = argv[1];
  const fs::path out = argv[2];
  try {
    const soundgen::SoundDesign design = soundgen::SoundDesign::load(designPath);
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
      std::fprintf(stderr, "reef_soundgen: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
      return 1;
    }
    double seconds = 0;
    const auto clips = design.renderAll(std::max(1u, std::min(4u, std::thread::hardware_concurrency())));
    for (const soundgen::Clip& c : clips) {
      eng::WavData wav;
      wav.sampleRate = c.sampleRate;
      wav.channels = 1;
      wav.samples = c.samples;
      const std::vector<unsigned char> bytes = eng::WavFile::encode(wav);
      std::string error;
      if (!writeAtomically(out / soundgen::SoundDesign::fileOf(c.name), std::string(bytes.begin(), bytes.end()),
                           error)) {
        std::fprintf(stderr, "reef_soundgen: %s\n", error.c_str());
        return 1;
      }
      seconds += c.seconds();
    }
    // The catalogue goes last: the build takes it as the sign that every file is there.
    std::string error;
    if (!writeAtomically(out / "catalog.json", design.catalog().dump(2) + "\n", error)) {
      std::fprintf(stderr, "reef_soundgen: %s\n", error.c_str());
      return 1;
    }
    std::printf("reef_soundgen: %zu clips (%.1f s of audio) written to %s\n", clips.size(), seconds, out.c_str());
    return 0;
  } catch (const soundgen::DataError& e) {
    std::fprintf(stderr, "reef_soundgen: %s\n", e.what());
    return 1;
  }
}
