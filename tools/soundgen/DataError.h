#pragma once
// A problem with the data of a sound design; the message starts with the
// place it is about (e.g. "design.songs[1].parts[0].instrument: ...").
#include <stdexcept>

namespace soundgen {

class DataError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

}  // namespace soundgen
