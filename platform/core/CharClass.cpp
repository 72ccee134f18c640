/*
 * Compares byte strings and reads decimal numbers from them, independent of the locale.
 */
#include "platform/core/CharClass.h"

#include <climits>

#include "platform/core/CString.h"

namespace corvane {

int strcmp(const CString& a, const CString& b) {
    return a.Compare(b);
}

int atoi(const CString& text) {
    const std::string& s = text.str();
    std::size_t i = 0;
    while (i < s.size() && isspace(s[i])) {
        ++i;
    }
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // Accumulate as a negative number so INT_MIN is reachable without overflow.
    long long value = 0;
    for (; i < s.size() && isdigit(s[i]); ++i) {
        value = value * 10 - (s[i] - '0');
        // Stopping here keeps value small enough for the next multiplication, however many digits
        // follow.
        if (value < INT_MIN) {
            return negative ? INT_MIN : INT_MAX;
        }
    }
    if (negative) {
        return static_cast<int>(value);
    }
    // 2147483648 passes the loop's test as exactly INT_MIN, but its positive form does not fit an
    // int, so it becomes INT_MAX.
    return value < -INT_MAX ? INT_MAX : static_cast<int>(-value);
}

} // namespace corvane
