/*
 * Converts between sample arrays and little-endian file images built from tagged chunks. encode()
 * emits a fixed layout of one format and one data chunk; decode() walks whatever chunks it finds,
 * skips unknown tags and stops at the first data chunk. read() and write() add the file access
 * around them and report failure through a bool and a reason.
 */
#pragma once
// RIFF/WAVE images of 16-bit PCM: written by the sound generator, read by the
// audio backends that keep samples themselves. Header-only and free of engine
// types, so that build tools can share it without linking the engine.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace eng {

struct WavData {
  int sampleRate = 44100;
  int channels = 1;
  std::vector<std::int16_t> samples;  // interleaved
};

class WavFile final {
public:
  /// The file image of 16-bit PCM samples (44-byte header, then the data).
  static std::vector<unsigned char> encode(const WavData& wav) {
    const unsigned channels = static_cast<unsigned>(wav.channels < 1 ? 1 : wav.channels);
    const unsigned rate = static_cast<unsigned>(wav.sampleRate < 1 ? 1 : wav.sampleRate);
    // Two bytes per sample, counted over all channels: 1000 stereo frames are 2000 samples, or
    // 4000 bytes.
    const unsigned data = static_cast<unsigned>(wav.samples.size() * 2);
    std::vector<unsigned char> b;
    b.reserve(44 + static_cast<std::size_t>(data));
    // Copies exactly four characters, leaving out the string's terminator.
    auto tag = [&b](const char* t) { b.insert(b.end(), t, t + 4); };
    auto u16 = [&b](unsigned v) {
      b.push_back(static_cast<unsigned char>(v & 0xFF));
      b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
    };
    auto u32 = [&u16](unsigned v) {
      u16(v & 0xFFFF);
      u16((v >> 16) & 0xFFFF);
    };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes minus 8 is 36.
    u32(36 + data);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(channels);
    u32(rate);
    // Bytes per second, then bytes per frame: 44100 Hz mono gives 88200 and 2.
    u32(rate * channels * 2);
    u16(channels * 2);
    u16(16);
    tag("data");
    u32(data);
    for (std::int16_t s : wav.samples) u16(static_cast<std::uint16_t>(s));
    return b;
  }

  /// Reads a file image; false with the reason in `error` unless it is 16-bit PCM with sane fields.
  static bool decode(const std::vector<unsigned char>& b, WavData& out, std::string& error) {
    // Neither reader checks bounds, so the sizes must be tested before each use.
    auto u16 = [&b](std::size_t at) { return static_cast<unsigned>(b[at] | (b[at + 1] << 8)); };
    auto u32 = [&u16](std::size_t at) { return u16(at) | (u16(at + 2) << 16); };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
      error = "not a RIFF/WAVE file";
      return false;
    }
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
      const unsigned size = u32(at + 4);
      const std::size_t body = at + 8;
      // Compared with the bytes left instead of adding size to body, so a huge size cannot
      // overflow. The loop condition keeps body within the file, so the subtraction cannot wrap.
      if (size > b.size() - body) {
        error = "a chunk runs past the end of the file";
        return false;
      }
      if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
        // The last field read below, bits, ends at byte 16 of the chunk; longer format chunks are
        // accepted and their extra bytes skipped.
        if (size < 16) {
          error = "format chunk too short";
          return false;
        }
        const unsigned format = u16(body), channels = u16(body + 2), rate = u32(body + 4), bits = u16(body + 14);
        if (format != 1 || bits != 16) {
          error = "not 16-bit PCM";
          return false;
        }
        if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) {
          error = "implausible channel count or sample rate";
          return false;
        }
        // Written before the samples are found, so out may be partly changed when decode() later
        // returns false.
        out.channels = static_cast<int>(channels);
        out.sampleRate = static_cast<int>(rate);
        haveFormat = true;
      } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
        if (!haveFormat) {
          error = "sample data before the format chunk";
          return false;
        }
        // An odd trailing byte is dropped: a size of 5 gives 2 samples.
        out.samples.resize(size / 2);
        for (std::size_t i = 0; i < out.samples.size(); ++i)
          out.samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(u16(body + 2 * i)));
        return true;
      }
      // A 3-byte chunk moves on by 4. If the padding byte is missing at the end of the file, the
      // loop condition simply ends the walk.
      at = body + size + (size & 1);  // chunks are padded to an even length
    }
    error = haveFormat ? "no sample data" : "no format chunk";
    return false;
  }

  static bool read(const std::string& path, WavData& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      error = "cannot open the file";
      return false;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes, out, error);
  }

  static bool write(const std::string& path, const WavData& wav, std::string& error) {
    const std::vector<unsigned char> bytes = encode(wav);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the one test below covers a failed open, write or flush.
    f.close();
    if (!f) {
      error = "cannot write the file";
      return false;
    }
    return true;
  }
};

}  // namespace eng
