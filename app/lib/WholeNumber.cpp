/*
 * Reads a string of decimal digits into an integer and gives nothing for any other text or for a
 * value outside the bounds.
 */
#include "app/lib/WholeNumber.h"

#include <limits>

namespace reef {

std::optional<unsigned long long> parseWholeNumber(std::string_view text, unsigned long long min,
                                                   unsigned long long max) {
  if (text.empty()) return std::nullopt;
  constexpr unsigned long long kLimit = std::numeric_limits<unsigned long long>::max();
  unsigned long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<unsigned long long>(c - '0');
    // Tested before multiplying: after 1844674407370955161 a 5 still fits, while a 6 is refused.
    if (value > (kLimit - digit) / 10) return std::nullopt;  // past 64 bits
    value = value * 10 + digit;
  }
  if (value < min || value > max) return std::nullopt;
  return value;
}

}  // namespace reef
