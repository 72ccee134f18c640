#include "platform/core/Unicode.h"

#include <cstdint>
#include <cstring>
#include <unicode/ucasemap.h>

namespace corvane {

std::size_t Utf8CharLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        return 1;
    }
    // The well-formed sequences of the Unicode standard: the second byte's range depends on the lead, which
    // rules out overlong forms, surrogates and code points past U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() - at < length || byte(at + 1) < low || byte(at + 1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

bool IsAscii(std::string_view text) {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof word);
        if (word & 0x8080808080808080ULL) {
            return false;
        }
    }
    for (; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            return false;
        }
    }
    return true;
}

namespace {

const UCaseMap* folding() {
    static UCaseMap* const map = [] {
        UErrorCode error = U_ZERO_ERROR;
        return ucasemap_open("", U_FOLD_CASE_DEFAULT, &error);
    }();
    return map;
}

// Appends the folding of a run of well-formed non-ASCII characters; the run itself where ICU fails.
void appendFolded(std::string_view run, std::string& out) {
    const std::size_t start = out.size();
    // Folding lengthens a character by at most three times (ΐ: 2 bytes to 6); should ICU still want more, it
    // says how much, and the second call has it.
    std::size_t room = 3 * run.size() + 4;
    UErrorCode error = U_BUFFER_OVERFLOW_ERROR;
    int32_t length = -1;
    for (int attempt = 0; attempt < 2 && error == U_BUFFER_OVERFLOW_ERROR && folding(); ++attempt) {
        out.resize(start + room);
        error = U_ZERO_ERROR;
        length = ucasemap_utf8FoldCase(folding(), out.data() + start, static_cast<int32_t>(room), run.data(),
                                       static_cast<int32_t>(run.size()), &error);
        room = length > 0 ? static_cast<std::size_t>(length) : room;
    }
    if (U_FAILURE(error) || length < 0) {
        out.resize(start);
        out.append(run);
        return;
    }
    out.resize(start + static_cast<std::size_t>(length));
}

} // namespace

std::string_view FoldLetterCase(std::string_view name, std::string& buffer) {
    buffer.assign(name);
    if (IsAscii(name)) {
        for (char& ch : buffer) {
            ch = ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch | 0x20) : ch;
        }
        return buffer;
    }
    buffer.clear();
    std::size_t i = 0;
    while (i < name.size()) {
        const char ch = name[i];
        if (static_cast<unsigned char>(ch) < 0x80) {
            buffer += ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch | 0x20) : ch;
            ++i;
            continue;
        }
        std::size_t end = i;
        std::size_t length = 0;
        while (end < name.size() && static_cast<unsigned char>(name[end]) >= 0x80 &&
               (length = Utf8CharLength(name, end)) > 0) {
            end += length;
        }
        if (end == i) {
            buffer += ch; // not UTF-8: kept, and compared as the byte it is
            ++i;
            continue;
        }
        appendFolded(name.substr(i, end - i), buffer);
        i = end;
    }
    return buffer;
}

} // namespace corvane
