#pragma once
// An audio backend that plays nothing: voices end as soon as they start.
// Used when no sound device is available and by tests. Sound files are still
// read and checked (the default loadFile), so that a bad file is reported the
// same way with or without a device.
#include "engine/audio/Audio.h"

namespace eng {

class NullAudioBackend final : public AudioBackend {
public:
  void load(const AudioClip&) override {}
  int play(const std::string&, float, bool) override { return m_next++; }
  void stop(int) override {}
  bool isPlaying(int) const override { return false; }

private:
  int m_next = 1;
};

}  // namespace eng
