/*
 * Encoding joins three bytes into a 24-bit number and cuts it into four six-bit characters;
 * decoding reverses this. The decoder's table is built from the encoder's alphabet at compile
 * time, so the two directions agree. Only the last group may be short, and padding marks it.
 */
#include "game/persistence/Base64.h"

#include <array>

namespace reef {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Six-bit value of every character; -1 for characters outside the alphabet.
constexpr std::array<std::int8_t, 256> makeTable() {
  std::array<std::int8_t, 256> t{};
  for (auto& v : t) v = -1;
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return t;
}
constexpr std::array<std::int8_t, 256> kValue = makeTable();

}  // namespace

std::string base64Encode(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes take (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  // One byte fills two characters, the second ending in four zero bits: 0x4D gives "TQ==".
  if (rest == 1) {
    const std::uint32_t v = std::uint32_t{bytes[i]} << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    const std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

bool base64Decode(std::string_view text, std::vector<std::uint8_t>& out) {
  out.clear();
  // Empty text passes and decodes to no bytes.
  if (text.size() % 4 != 0) return false;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Padding may only close the last group: "xx==" or "xxx=".
    int pad = 0;
    // An '=' anywhere else is looked up like other characters and fails, as it is not in the
    // alphabet.
    if (last && text[i + 3] == '=') pad = text[i + 2] == '=' ? 2 : 1;
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      // The cast keeps characters above 127 from becoming negative indexes. Padding adds zero bits
      // to keep the group at 24.
      const std::int8_t d = k < 4 - pad ? kValue[static_cast<unsigned char>(text[i + k])] : 0;
      if (d < 0) {
        out.clear();
        return false;
      }
      v = (v << 6) | static_cast<std::uint32_t>(d);
    }
    // "TQ==" yields 0x4D alone; the bytes that padding stands for are not written.
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    if (pad < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
    if (pad < 1) out.push_back(static_cast<std::uint8_t>(v));
  }
  return true;
}

}  // namespace reef
