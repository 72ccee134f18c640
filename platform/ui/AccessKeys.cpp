#include "platform/ui/AccessKeys.h"

#include <algorithm>
#include <array>
#include <functional>

namespace corvane::ui {

namespace {

bool isKeyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

/// The index of the character that the caption's own '&' marks, or kNoAccessKey.
int explicitMark(std::string_view caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') {
            continue;
        }
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return isKeyChar(caption[i + 1]) ? static_cast<int>(i + 1) : kNoAccessKey;
    }
    return kNoAccessKey;
}

/// 0 for a capital that starts a word, 1 for another start of a word, 2 for any other letter or digit.
int rankOf(std::string_view caption, int place) {
    const std::size_t at = static_cast<std::size_t>(place);
    const char c = caption[at];
    const bool wordStart = at == 0 || !isKeyChar(caption[at - 1]);
    return wordStart && c >= 'A' && c <= 'Z' ? 0 : wordStart ? 1 : 2;
}

/// Every place of the caption that can hold a key, most preferred first.
std::vector<int> candidates(std::string_view caption) {
    std::array<std::vector<int>, 3> ranks;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (isKeyChar(caption[i])) {
            ranks[static_cast<std::size_t>(rankOf(caption, static_cast<int>(i)))].push_back(static_cast<int>(i));
        }
    }
    std::vector<int> all;
    for (const std::vector<int>& rank : ranks) {
        all.insert(all.end(), rank.begin(), rank.end());
    }
    return all;
}

using KeySet = std::array<bool, 128>;

unsigned char keyAt(std::string_view caption, int place) {
    return static_cast<unsigned char>(lower(caption[static_cast<std::size_t>(place)]));
}

/// How many of the captions from first on can have a key of free, each its own (a maximum matching, by
/// augmenting paths).
std::size_t mostKeyed(std::span<const std::string_view> captions, const std::vector<std::vector<int>>& places,
                      std::size_t first, const KeySet& free) {
    std::array<int, 128> holder;
    holder.fill(-1);
    KeySet visited{};
    const std::function<bool(std::size_t)> take = [&](std::size_t caption) {
        for (const int place : places[caption]) {
            const unsigned char key = keyAt(captions[caption], place);
            if (!free[key] || visited[key]) {
                continue;
            }
            visited[key] = true;
            if (holder[key] < 0 || take(static_cast<std::size_t>(holder[key]))) {
                holder[key] = static_cast<int>(caption);
                return true;
            }
        }
        return false;
    };
    std::size_t keyed = 0;
    for (std::size_t caption = first; caption < captions.size(); ++caption) {
        visited.fill(false);
        keyed += take(caption) ? 1 : 0;
    }
    return keyed;
}

} // namespace

std::vector<int> ChooseAccessKeys(std::span<const std::string_view> captions) {
    const std::size_t count = captions.size();
    std::vector<int> chosen(count, kNoAccessKey);
    KeySet free;
    free.fill(true);
    // A caption's own mark comes first and stays.
    std::vector<std::vector<int>> places(count);
    for (std::size_t i = 0; i < count; ++i) {
        const int mark = explicitMark(captions[i]);
        if (mark != kNoAccessKey && free[keyAt(captions[i], mark)]) {
            chosen[i] = mark;
            free[keyAt(captions[i], mark)] = false;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (chosen[i] == kNoAccessKey) {
            places[i] = candidates(captions[i]);
        }
    }
    // In template order each caption takes its most preferred free key, unless that would leave a later
    // caption without one where another choice would not.
    const std::size_t most = mostKeyed(captions, places, 0, free);
    std::size_t keyed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        for (const int place : places[i]) {
            const unsigned char key = keyAt(captions[i], place);
            if (!free[key]) {
                continue;
            }
            free[key] = false;
            if (keyed + 1 + mostKeyed(captions, places, i + 1, free) >= most) {
                chosen[i] = place;
                ++keyed;
                break;
            }
            free[key] = true;
        }
    }
    return chosen;
}

int FindAccessKey(std::string_view caption, char key) {
    if (!isKeyChar(key)) {
        return kNoAccessKey;
    }
    const int mark = explicitMark(caption);
    if (mark != kNoAccessKey) {
        return lower(caption[static_cast<std::size_t>(mark)]) == lower(key) ? mark : kNoAccessKey;
    }
    for (const int place : candidates(caption)) {
        if (lower(caption[static_cast<std::size_t>(place)]) == lower(key)) {
            return place;
        }
    }
    return kNoAccessKey;
}

char AccessKeyAt(std::string_view caption, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= caption.size()) {
        return 0;
    }
    return lower(caption[static_cast<std::size_t>(index)]);
}

std::string MarkAccessKey(std::string_view caption, int index) {
    if (explicitMark(caption) != kNoAccessKey) {
        return std::string(caption);
    }
    std::string marked;
    marked.reserve(caption.size() + 4);
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (static_cast<int>(i) == index) {
            marked += '&';
        }
        marked += caption[i];
        if (caption[i] == '&') {
            marked += '&';
        }
    }
    return marked;
}

std::string StripAccessKeyMarks(std::string_view caption) {
    if (explicitMark(caption) == kNoAccessKey) {
        return std::string(caption);
    }
    std::string plain;
    plain.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
        }
        plain += caption[i];
    }
    return plain;
}

} // namespace corvane::ui
