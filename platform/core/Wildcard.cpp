#include "platform/core/Wildcard.h"

namespace corvane {

namespace {

// Greedy matching that backtracks only to the last '*': linear in practice, never exponential.
bool matchesGlob(std::string_view name, std::string_view mask) {
    constexpr auto none = std::string_view::npos;
    std::size_t n = 0;
    std::size_t m = 0;
    std::size_t starMask = none;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
            ++n;
            ++m;
        } else if (starMask != none) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') {
        ++m;
    }
    return m == mask.size();
}

} // namespace

bool MatchesMask(std::string_view name, std::string_view mask) {
    if (mask.find('/') != std::string_view::npos) {
        return false;
    }
    if (matchesGlob(name, mask)) {
        return true;
    }
    // An extension of "*" may also be no extension at all, so that "*.*" lists names without a dot too.
    return mask.ends_with(".*") && matchesGlob(name, mask.substr(0, mask.size() - 2));
}

} // namespace corvane
