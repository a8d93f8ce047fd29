#pragma once
// Runs a callback so that one failing behaviour cannot end the frame or the
// caller: an exception is logged as "<what> failed: <reason>" and the caller
// goes on. Returns whether the callback finished without throwing.
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace eng {

template <class Fn>
bool guarded(const char* what, Fn&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    Log::error(std::string(what) + " failed: " + e.what());
  } catch (...) {
    Log::error(std::string(what) + " failed");
  }
  return false;
}

}  // namespace eng
