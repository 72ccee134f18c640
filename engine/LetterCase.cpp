#include "engine/LetterCase.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "platform/core/Unicode.h"

namespace corvane {

namespace {

struct CaseMapCloser {
    void operator()(UCaseMap* map) const { ucasemap_close(map); }
};
using CaseMap = std::unique_ptr<UCaseMap, CaseMapCloser>;

std::string userLocale() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            return IcuLocaleName(value);
        }
    }
    return {};
}

// The locale and the two maps of it, opened once for each locale: opening one reads ICU's data.
// NOTE: title casing keeps a break iterator inside its map, so two threads must not map at once; the rules
// run on one thread at a time (the window's, or the worker it waits for).
struct Mappings {
    std::string locale;
    CaseMap map;   ///< lower and upper case
    CaseMap title; ///< one character as the start of a word
};

CaseMap openMap(const std::string& locale, uint32_t options) {
    UErrorCode error = U_ZERO_ERROR;
    CaseMap map(ucasemap_open(locale.c_str(), options, &error));
    return U_SUCCESS(error) ? std::move(map) : CaseMap();
}

Mappings& mappings() {
    static Mappings current = [] {
        Mappings made;
        made.locale = userLocale();
        return made;
    }();
    if (!current.map) {
        current.map = openMap(current.locale, 0);
        current.title = openMap(current.locale,
                                U_TITLECASE_WHOLE_STRING | U_TITLECASE_NO_LOWERCASE | U_TITLECASE_NO_BREAK_ADJUSTMENT);
    }
    return current;
}

enum class Mapping { Lower, Upper, Title };

// Appends the mapping of a run of well-formed non-ASCII characters; the run itself where ICU fails.
void appendMapped(Mapping mapping, std::string_view run, std::string& out) {
    Mappings& maps = mappings();
    const std::size_t start = out.size();
    const auto length = static_cast<int32_t>(run.size());
    // A full case mapping lengthens a character by at most three times (ΐ: 2 bytes to 6); should ICU still
    // want more, it says how much, and the second call has it.
    std::size_t room = 3 * run.size() + 4;
    UErrorCode error = U_BUFFER_OVERFLOW_ERROR;
    int32_t written = -1;
    for (int attempt = 0; attempt < 2 && error == U_BUFFER_OVERFLOW_ERROR && maps.map && maps.title; ++attempt) {
        out.resize(start + room);
        char* const dest = out.data() + start;
        const auto capacity = static_cast<int32_t>(room);
        error = U_ZERO_ERROR;
        switch (mapping) {
        case Mapping::Lower:
            written = ucasemap_utf8ToLower(maps.map.get(), dest, capacity, run.data(), length, &error);
            break;
        case Mapping::Upper:
            written = ucasemap_utf8ToUpper(maps.map.get(), dest, capacity, run.data(), length, &error);
            break;
        case Mapping::Title:
            written = ucasemap_utf8ToTitle(maps.title.get(), dest, capacity, run.data(), length, &error);
            break;
        }
        room = written > 0 ? static_cast<std::size_t>(written) : room;
    }
    if (U_FAILURE(error) || written < 0) {
        out.resize(start);
        out.append(run);
        return;
    }
    out.resize(start + static_cast<std::size_t>(written));
}

char asciiLower(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch | 0x20) : ch;
}
char asciiUpper(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch & ~0x20) : ch;
}

// ASCII maps byte by byte, exactly as it always did, also where the locale would map I and i otherwise;
// ICU maps each run of other characters whole, so that a Greek word knows where it ends (final sigma); a
// byte that is not UTF-8 is copied and ends the run it stands in.
template <char (*ascii)(char)> std::string mapText(Mapping mapping, std::string_view text) {
    std::string out(text);
    std::size_t i = 0;
    for (; i < text.size() && static_cast<unsigned char>(text[i]) < 0x80; ++i) {
        out[i] = ascii(text[i]);
    }
    if (i == text.size()) {
        return out;
    }
    out.resize(i);
    while (i < text.size()) {
        const char ch = text[i];
        if (static_cast<unsigned char>(ch) < 0x80) {
            out += ascii(ch);
            ++i;
            continue;
        }
        std::size_t end = i;
        std::size_t length = 0;
        while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80 &&
               (length = Utf8CharLength(text, end)) > 0) {
            end += length;
        }
        if (end == i) {
            out += ch;
            ++i;
            continue;
        }
        appendMapped(mapping, text.substr(i, end - i), out);
        i = end;
    }
    return out;
}

} // namespace

std::string LowercaseText(std::string_view text) {
    return mapText<asciiLower>(Mapping::Lower, text);
}

std::string UppercaseText(std::string_view text) {
    return mapText<asciiUpper>(Mapping::Upper, text);
}

std::string TitlecaseCharacter(std::string_view text, std::size_t at) {
    const char ch = text[at];
    if (static_cast<unsigned char>(ch) < 0x80) {
        return std::string(1, asciiUpper(ch));
    }
    const std::size_t length = Utf8CharLength(text, at);
    if (length == 0) {
        return std::string(1, ch);
    }
    std::string out;
    appendMapped(Mapping::Title, text.substr(at, length), out);
    return out;
}

const std::string& CaseLocale() {
    return mappings().locale;
}

void SetCaseLocale(std::string_view posixName) {
    Mappings& maps = mappings();
    maps.locale = IcuLocaleName(posixName);
    maps.map.reset();
    maps.title.reset();
}

std::string IcuLocaleName(std::string_view posixName) {
    // tr_TR.UTF-8@euro: the codeset and the modifier say nothing of letter case.
    const std::string_view name = posixName.substr(0, posixName.find_first_of(".@"));
    if (name == "C" || name == "POSIX") {
        return {};
    }
    return std::string(name);
}

CharAt CharacterAt(std::string_view text, std::size_t at) {
    const std::size_t length = Utf8CharLength(text, at);
    if (length == 0) {
        return {1, CharKind::Other};
    }
    UChar32 c = 0;
    std::size_t i = at;
    U8_NEXT_UNSAFE(text.data(), i, c);
    if (c == '\'' || c == 0x2019) {
        return {length, CharKind::Apostrophe};
    }
    switch (u_charType(c)) {
    case U_LOWERCASE_LETTER:
        return {length, CharKind::Lower};
    case U_UPPERCASE_LETTER:
    case U_TITLECASE_LETTER:
        return {length, CharKind::Upper};
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
        return {length, CharKind::OtherLetter};
    case U_NON_SPACING_MARK:
    case U_COMBINING_SPACING_MARK:
    case U_ENCLOSING_MARK:
        return {length, CharKind::Mark};
    case U_DECIMAL_DIGIT_NUMBER:
        return {length, CharKind::Digit};
    default:
        return {length, CharKind::Other};
    }
}

} // namespace corvane
