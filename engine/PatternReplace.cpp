#include "engine/PatternReplace.h"

#include <algorithm>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "engine/Batch.h"
#include "platform/core/Unicode.h"

namespace corvane {

namespace {

// The backtracking depth and the memory a match may take, whatever the steps: both stay far above what a
// name of 255 bytes needs with any pattern that ends in reasonable time.
constexpr std::uint32_t kDepthLimit = 10'000;
constexpr std::uint32_t kHeapLimitKiB = 16 * 1024;
// The compiled code's own stack; the 32 KiB that it takes by default is too little for some long names.
constexpr std::size_t kJitStackStart = 32 * 1024;
constexpr std::size_t kJitStackMost = 1024 * 1024;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

/// Takes a text and a byte offset into it; returns how many characters stand before that offset.
std::size_t charactersBefore(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset),
                      [](char c) { return !isContinuation(static_cast<unsigned char>(c)); }));
}

/// Takes a text and an offset inside it; returns the length of the valid UTF-8 character there, or 1 for a byte
/// that starts none. A search restarted past an empty match steps over one whole character, never into one.
std::size_t characterLength(std::string_view text, std::size_t at) {
    return std::max<std::size_t>(1, Utf8CharLength(text, at));
}

CString at(const std::string& why, std::size_t character, const char* where = "") {
    return CString(why + " at character " + std::to_string(character) + where);
}

} // namespace

struct PatternReplace::Matcher {
    pcre2_code* code = nullptr;
    pcre2_match_data* data = nullptr;
    pcre2_match_context* context = nullptr;
    pcre2_jit_stack* jitStack = nullptr;

    ~Matcher() {
        pcre2_match_data_free(data);
        pcre2_match_context_free(context);
        pcre2_jit_stack_free(jitStack);
        pcre2_code_free(code);
    }
};

PatternReplace::PatternReplace(const CString& pattern, const CString& replacement)
    : m_matcher(std::make_unique<Matcher>()) {
    const std::string& source = pattern.str();
    int error = 0;
    PCRE2_SIZE offset = 0;
    // Names are bytes: matching takes UTF-8 where it is valid and lets the rest be. \C could match half a
    // character and so cut one in two, which no name may suffer.
    m_matcher->code =
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(source.data()), source.size(),
                      PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_NEVER_BACKSLASH_C, &error, &offset, nullptr);
    if (!m_matcher->code) {
        PCRE2_UCHAR message[256];
        if (pcre2_get_error_message(error, message, sizeof message) < 0) {
            message[0] = 0;
        }
        m_problem = at(reinterpret_cast<const char*>(message), charactersBefore(source, offset));
        return;
    }
    // Where the machine has no JIT the interpreter runs under the same limits.
    pcre2_jit_compile(m_matcher->code, PCRE2_JIT_COMPLETE);
    m_matcher->data = pcre2_match_data_create_from_pattern(m_matcher->code, nullptr);
    m_matcher->context = pcre2_match_context_create(nullptr);
    m_matcher->jitStack = pcre2_jit_stack_create(kJitStackStart, kJitStackMost, nullptr);
    if (!m_matcher->data || !m_matcher->context) {
        m_problem = "not enough memory for the pattern";
        return;
    }
    if (m_matcher->jitStack) {
        pcre2_jit_stack_assign(m_matcher->context, nullptr, m_matcher->jitStack);
    }
    pcre2_set_depth_limit(m_matcher->context, kDepthLimit);
    pcre2_set_heap_limit(m_matcher->context, kHeapLimitKiB);
    parseReplacement(replacement.str());
}

PatternReplace::~PatternReplace() = default;
PatternReplace::PatternReplace(PatternReplace&&) noexcept = default;
PatternReplace& PatternReplace::operator=(PatternReplace&&) noexcept = default;

