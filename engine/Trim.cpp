#include "engine/Trim.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Batch.h"
#include "platform/core/CharClass.h"

namespace corvane {

namespace {

bool inRange(unsigned char byte, unsigned char low, unsigned char high) {
    return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 sequence at i, or 1 when the byte there starts none: overlong forms,
// surrogates and code points past U+10FFFF are not characters, so a legacy single-byte name counts bytes.
std::size_t sequenceLength(const std::string& s, std::size_t i) {
    const auto at = [&](std::size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0; };
    const unsigned char lead = at(0);
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    std::size_t length = 1;
    if (inRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (inRange(lead, 0xE0, 0xEF)) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (inRange(lead, 0xF0, 0xF4)) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 1;
    }
    if (!inRange(at(1), low, high)) {
        return 1;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (!inRange(at(k), 0x80, 0xBF)) {
            return 1;
        }
    }
    return length;
}

// Byte offsets of every character start, followed by the length, so character k spans [starts[k], starts[k+1]).
std::vector<std::size_t> characterStarts(const std::string& s) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < s.size(); i += sequenceLength(s, i)) {
        starts.push_back(i);
    }
    starts.push_back(s.size());
    return starts;
}

// Counts may come from any box text, so they are worked out in 64 bits and clamped to [0, length].
std::size_t clampCount(std::int64_t count, std::size_t length) {
    return static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(length)));
}

} // namespace

int CountCharacters(const CString& text) {
    return static_cast<int>(characterStarts(text.str()).size() - 1);
}

CString TrimName(const CString& name, TrimChoice choice, int howMany, int from, int to) {
    const SplitName split = SplitFileName(name);
    const std::string& base = split.base.str();
    const std::vector<std::size_t> starts = characterStarts(base);
    const std::size_t length = starts.size() - 1;
    const auto n = static_cast<std::int64_t>(length);
    const auto first = [&](std::size_t count) { return base.substr(0, starts[count]); };
    const auto last = [&](std::size_t count) { return base.substr(starts[length - count]); };

    std::string trimmed;
    switch (choice) {
    case TrimChoice::Left:
        trimmed = last(clampCount(n - howMany, length));
        break;
    case TrimChoice::Right:
        trimmed = first(clampCount(n - howMany, length));
        break;
    case TrimChoice::Middle:
        // A From more than 1 above To is an empty range: the two kept pieces would overlap and show some
        // characters twice, so nothing is cut instead.
        if (std::int64_t{from} > std::int64_t{to} + 1) {
            trimmed = base;
        } else {
            trimmed = first(clampCount(std::int64_t{from} - 1, length)) + last(clampCount(n - to, length));
        }
        break;
    }
    return CString(std::move(trimmed)) + split.extension;
}

bool TrimFiles(const BatchContext& context, const TrimOptions& options, NameSpan names) {
    const int howMany = atoi(options.howMany);
    const int from = atoi(options.from);
    const int to = atoi(options.to);
    return RunBatch(context, names,
                    [&](std::size_t, const CString& old) { return TrimName(old, options.choice, howMany, from, to); });
}

} // namespace corvane
