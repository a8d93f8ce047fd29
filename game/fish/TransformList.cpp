/*
 * Searches a list of handles from the front, so removal takes out the first match and keeps the
 * order of the rest.
 */
#include "game/fish/TransformList.h"

#include <algorithm>

namespace reef {

void removeFrom(TransformList& list, eng::ObjectHandle h) {
  auto it = std::find(list.begin(), list.end(), h);
  if (it != list.end()) list.erase(it);
}

bool listContains(const TransformList& list, eng::ObjectHandle h) {
  return std::find(list.begin(), list.end(), h) != list.end();
}

bool onlyGoneOr(const TransformList& list, eng::ObjectHandle leaving) {
  // A handle whose object is gone tests false and is passed over; an empty list gives true.
  for (const auto& h : list)
    if (h && !(h == leaving)) return false;
  return true;
}

}  // namespace reef
