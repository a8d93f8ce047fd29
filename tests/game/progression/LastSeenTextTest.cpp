// The last-seen text: written in English whatever the locale, read back
// strictly (a near miss does not read), and whole minutes between two times.
#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/progression/LastSeenText.h"

namespace {

using eng::LocalDateTime;

std::string show(const LocalDateTime& t) {
  return std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day) + " " +
         std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" + std::to_string(t.second);
}

struct FormatCase {
  LocalDateTime t;
  const char* text;
};

// Day names come from the date itself; 12 AM is midnight, 12 PM noon.
const FormatCase kFormats[] = {
    {{2019, 3, 5, 15, 7, 42}, "Tue 05 Mar 3:07 PM 2019"},
    {{2026, 12, 24, 17, 7, 0}, "Thu 24 Dec 5:07 PM 2026"},
    {{2024, 2, 29, 0, 0, 0}, "Thu 29 Feb 12:00 AM 2024"},
    {{2000, 1, 1, 12, 30, 59}, "Sat 01 Jan 12:30 PM 2000"},
    {{2023, 10, 15, 11, 59, 0}, "Sun 15 Oct 11:59 AM 2023"},
    {{2025, 6, 30, 23, 1, 0}, "Mon 30 Jun 11:01 PM 2025"},
    {{2021, 7, 9, 9, 9, 9}, "Fri 09 Jul 9:09 AM 2021"},
    {{2022, 8, 17, 1, 0, 0}, "Wed 17 Aug 1:00 AM 2022"},
    {{1, 1, 1, 0, 0, 0}, "Mon 01 Jan 12:00 AM 0001"},
    {{9999, 12, 31, 13, 45, 0}, "Fri 31 Dec 1:45 PM 9999"},
};

TEST(LastSeenText, WritesEnglishNamesTwelveHourClockWithoutSeconds) {
  for (const FormatCase& c : kFormats) EXPECT_EQ(reef::formatLastSeen(c.t), c.text) << show(c.t);
}

TEST(LastSeenText, ReadsBackWhatItWroteToTheMinute) {
  for (const FormatCase& c : kFormats) {
    const std::optional<LocalDateTime> back = reef::parseLastSeen(c.text);
    ASSERT_TRUE(back) << c.text;
    LocalDateTime minute = c.t;
    minute.second = 0;
    EXPECT_EQ(show(*back), show(minute)) << c.text;
  }
}

TEST(LastSeenText, NoRealDateWritesNothing) {
  const LocalDateTime bad[] = {{2019, 13, 1, 0, 0, 0}, {2019, 0, 1, 0, 0, 0},   {2019, 2, 29, 0, 0, 0},
                               {2019, 4, 31, 0, 0, 0}, {10000, 1, 1, 0, 0, 0},  {0, 1, 1, 0, 0, 0},
                               {2019, 1, 1, 24, 0, 0}, {2019, 1, 1, -1, 0, 0},  {2019, 1, 1, 0, 60, 0}};
  for (const LocalDateTime& t : bad) EXPECT_EQ(reef::formatLastSeen(t), "") << show(t);
}

TEST(LastSeenText, ReadsNamesAndMarkerInAnyCase) {
  const auto t = reef::parseLastSeen("tue 05 MAR 3:07 pm 2019");
  ASSERT_TRUE(t);
  EXPECT_EQ(show(*t), "2019-3-5 15:7:0");
}

