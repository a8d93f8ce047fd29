#pragma once
// Runs a callback so that one failing behaviour cannot end the frame: an
// exception is logged as "<what> failed: <reason>" and the frame goes on.
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace eng {

template <class Fn>
void guarded(const char* what, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::error(std::string(what) + " failed: " + e.what());
  } catch (...) {
    Log::error(std::string(what) + " failed");
  }
}

}  // namespace eng
