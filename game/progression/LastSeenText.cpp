/*
 * Turns a local time into fixed English text and back, and measures the gap between two times.
 * Both directions share the name tables, the calendar check and the weekday sum, so a written text
 * reads back to the same minute.
 */
#include "game/progression/LastSeenText.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace reef {

namespace {
// Sunday comes first because weekday() returns 0 for it.
const char* const kDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// 2000 is a leap year, 1900 is not.
bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, as it indexes the table.
int daysInMonth(int y, int m) {
  static const int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeapYear(y) ? 29 : kLengths[m - 1];
}

// The month is tested before the day, because daysInMonth indexes with it. A second of 60 passes,
// as in a leap second.
bool isRealDateTime(const eng::LocalDateTime& t) {
  return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= daysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
         t.minute <= 59 && t.second >= 0 && t.second <= 60;
}

// Day of the week of a civil date, 0 = Sunday (1 Jan 1970 was a Thursday).
int weekday(int y, int m, int d) {
  // Years run from March here, so January and February count with the year before and a leap day
  // falls last.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  // Day of the March-based year, from 0: 5 March gives (153 * 0 + 2) / 5 + 5 - 1 = 4.
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Days since 1 Jan 1970; 400 years have 146097 days.
  const long long days = era * 146097 + doe - 719468;
  // Adding 7 keeps dates before 1970 from going negative, and 4 is Thursday. 5 March 2019 is day
  // 17960: 17960 % 7 = 5, and (5 + 7 + 4) % 7 = 2, Tuesday.
  return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// Index of `word` in `names`, or -1.
int nameIndex(std::string_view word, const char* const* names, int count) {
  for (int i = 0; i < count; ++i)
    if (sameLetters(word, names[i])) return i;
  return -1;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a field made only of decimal digits, exactly `width` of them.
bool fixedDigits(std::string_view s, std::size_t width, int& out) {
  if (s.size() != width) return false;
  int v = 0;
  for (char c : s) {
    if (!isDigit(c)) return false;
    v = v * 10 + (c - '0');
  }
  // Written only on success. The callers ask for at most 4 digits, so v cannot overflow.
  out = v;
  return true;
}

// Splits at single spaces into exactly n fields (no empty field anywhere).
bool splitFields(std::string_view text, std::string_view* fields, int n) {
  int k = 0;
  std::size_t start = 0;
  // Runs one step past the end, so that the last field is closed like the others.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != ' ') continue;
    // An empty field means a leading, trailing or doubled space; k == n stops a write past the
    // array.
    if (i == start || k == n) return false;
    fields[k++] = text.substr(start, i - start);
    start = i + 1;
  }
  return k == n;
}
}  // namespace

std::string formatLastSeen(const eng::LocalDateTime& t) {
  if (!isRealDateTime(t)) return {};
  // Hour 0 becomes 12 AM, and 15 becomes 3 PM.
  int hour12 = t.hour % 12;
  if (hour12 == 0) hour12 = 12;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s %02d %s %d:%02d %s %04d", kDays[weekday(t.year, t.month, t.day)], t.day,
                kMonths[t.month - 1], hour12, t.minute, t.hour < 12 ? "AM" : "PM", t.year);
  return buf;
}

std::optional<eng::LocalDateTime> parseLastSeen(std::string_view text) {
  std::string_view f[6];
  if (!splitFields(text, f, 6)) return std::nullopt;
  eng::LocalDateTime t;
  const int dayName = nameIndex(f[0], kDays, 7);
  const int month = nameIndex(f[2], kMonths, 12);
  if (dayName < 0 || month < 0) return std::nullopt;
  if (!fixedDigits(f[1], 2, t.day) || !fixedDigits(f[5], 4, t.year)) return std::nullopt;
  t.month = month + 1;
  // "h:mm": one or two hour digits without a leading zero, then two minute digits.
  const std::string_view clock = f[3];
  const std::size_t colon = clock.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon > 2 || clock[0] == '0') return std::nullopt;
  int hour12 = 0;
  if (!fixedDigits(clock.substr(0, colon), colon, hour12) || !fixedDigits(clock.substr(colon + 1), 2, t.minute))
    return std::nullopt;
  if (hour12 < 1 || hour12 > 12 || t.minute > 59) return std::nullopt;
  const bool am = sameLetters(f[4], "AM"), pm = sameLetters(f[4], "PM");
  if (!am && !pm) return std::nullopt;
  // 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
  t.hour = hour12 % 12 + (pm ? 12 : 0);
  t.second = 0;
  // The calendar check comes first, so weekday sees only real dates. "Mon 05 Mar 3:07 PM 2019"
  // fails, since that day was a Tuesday.
  if (!isRealDateTime(t) || weekday(t.year, t.month, t.day) != dayName) return std::nullopt;
  return t;
}

int wholeMinutesBetween(const eng::LocalDateTime& from, const eng::LocalDateTime& to) {
  // 119 seconds give 1, and -119 give -1.
  const double minutes = std::trunc(eng::Platform::secondsBetween(from, to) / 60.0);
  // Negated so that a NaN lands here too; the cast below then gets only values an int can hold.
  if (!(minutes < static_cast<double>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
  if (!(minutes > static_cast<double>(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
  return static_cast<int>(minutes);
}

}  // namespace reef