TEST(LastSeenText, RefusesEveryNearMiss) {
  const char* const texts[] = {
      "",
      "Tue 05 Mar 3:07 PM",             // no year
      "Tue 05 Mar 3:07 PM 2019 ",       // trailing space
      " Tue 05 Mar 3:07 PM 2019",       // leading space
      "Tue  05 Mar 3:07 PM 2019",       // two spaces
      "Tue\t05 Mar 3:07 PM 2019",       // a tab
      "Tue 5 Mar 3:07 PM 2019",         // one-digit day
      "Tue 005 Mar 3:07 PM 2019",       // three-digit day
      "Tue 05 Mar 03:07 PM 2019",       // hour with a leading zero
      "Tue 05 Mar 0:07 AM 2019",        // hour 0
      "Tue 05 Mar 13:07 PM 2019",       // hour 13
      "Tue 05 Mar 15:07 2019",          // 24-hour clock, no marker
      "Tue 05 Mar 3:7 PM 2019",         // one-digit minutes
      "Tue 05 Mar 3:60 PM 2019",        // minute 60
      "Tue 05 Mar 3:07:00 PM 2019",     // seconds
      "Tue 05 Mar 307 PM 2019",         // no colon
      "Tue 05 Mar :07 PM 2019",         // no hour
      "Tue 05 Mar 3:07PM 2019",         // marker glued on
      "Tue 05 Mar 3:07 P.M. 2019",      // another marker
      "Tue 05 Mar 3:07 PM 19",          // two-digit year
      "Tue 05 Mar 3:07 PM +019",        // a sign
      "Tue 05 Mar 3:07 PM 0000",        // year 0
      "Wed 05 Mar 3:07 PM 2019",        // the wrong day for that date
      "Tuesday 05 Mar 3:07 PM 2019",    // full day name
      "Tue 05 March 3:07 PM 2019",      // full month name
      "Di 05 Mär 3:07 PM 2019",         // German names
      "Tue 05 Mrz 3:07 PM 2019",        // German month
      "Fri 29 Feb 3:07 PM 2019",        // no 29 February in 2019
      "Mon 31 Jun 3:07 PM 2019",        // no 31 June
      "Tue 00 Mar 3:07 PM 2019",        // day 0
      "03/05/2019 15:07:00",            // another format
      "Tue 05 Mar 3:07 PM 2019 extra",  // a seventh field
  };
  for (const char* text : texts) EXPECT_FALSE(reef::parseLastSeen(text)) << "\"" << text << "\"";
  // A NUL inside the text does not end it early.
  EXPECT_FALSE(reef::parseLastSeen(std::string("Tue 05 Mar 3:07 PM 2019\0junk", 28)));
}

TEST(LastSeenText, WholeMinutesTruncateTowardZero) {
  struct Case {
    LocalDateTime from, to;
    int minutes;
  };
  const Case cases[] = {
      {{2019, 3, 5, 15, 7, 0}, {2019, 3, 5, 15, 11, 30}, 4},
      {{2019, 3, 5, 15, 7, 0}, {2019, 3, 5, 15, 7, 59}, 0},
      {{2019, 3, 5, 15, 7, 0}, {2019, 3, 5, 15, 2, 30}, -4},
      {{2019, 3, 5, 15, 7, 0}, {2019, 3, 5, 15, 2, 0}, -5},
      {{2026, 12, 31, 23, 58, 0}, {2027, 1, 1, 0, 1, 10}, 3},
      {{2024, 2, 28, 23, 0, 0}, {2024, 3, 1, 1, 0, 0}, 26 * 60},
      {{1, 1, 1, 0, 0, 0}, {9999, 12, 31, 23, 59, 0}, 2147483647},
      {{9999, 12, 31, 23, 59, 0}, {1, 1, 1, 0, 0, 0}, -2147483647 - 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(reef::wholeMinutesBetween(c.from, c.to), c.minutes) << show(c.from) << " to " << show(c.to);
}

// The machine's locale must not leak into the text: under German day and
// month names the text is still English and still reads back.
class GermanLocale : public ::testing::Test {
protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() / ("reefshot-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
      // Not installed: build it for this test alone.
      const std::string cmd = "localedef -i de_DE -f UTF-8 " + (m_dir / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
      if (std::system(cmd.c_str()) == 0) {
        setenv("LOCPATH", m_dir.c_str(), 1);
        m_setLocpath = true;
      }
      if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale, and localedef (Debian package \"locales\") could not make one";
    }
    m_switched = true;
    try {
      std::locale::global(std::locale("de_DE.UTF-8"));
    } catch (const std::runtime_error&) {
      GTEST_SKIP() << "the C library has de_DE.UTF-8 but the C++ library cannot open it";
    }
  }
  void TearDown() override {
    if (m_switched) {
      std::locale::global(std::locale::classic());
      std::setlocale(LC_ALL, "C");
    }
    if (m_setLocpath) unsetenv("LOCPATH");
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }

private:
  std::filesystem::path m_dir;
  bool m_setLocpath = false;
  bool m_switched = false;
};

TEST_F(GermanLocale, TextStaysEnglishAndRoundTrips) {
  char probe[64];
  std::tm thursday{};
  thursday.tm_year = 2026 - 1900;
  thursday.tm_mon = 11;
  thursday.tm_mday = 24;
  thursday.tm_wday = 4;
  std::strftime(probe, sizeof probe, "%a %b", &thursday);
  ASSERT_STREQ(probe, "Do Dez") << "the locale is really German";
  for (const FormatCase& c : kFormats) {
    EXPECT_EQ(reef::formatLastSeen(c.t), c.text);
    EXPECT_TRUE(reef::parseLastSeen(c.text)) << c.text;
  }
  EXPECT_FALSE(reef::parseLastSeen("Do 24 Dez 5:07 PM 2026"));
}

}  // namespace
