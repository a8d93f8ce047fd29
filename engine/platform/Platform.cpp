/*
 * Records URL requests, supplies the local time, and converts date-times to and from one fixed
 * text form and to second counts. Parsing checks the layout, then the digits, then the calendar
 * ranges, and hands over a result only if all three pass. Differences go through a day count, so
 * month lengths and leap years need no special handling there.
 */
#include "engine/platform/Platform.h"

#include <bit>
#include <cstdio>

#include "engine/core/Log.h"

namespace eng {

void Platform::openUrl(const std::string& url) {
  m_opened.push_back(url);
  Log::info("open url " + url);
}

bool Platform::isLittleEndian() { return std::endian::native == std::endian::little; }

LocalDateTime Platform::now() const {
  // A fixed time wins over the system clock until clearFixedNow is called.
  if (m_hasFixedNow) return m_fixedNow;
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string Platform::formatInvariant(const LocalDateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute,
                t.second);
  return buf;
}

namespace {
bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int daysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeapYear(y) ? 29 : kDays[m - 1];
}
// Reads exactly `width` decimal digits at text[pos].
bool digits(const std::string& text, std::size_t pos, std::size_t width, int& out) {
  int v = 0;
  for (std::size_t i = pos; i < pos + width; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}
}  // namespace

bool Platform::parseInvariant(const std::string& text, LocalDateTime& out) {
  // Fixed width, "MM/dd/yyyy HH:mm:ss": no signs, spaces or short fields.
  if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':')
    return false;
  LocalDateTime t;
  if (!digits(text, 0, 2, t.month) || !digits(text, 3, 2, t.day) || !digits(text, 6, 4, t.year) ||
      !digits(text, 11, 2, t.hour) || !digits(text, 14, 2, t.minute) || !digits(text, 17, 2, t.second))
    return false;
  // The month range is tested before daysInMonth uses it as an array index, so this order matters.
  if (t.month < 1 || t.month > 12 || t.year < 1 || t.day < 1 || t.day > daysInMonth(t.year, t.month) ||
      t.hour > 23 || t.minute > 59 || t.second > 59)
    return false;
  out = t;
  return true;
}

namespace {
// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long daysFromCivil(int y, int m, int d) {
  // Years are counted from March, which puts the leap day last: January and February belong to the
  // year before. For 1970-03-01, era is 4, yoe 370 and doy 0, giving day 59 (31 + 28).
  y -= m <= 2;
  // Subtracting 399 makes the division round down for negative years, keeping yoe within 0..399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}
double toSeconds(const LocalDateTime& t) {
  return static_cast<double>(daysFromCivil(t.year, t.month, t.day)) * 86400.0 + t.hour * 3600.0 +
         t.minute * 60.0 + t.second;
}
}  // namespace

double Platform::secondsBetween(const LocalDateTime& a, const LocalDateTime& b) {
  // Negative when b is earlier than a.
  return toSeconds(b) - toSeconds(a);
}

}  // namespace eng
