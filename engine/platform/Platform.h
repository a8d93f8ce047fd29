#pragma once
// Application services: quit, opening an address, the platform's identity,
// the machine's byte order and the local date and time.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace eng {

enum class PlatformId { Desktop, Android, IPhone, Web, Headless };

/// A broken-down local date and time (no time zone arithmetic is needed by the game).
struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Platform {
public:
  virtual ~Platform() = default;
  /// Asks the host to end the program after the current frame.
  virtual void quit() { m_quitRequested = true; }
  bool quitRequested() const { return m_quitRequested; }
  /// Opens an address in the device's browser or store; every call is recorded.
  virtual void openUrl(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return m_opened; }
  virtual PlatformId platformId() const { return m_id; }
  void setPlatformId(PlatformId id) { m_id = id; }
  /// The machine's byte order.
  static bool isLittleEndian();
  /// The local date and time now; a fixed value can be set for tests.
  virtual LocalDateTime now() const;
  void setFixedNow(const LocalDateTime& t) { m_fixedNow = t; m_hasFixedNow = true; }
  void clearFixedNow() { m_hasFixedNow = false; }

  /// Formats as "MM/dd/yyyy HH:mm:ss" (invariant culture).
  static std::string formatInvariant(const LocalDateTime& t);
  /// Parses the invariant form; returns false (and leaves out untouched) when malformed.
  static bool parseInvariant(const std::string& text, LocalDateTime& out);
  /// Seconds from a to b, treating both as the same time zone.
  static double secondsBetween(const LocalDateTime& a, const LocalDateTime& b);

protected:
  std::vector<std::string> m_opened;
  bool m_quitRequested = false;
  PlatformId m_id = PlatformId::Desktop;
  LocalDateTime m_fixedNow;
  bool m_hasFixedNow = false;
};

}  // namespace eng
