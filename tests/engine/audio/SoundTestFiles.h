#pragma once
// Helpers for the sound tests: a scratch folder and small WAV files, good and
// broken.
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"

namespace soundtest {

namespace fs = std::filesystem;

/// A fresh folder under the system's temp folder, removed with everything in it.
class TempDir final {
public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "reef-sounds-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    m_path = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return m_path; }
  std::string file(const std::string& name) const { return (fs::path(m_path) / name).string(); }

private:
  std::string m_path;
};

inline void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

/// A mono sine at 22050 Hz.
inline eng::WavData tone(double seconds, double hz = 440, int amplitude = 8000) {
  eng::WavData w;
  w.sampleRate = 22050;
  const int n = static_cast<int>(seconds * w.sampleRate);
  for (int i = 0; i < n; ++i)
    w.samples.push_back(static_cast<std::int16_t>(amplitude * std::sin(6.283185307179586 * hz * i / w.sampleRate)));
  return w;
}

inline void writeTone(const std::string& path, double seconds) {
  writeBytes(path, eng::WavFile::encode(tone(seconds)));
}

}  // namespace soundtest
