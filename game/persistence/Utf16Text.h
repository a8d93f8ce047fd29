#pragma once
// UTF-8 text measured in UTF-16 units: one unit for a character of the basic
// plane, two for any other. String-array records count lengths that way.
#include <cstddef>
#include <string_view>

namespace reef {

/// Sets units to the UTF-16 length of text; false when text is not valid UTF-8.
bool utf16Length(std::string_view text, std::size_t& units);

/// Takes the next `units` UTF-16 units of text from byte position pos into out
/// and advances pos. False (pos unchanged) when the text ends first, holds an
/// invalid sequence, or the last unit would split a character in two.
bool takeUtf16Units(std::string_view text, std::size_t& pos, std::size_t units, std::string_view& out);

}  // namespace reef
