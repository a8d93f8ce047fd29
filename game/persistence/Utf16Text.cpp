#include "game/persistence/Utf16Text.h"

#include <cstdint>

namespace reef {
namespace {

// Length in bytes and in UTF-16 units of the well-formed UTF-8 character at
// text[pos]; 0 bytes when there is none (end of text or an ill-formed sequence:
// overlong forms, surrogates and values above U+10FFFF included).
struct Char {
  std::size_t bytes = 0;
  std::size_t units = 0;
};

Char charAt(std::string_view text, std::size_t pos) {
  const std::size_t left = text.size() - pos;
  if (left == 0) return {};
  auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(text[pos + k]); };
  auto cont = [&](std::size_t k) { return k < left && (at(k) & 0xC0) == 0x80; };
  const std::uint8_t b0 = at(0);
  if (b0 < 0x80) return {1, 1};
  if (b0 >= 0xC2 && b0 <= 0xDF) return cont(1) ? Char{2, 1} : Char{};
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    if (!cont(1) || !cont(2)) return {};
    const std::uint8_t b1 = at(1);
    if (b0 == 0xE0 && b1 < 0xA0) return {};  // overlong
    if (b0 == 0xED && b1 > 0x9F) return {};  // surrogate
    return {3, 1};
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    if (!cont(1) || !cont(2) || !cont(3)) return {};
    const std::uint8_t b1 = at(1);
    if (b0 == 0xF0 && b1 < 0x90) return {};  // overlong
    if (b0 == 0xF4 && b1 > 0x8F) return {};  // above U+10FFFF
    return {4, 2};
  }
  return {};
}

}  // namespace

bool utf16Length(std::string_view text, std::size_t& units) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const Char c = charAt(text, pos);
    if (c.bytes == 0) return false;
    pos += c.bytes;
    n += c.units;
  }
  units = n;
  return true;
}

bool takeUtf16Units(std::string_view text, std::size_t& pos, std::size_t units, std::string_view& out) {
  if (pos > text.size()) return false;
  std::size_t end = pos;
  std::size_t taken = 0;
  while (taken < units) {
    const Char c = charAt(text, end);
    if (c.bytes == 0 || taken + c.units > units) return false;
    end += c.bytes;
    taken += c.units;
  }
  out = text.substr(pos, end - pos);
  pos = end;
  return true;
}

}  // namespace reef
