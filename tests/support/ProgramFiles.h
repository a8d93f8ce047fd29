#pragma once
// Files of a test that runs the real program: a scratch folder of its own
// and the JSON the program wrote (a dump), read back.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace testing_support {

/// A folder under the temp folder for this test process, named after `tag`.
inline std::filesystem::path scratchDir(const std::string& tag) {
  std::filesystem::path d = std::filesystem::temp_directory_path() / ("reefshot-" + tag + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(d);
  return d;
}

/// The JSON in a file; a discarded value when it is missing or malformed.
inline nlohmann::json readJsonFile(const std::filesystem::path& p) {
  std::ifstream f(p);
  std::stringstream ss;
  ss << f.rdbuf();
  return nlohmann::json::parse(ss.str(), nullptr, false);
}

}  // namespace testing_support
