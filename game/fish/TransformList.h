#pragma once
// Ordered lists of fish transforms (held as weak object handles): the
// arena's fish registry and a formation's members share these helpers.
#include <vector>

#include "engine/core/GameObject.h"

namespace reef {

/// An ordered list of fish transforms (held as weak object handles).
using TransformList = std::vector<eng::ObjectHandle>;

/// Removes h from the list; removing what is not there changes nothing.
void removeFrom(TransformList& list, eng::ObjectHandle h);
bool listContains(const TransformList& list, eng::ObjectHandle h);
/// True when every entry is gone or is `leaving` (a formation whose last fish is going).
bool onlyGoneOr(const TransformList& list, eng::ObjectHandle leaving);

}  // namespace reef
