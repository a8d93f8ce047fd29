#pragma once
// The one reading of a whole number on the command line (--seed, --frames,
// --size, --screenshot's frame): decimal digits only, from min to max.
#include <optional>
#include <string_view>

namespace reef {

/// text as a whole number when it is one or more decimal digits and nothing
/// else (no sign, no spaces, nothing after) and its value lies in [min, max];
/// otherwise nothing. Values too large for 64 bits are out of range, never
/// wrapped or clamped.
std::optional<unsigned long long> parseWholeNumber(std::string_view text, unsigned long long min,
                                                   unsigned long long max);

}  // namespace reef
