// WAV images: what the sound generator writes reads back sample for sample,
// and a file that is not 16-bit PCM (or is cut short) is refused with a reason.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/audio/WavFile.h"
#include "tests/engine/audio/SoundTestFiles.h"

using eng::WavData;
using eng::WavFile;

namespace {

// Builds one stereo ramp and sends it through the WAV encoder and decoder, once by way of a real
// file and otherwise in memory. The ramp rises by 217 per sample from -32768 to 32115, so a
// swapped, lost or shifted sample shows up in the comparison. The other tests patch the encoded
// bytes at fixed offsets, which relies on encode writing a 12-byte RIFF header, a 24-byte format
// chunk and then the data chunk at byte 36.
WavData stereoRamp() {
  WavData w;
  w.sampleRate = 44100;
  w.channels = 2;
  for (int i = 0; i < 300; ++i) w.samples.push_back(static_cast<std::int16_t>(i * 217 - 32768));
  return w;
}

// Overwrites two bytes in place, low byte first as WAV files store numbers: put16(b, 34, 8) sets
// b[34] to 8 and b[35] to 0. Both positions must already exist in the vector.
void put16(std::vector<unsigned char>& b, std::size_t at, unsigned v) {
  b[at] = static_cast<unsigned char>(v & 0xFF);
  b[at + 1] = static_cast<unsigned char>(v >> 8);
}

TEST(WavFile, WhatIsWrittenReadsBackSampleForSample) {
  soundtest::TempDir dir;
  const WavData w = stereoRamp();
  std::string error;
  ASSERT_TRUE(WavFile::write(dir.file("ramp.wav"), w, error)) << error;
  WavData back;
  ASSERT_TRUE(WavFile::read(dir.file("ramp.wav"), back, error)) << error;
  EXPECT_EQ(back.sampleRate, 44100);
  EXPECT_EQ(back.channels, 2);
  EXPECT_EQ(back.samples, w.samples);
}

TEST(WavFile, OtherChunksBeforeTheSamplesAreSkipped) {
  // Editors put LIST chunks (odd sizes are padded) between the format and the data.
  std::vector<unsigned char> b = WavFile::encode(stereoRamp());
  // The size field says 3 and leaves out the padding byte, so the chunk takes 8 + 3 + 1 = 12
  // bytes. A reader that skipped only 3 bytes of content would look for the next chunk one byte
  // early.
  const std::vector<unsigned char> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  b.insert(b.begin() + 36, list.begin(), list.end());
  WavData back;
  std::string error;
  ASSERT_TRUE(WavFile::decode(b, back, error)) << error;
  EXPECT_EQ(back.samples, stereoRamp().samples);
}

TEST(WavFile, FilesThatAreNot16BitPcmAreRefusedWithAReason) {
  struct Case {
    const char* what;
    std::function<void(std::vector<unsigned char>&)> damage;
    const char* reason;
  };
  // Offset 8 holds the form type, 12 the first chunk's name, 20 the format tag, 22 the channel
  // count and 34 the bits per sample. Cutting 10 bytes leaves 590 of the 600 the data chunk
  // announces. Renaming the format chunk to "junk" makes it one to skip, so the data chunk comes
  // first.
  const Case cases[] = {
      {"empty", [](auto& b) { b.clear(); }, "not a RIFF/WAVE file"},
      {"another format", [](auto& b) { std::memcpy(b.data() + 8, "AVI ", 4); }, "not a RIFF/WAVE file"},
      {"8-bit samples", [](auto& b) { put16(b, 34, 8); }, "not 16-bit PCM"},
      {"compressed", [](auto& b) { put16(b, 20, 3); }, "not 16-bit PCM"},
      {"no channels", [](auto& b) { put16(b, 22, 0); }, "implausible channel count or sample rate"},
      {"cut short", [](auto& b) { b.resize(b.size() - 10); }, "a chunk runs past the end of the file"},
      {"no data chunk", [](auto& b) { b.resize(36); }, "no sample data"},
      {"data before format", [](auto& b) { std::memcpy(b.data() + 12, "junk", 4); },
       "sample data before the format chunk"},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> b = WavFile::encode(stereoRamp());
    c.damage(b);
    WavData out;
    std::string error;
    EXPECT_FALSE(WavFile::decode(b, out, error)) << c.what;
    EXPECT_EQ(error, c.reason) << c.what;
  }
  WavData out;
  std::string error;
  EXPECT_FALSE(WavFile::read("/nonexistent/folder/x.wav", out, error));
  EXPECT_EQ(error, "cannot open the file");
}

}  // namespace
