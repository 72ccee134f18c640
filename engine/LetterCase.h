// Letter case of whole UTF-8 characters for the case rules: Unicode's full mappings in the user's locale, with
// A-Z and a-z mapped as they always were and bytes that are not UTF-8 kept as they are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

/// Takes a text; returns it with every character lower case (ÉCOLE to école, ΟΔΟΣ to οδος), A-Z to a-z.
std::string LowercaseText(std::string_view text);
/// Takes a text; returns it with every character upper case (straße to STRASSE), a-z to A-Z.
std::string UppercaseText(std::string_view text);
/// Takes a text and the position of a character in it; returns that character as the first of a word: an
/// a-z letter made A-Z, any other letter in title case (ß to Ss, ǆ to ǅ), anything else as it is.
std::string TitlecaseCharacter(std::string_view text, std::size_t at);

/// The locale whose rules the mappings follow (Turkish i, Lithuanian dots), as ICU names it: the user's
/// LC_CTYPE, that is the first of LC_ALL, LC_CTYPE and LANG that is set, read at the first mapping. Empty for
/// the C locale, which gives the rules every language shares.
const std::string& CaseLocale();
/// Takes a locale name as LC_CTYPE gives it (tr_TR.UTF-8); the mappings follow it from now on (for tests).
void SetCaseLocale(std::string_view posixName);
/// Takes a locale name as LC_CTYPE gives it; returns it as ICU names it (tr_TR), empty for C and POSIX.
std::string IcuLocaleName(std::string_view posixName);

/// What a character is to the rules that find words, capitals and digits over letters of every language.
enum class CharKind { Lower, Upper, OtherLetter, Mark, Digit, Apostrophe, Other };
struct CharAt {
    std::size_t length; ///< in bytes; 1 for a byte that is not UTF-8
    CharKind kind;
};
/// Takes a text and a byte position in it; returns the length and kind of the character there (Other for a
/// byte that is not UTF-8). Title case letters (ǅ) count as upper case; ' and ’ are apostrophes.
CharAt CharacterAt(std::string_view text, std::size_t at);
inline bool IsLetter(CharKind kind) {
    return kind == CharKind::Lower || kind == CharKind::Upper || kind == CharKind::OtherLetter;
}

} // namespace corvane
