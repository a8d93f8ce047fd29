#pragma once
// The one JSON rendering of the preference store, shared by the headless
// runner's --dump ("prefs" member), the scenario's dump command and the save
// inspector's dump, so that the same stored value prints the same everywhere.
//
//   {key: {"kind": "int" | "float" | "string", "value": ...}}
//
// An int is a JSON number. A finite float is the JSON number of the shortest
// decimal that reads back as the same float (0.1f prints as 0.1, not as the
// digits of its double widening); a NaN or an infinity, which JSON cannot
// hold, is the string "nan", "-nan", "inf" or "-inf". Stored text (keys and
// string values) is untrusted and need not be UTF-8: each ill-formed part of
// it becomes U+FFFD, one per maximal ill-formed subsequence, the usual
// Unicode practice, so a dump never fails on it. Two keys that differ only in
// ill-formed bytes therefore print alike; the later one in store order wins.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/prefs/PrefStore.h"

namespace reef {

/// Every entry of the store, as described above.
nlohmann::json storeJson(const eng::PrefStore& store);

/// Shortest decimal text that reads back as the same float ("nan", "-nan",
/// "inf", "-inf" when not finite).
std::string formatFloat(float f);

/// text with every maximal ill-formed UTF-8 subsequence replaced by U+FFFD;
/// well-formed text comes back unchanged.
std::string validUtf8(std::string_view text);

}  // namespace reef
