#pragma once
// Standard base64 (A-Z, a-z, 0-9, "+", "/", "=" padding, no line breaks).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace reef {

/// The base64 text of bytes, padded to a multiple of four characters.
std::string base64Encode(const std::vector<std::uint8_t>& bytes);
/// Decodes text into out; false (out cleared) when text is not padded base64
/// of the standard alphabet. Unused bits of the last character are ignored.
bool base64Decode(std::string_view text, std::vector<std::uint8_t>& out);

}  // namespace reef