// NOTE: "$" followed by anything but a digit, '{' or '$', and a group the pattern lacks, make the replacement
// invalid like a pattern in error: silently taking them as text would rename every file to something unmeant.
// At most two digits are read ("$123" is group 12, then "3"); ${1}0 puts a digit after group 1.
void PatternReplace::parseReplacement(std::string_view replacement) {
    std::uint32_t groupCount = 0;
    pcre2_pattern_info(m_matcher->code, PCRE2_INFO_CAPTURECOUNT, &groupCount);
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto fail = [&](const std::string& why, std::size_t dollar) {
        m_pieces.clear();
        m_problem = at(why, charactersBefore(replacement, dollar) + 1, " of the replacement");
    };
    const auto noGroup = [&](const std::string& group, std::size_t dollar) {
        fail("no group " + group + " in the pattern", dollar);
    };
    m_pieces.emplace_back();
    std::size_t i = 0;
    while (i < replacement.size()) {
        if (replacement[i] != '$') {
            m_pieces.back().literal += replacement[i++];
            continue;
        }
        const std::size_t dollar = i;
        const char next = i + 1 < replacement.size() ? replacement[i + 1] : '\0';
        std::vector<int> groups;
        if (next == '$') {
            m_pieces.back().literal += '$';
            i += 2;
            continue;
        }
        if (isDigit(next)) {
            std::size_t end = i + 2;
            if (end < replacement.size() && isDigit(replacement[end])) {
                ++end;
            }
            const int number = std::stoi(std::string(replacement.substr(i + 1, end - i - 1)));
            if (static_cast<std::uint32_t>(number) > groupCount) {
                return noGroup(std::to_string(number), dollar);
            }
            groups.push_back(number);
            i = end;
        } else if (next == '{') {
            const std::size_t close = replacement.find('}', i + 2);
            if (close == std::string_view::npos) {
                return fail("missing closing brace", dollar);
            }
            const std::string name(replacement.substr(i + 2, close - i - 2));
            if (name.empty()) {
                return fail("missing group name or number", dollar);
            }
            if (std::all_of(name.begin(), name.end(), isDigit)) {
                const bool tooLong = name.size() > 5;
                const int number = tooLong ? 0 : std::stoi(name);
                if (tooLong || static_cast<std::uint32_t>(number) > groupCount) {
                    return noGroup(name, dollar);
                }
                groups.push_back(number);
            } else {
                // One name may stand for several groups where the pattern allows it with (?J): the first that
                // took part in the match is meant, as in the pattern's own back references.
                PCRE2_SPTR first = nullptr;
                PCRE2_SPTR last = nullptr;
                const int size = pcre2_substring_nametable_scan(
                    m_matcher->code, reinterpret_cast<PCRE2_SPTR>(name.c_str()), &first, &last);
                if (size <= 0 || name.find('\0') != std::string::npos) {
                    return noGroup("named " + name, dollar);
                }
                for (PCRE2_SPTR entry = first; entry <= last; entry += size) {
                    groups.push_back((entry[0] << 8) | entry[1]);
                }
            }
            i = close + 1;
        } else {
            return fail("$ must be followed by a group number, {name} or $", dollar);
        }
        m_pieces.back().groups = std::move(groups);
        m_pieces.emplace_back();
    }
}

void PatternReplace::appendReplacement(std::string& out, std::string_view text, int captured) const {
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(m_matcher->data);
    for (const Piece& piece : m_pieces) {
        out += piece.literal;
        for (const int group : piece.groups) {
            if (group < captured && ovector[2 * group] != PCRE2_UNSET) {
                const PCRE2_SIZE begin = ovector[2 * group];
                const PCRE2_SIZE end = std::max(begin, ovector[2 * group + 1]);
                out.append(text.substr(begin, end - begin));
                break;
            }
        }
    }
}

PatternReplace::Result PatternReplace::ReplaceAll(std::string_view text) const {
    Result result;
    if (!IsValid()) {
        result.text = text;
        return result;
    }
    // NOTE: the matcher counts its steps afresh at each place where it tries a match, and tries at most two per
    // character (the second after an empty match), so no try gets more than its share of the work per name.
    const std::size_t tries = 2 * (text.size() + 1);
    const std::size_t perTry = std::clamp<std::size_t>(kWorkPerName / tries, 1, kWorkPerTry);
    pcre2_set_match_limit(m_matcher->context, static_cast<std::uint32_t>(perTry));
    const auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    std::string out;
    std::size_t copied = 0;
    std::size_t start = 0;
    std::uint32_t options = 0;
    bool matched = false;
    while (start <= text.size()) {
        const int rc =
            pcre2_match(m_matcher->code, subject, text.size(), start, options, m_matcher->data, m_matcher->context);
        if (rc == PCRE2_ERROR_NOMATCH) {
            if (options == 0 || start == text.size()) {
                break;
            }
            // No non-empty match where the empty one was: step over one character and search on from there.
            start += characterLength(text, start);
            options = 0;
            continue;
        }
        if (rc < 0) {
            // The match limit, the depth, the memory or the compiled code's stack: the search costs more than a
            // name may, and no part-replaced name is given.
            result.outcome = Outcome::TooComplex;
            result.text = text;
            return result;
        }
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(m_matcher->data);
        // \K can move a match's start past its end; the end alone says where the search goes on.
        const std::size_t end = std::clamp<std::size_t>(ovector[1], start, text.size());
        const std::size_t begin = std::clamp<std::size_t>(ovector[0], copied, end);
        if (end == start && options != 0) {
            // Only \K could end a match that must not be empty where it began: step on, as past no match.
            if (start == text.size()) {
                break;
            }
            start += characterLength(text, start);
            options = 0;
            continue;
        }
        out.append(text.substr(copied, begin - copied));
        appendReplacement(out, text, rc);
        copied = end;
        matched = true;
        // After an empty match the next may not be empty where it ended, or the search would stand still.
        options = end == begin ? PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED : 0;
        start = end;
    }
    if (!matched) {
        result.text = text;
        return result;
    }
    out.append(text.substr(copied));
    result.outcome = Outcome::Replaced;
    result.text = std::move(out);
    return result;
}

std::optional<CString> PatternReplace::ReplaceInName(const CString& name, const BatchContext* context) const {
    const SplitName split = SplitFileName(name);
    Result result = ReplaceAll(split.base.str());
    switch (result.outcome) {
    case Outcome::NoMatch:
        return std::nullopt;
    case Outcome::TooComplex:
        if (context) {
            NoteLeftAlone(*context, name, kPatternTooComplex);
        }
        return std::nullopt;
    case Outcome::Replaced:
        break;
    }
    return CString(std::move(result.text)) + split.extension;
}

bool ReplaceInFiles(const BatchContext& context, const PatternReplace& rule, NameSpan names) {
    return RunBatch(context, names, [&](std::size_t, const CString& old) { return rule.ReplaceInName(old, &context); });
}

} // namespace corvane
