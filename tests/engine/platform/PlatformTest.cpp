// Platform services: byte order, the invariant date format and date arithmetic.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

using namespace eng;

namespace {

// Compares all six fields, so a parse that gets a single one wrong is noticed.
bool operator==(const LocalDateTime& a, const LocalDateTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
         a.second == b.second;
}

// Unpadded text for failure messages, such as 2019-3-5 15:7:0. It does not go through
// formatInvariant, so a fault there cannot distort the message.
std::string show(const LocalDateTime& t) {
  return std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day) + " " +
         std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" + std::to_string(t.second);
}

TEST(PlatformTest, ByteOrderIsTheMachines) {
  EXPECT_EQ(Platform::isLittleEndian(), std::endian::native == std::endian::little);
  const std::uint32_t one = 1;
  unsigned char first = 0;
  // Copies the byte at the lowest address: it is 1 when the low byte of the integer comes first
  // and 0 when the high byte does. This checks the answer without relying on std::endian.
  std::memcpy(&first, &one, 1);
  EXPECT_EQ(Platform::isLittleEndian(), first == 1);
}

TEST(PlatformTest, InvariantFormatRoundTrips) {
  struct Case {
    LocalDateTime t;
    const char* text;
  };
  // The month comes first and every field is zero-padded, so 5 March 2019 starts with 03/05. Years
  // 1 and 9999 are the ends of what four digits can hold, and 2000 is a leap year because it
  // divides by 400.
  const Case cases[] = {
      {{2019, 3, 5, 15, 7, 0}, "03/05/2019 15:07:00"},
      {{2024, 12, 31, 23, 59, 59}, "12/31/2024 23:59:59"},
      {{2000, 2, 29, 0, 0, 1}, "02/29/2000 00:00:01"},
      {{2024, 2, 29, 12, 30, 45}, "02/29/2024 12:30:45"},
      {{1, 1, 1, 0, 0, 0}, "01/01/0001 00:00:00"},
      {{9999, 12, 31, 9, 5, 3}, "12/31/9999 09:05:03"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Platform::formatInvariant(c.t), c.text);
    // No case shares a field value with this starting date, so a field the parser forgets to write
    // shows up in the comparison.
    LocalDateTime parsed{1234, 5, 6, 7, 8, 9};
    ASSERT_TRUE(Platform::parseInvariant(c.text, parsed)) << c.text;
    EXPECT_TRUE(parsed == c.t) << c.text << " parsed as " << show(parsed);
  }
}

TEST(PlatformTest, MalformedInvariantTextIsRejectedAndLeavesTheOutputAlone) {
  // The first entries break the layout: missing parts, wrong digit counts, stray spaces, signs or
  // separators. The later ones have the right layout but impossible values. For example,
  // 02/29/1900 fails because 1900 divides by 100 but not by 400, and 23:59:60 fails because leap
  // seconds are not accepted.
  const char* bad[] = {
      "",
      "03/05/2019",
      "03/05/2019 15:07",
      "3/05/2019 15:07:00",
      "03/5/2019 15:07:00",
      "03/05/19 15:07:00",
      "03/05/2019 5:07:00",
      " 03/05/2019 15:07:00",
      "03/05/2019 15:07:00 ",
      "03/05/2019  15:07:00",
      "03/05/2019 15:07:00x",
      "03-05-2019 15:07:00",
      "03/05/2019T15:07:00",
      "+3/05/2019 15:07:00",
      "-3/05/2019 15:07:00",
      "03/05/20x9 15:07:00",
      "00/10/2019 10:00:00",
      "13/10/2019 10:00:00",
      "10/00/2019 10:00:00",
      "10/32/2019 10:00:00",
      "04/31/2019 10:00:00",
      "02/29/2019 10:00:00",
      "02/29/1900 10:00:00",
      "02/30/2024 10:00:00",
      "01/01/0000 10:00:00",
      "01/01/2019 24:00:00",
      "01/01/2019 23:60:00",
      "01/01/2019 23:59:60",
      "Tue 05 Mar 3:07 PM 2019",
  };
  for (const char* text : bad) {
    LocalDateTime out{1234, 5, 6, 7, 8, 9};
    EXPECT_FALSE(Platform::parseInvariant(text, out)) << '"' << text << '"';
    // A bad value may be found only after earlier fields were read, so the parser may not write to
    // the output until the whole text has passed.
    EXPECT_TRUE(out == (LocalDateTime{1234, 5, 6, 7, 8, 9})) << '"' << text << "\" changed the output";
  }
}

TEST(PlatformTest, SecondsBetweenCrossesMonthAndYearBoundaries) {
  struct Case {
    LocalDateTime a, b;
    double seconds;
  };
  // From 28 February 23:00 to 1 March 01:00 is two hours in 2023, but 26 hours in 2024, where the
  // 29th lies between.
  const Case cases[] = {
      {{2019, 1, 31, 23, 59, 30}, {2019, 2, 1, 0, 0, 30}, 60.0},
      {{2019, 4, 30, 12, 0, 0}, {2019, 5, 1, 12, 0, 0}, 86400.0},
      {{2023, 2, 28, 23, 0, 0}, {2023, 3, 1, 1, 0, 0}, 7200.0},
      {{2024, 2, 28, 23, 0, 0}, {2024, 3, 1, 1, 0, 0}, 86400.0 + 7200.0},
      {{2019, 12, 31, 23, 59, 59}, {2020, 1, 1, 0, 0, 0}, 1.0},
      {{2019, 3, 5, 15, 7, 0}, {2019, 3, 5, 15, 11, 30}, 270.0},
      {{2019, 1, 1, 0, 0, 0}, {2020, 1, 1, 0, 0, 0}, 365.0 * 86400.0},
      {{2020, 1, 1, 0, 0, 0}, {2021, 1, 1, 0, 0, 0}, 366.0 * 86400.0},
  };
  for (const Case& c : cases) {
    // Exact comparison of doubles is fine here, since whole seconds of this size are represented
    // without rounding.
    EXPECT_EQ(Platform::secondsBetween(c.a, c.b), c.seconds) << show(c.a) << " -> " << show(c.b);
    EXPECT_EQ(Platform::secondsBetween(c.b, c.a), -c.seconds) << show(c.b) << " -> " << show(c.a);
  }
}

TEST(PlatformTest, FixedClockAndRecordedServices) {
  Platform p;
  p.setFixedNow({2019, 3, 5, 15, 7, 0});
  EXPECT_TRUE(p.now() == (LocalDateTime{2019, 3, 5, 15, 7, 0}));

  LogCapture log;
  p.openUrl("https://example.invalid/a");
  p.openUrl("https://example.invalid/b");
  EXPECT_EQ(p.openedUrls(), (std::vector<std::string>{"https://example.invalid/a", "https://example.invalid/b"}));
  EXPECT_TRUE(log.has(LogLevel::Info, "open url https://example.invalid/b"));

  EXPECT_FALSE(p.quitRequested());
  // The test carries on after this call, so quit() has to record the request and return, not end
  // the process.
  p.quit();
  EXPECT_TRUE(p.quitRequested());
}

}  // namespace
