#pragma once
// The stored last-seen time ("datetime"): a local date and time as text in
// the invariant culture's "ddd dd MMM h:mm tt yyyy" form, for example
// "Tue 05 Mar 3:07 PM 2019". English day and month names whatever the
// machine's locale; minute precision (seconds are dropped). Written and read
// by our own code, never through the C library's locale.
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Platform.h"

namespace reef {

/// The text of t; empty when t is no real date and time (years 1 to 9999).
std::string formatLastSeen(const eng::LocalDateTime& t);

/// The date and time a text in that form names (seconds 0), or nothing when it
/// is not exactly that form: single spaces, a two-digit day, an hour 1 to 12
/// without a leading zero, two-digit minutes, AM or PM, a four-digit year, a
/// real calendar date and the day name of that date. Names and AM/PM are
/// matched without regard to case, as the invariant culture reads them.
std::optional<eng::LocalDateTime> parseLastSeen(std::string_view text);

/// Whole minutes from `from` to `to`, truncated toward zero (negative when `to`
/// is earlier), held at the int limits.
int wholeMinutesBetween(const eng::LocalDateTime& from, const eng::LocalDateTime& to);

}  // namespace reef
