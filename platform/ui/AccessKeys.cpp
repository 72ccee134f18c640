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

/// Every place of the caption that can hold a key, most preferred first.
std::vector<int> candidates(std::string_view caption) {
    std::array<std::vector<int>, 3> ranks;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        const char c = caption[i];
        if (!isKeyChar(c)) {
            continue;
        }
        const bool wordStart = i == 0 || !isKeyChar(caption[i - 1]);
        const int rank = wordStart && c >= 'A' && c <= 'Z' ? 0 : wordStart ? 1 : 2;
        ranks[static_cast<std::size_t>(rank)].push_back(static_cast<int>(i));
    }
    std::vector<int> all;
    for (const std::vector<int>& rank : ranks) {
        all.insert(all.end(), rank.begin(), rank.end());
    }
    return all;
}

} // namespace

std::vector<int> ChooseAccessKeys(std::span<const std::string_view> captions) {
    const std::size_t count = captions.size();
    std::vector<int> chosen(count, kNoAccessKey);
    std::vector<bool> fixed(count, false);
    std::array<int, 128> owner;
    owner.fill(-1);
    const auto keyOf = [&](std::size_t caption, int index) {
        return static_cast<unsigned char>(lower(captions[caption][static_cast<std::size_t>(index)]));
    };

    for (std::size_t i = 0; i < count; ++i) {
        const int mark = explicitMark(captions[i]);
        if (mark != kNoAccessKey && owner[keyOf(i, mark)] < 0) {
            chosen[i] = mark;
            fixed[i] = true;
            owner[keyOf(i, mark)] = static_cast<int>(i);
        }
    }
    std::vector<std::vector<int>> places(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (fixed[i]) {
            continue;
        }
        places[i] = candidates(captions[i]);
        for (const int place : places[i]) {
            if (owner[keyOf(i, place)] < 0) {
                chosen[i] = place;
                owner[keyOf(i, place)] = static_cast<int>(i);
                break;
            }
        }
    }
    // A caption left without a key takes one from a caption before it that can move to another free key
    // (an augmenting path, as in a bipartite matching).
    for (std::size_t start = 0; start < count; ++start) {
        if (chosen[start] != kNoAccessKey || places[start].empty()) {
            continue;
        }
        std::array<bool, 128> visited{};
        const std::function<bool(std::size_t)> reassign = [&](std::size_t caption) {
            for (const int place : places[caption]) {
                const unsigned char key = keyOf(caption, place);
                if (visited[key]) {
                    continue;
                }
                visited[key] = true;
                const int holder = owner[key];
                if (holder < 0 ||
                    (!fixed[static_cast<std::size_t>(holder)] && reassign(static_cast<std::size_t>(holder)))) {
                    chosen[caption] = place;
                    owner[key] = static_cast<int>(caption);
                    return true;
                }
            }
            return false;
        };
        reassign(start);
    }
    return chosen;
}

int FindAccessKey(std::string_view caption, char key) {
    if (!isKeyChar(key)) {
        return kNoAccessKey;
    }
    const int mark = explicitMark(caption);
    if (mark != kNoAccessKey && lower(caption[static_cast<std::size_t>(mark)]) == lower(key)) {
        return mark;
    }
    // A caption whose own mark went to a caption before it that marks the same key takes another key, as
    // an unmarked one would.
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
    const int mark = explicitMark(caption);
    if (mark != kNoAccessKey && index == mark) {
        return std::string(caption);
    }
    std::string marked;
    marked.reserve(caption.size() + 4);
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A mark that is not the caption's key any more goes, so that no control shows another one's key;
        // the caption's literal ampersands are doubled already.
        if (mark != kNoAccessKey && static_cast<int>(i) + 1 == mark) {
            continue;
        }
        if (static_cast<int>(i) == index) {
            marked += '&';
        }
        marked += caption[i];
        if (caption[i] == '&' && mark == kNoAccessKey) {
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
