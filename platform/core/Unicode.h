// UTF-8 as file names hold it: where a character starts and ends, and letter case folded the way a
// case-insensitive file system compares names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

/// Takes a text; returns whether every byte of it is below 0x80.
bool IsAscii(std::string_view text);

/// Takes a text and a byte position in it; returns the length in bytes of the well-formed UTF-8 character that
/// starts there (1 to 4), or 0 when the byte there starts none (a stray, overlong, surrogate or cut sequence).
std::size_t Utf8CharLength(std::string_view text, std::size_t at);

/// Takes a name; returns it with every character in Unicode's full case folding (as case-insensitive file
/// systems compare names: ß and SS alike, whatever the locale), A-Z as a-z, bytes that are not UTF-8 kept as
/// they are. The result is written into buffer and views it.
std::string_view FoldLetterCase(std::string_view name, std::string& buffer);

} // namespace corvane
