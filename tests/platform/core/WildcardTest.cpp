/*
 * Pins the rules of MatchesMask in one table of file name, mask and expected answer. Matching goes
 * byte by byte over the whole name, with letter case counting, and a few masks get special
 * treatment around the dot.
 */
#include "platform/core/Wildcard.h"

#include <gtest/gtest.h>
#include <string_view>

namespace corvane {
namespace {

TEST(MatchesMask, FollowsTheFileSearchWildcardRule) {
    struct Row {
        const char* name;
        std::string_view file;
        // A trailing ".*" may match nothing at all, so "report.*" takes "report" but not
        // "reports".
        std::string_view mask;
        bool matches;
    } const rows[] = {
        {"star dot star takes a name without a dot", "README", "*.*", true},
        {"star dot star takes a name with a dot", "a.txt", "*.*", true},
        {"star dot star takes a leading dot", ".profile", "*.*", true},
        {"star dot star takes a trailing dot", "archive.", "*.*", true},
        {"star takes everything", "many.dots.here", "*", true},
        {"extension matches", "song.mp3", "*.mp3", true},
        {"other extension", "song.mp4", "*.mp3", false},
        {"letter case counts", "SONG.MP3", "*.mp3", false},
        {"extension star also takes no extension", "report", "report.*", true},
        {"extension star takes any extension", "report.txt", "report.*", true},
        {"extension star is no prefix", "reports", "report.*", false},
        {"question mark is one byte", "a1.txt", "a?.txt", true},
        {"question mark needs a byte", "a.txt", "a?.txt", false},
        {"question mark is a byte, not a character", "\xc3\xa9.txt", "?.txt", false},
        {"two question marks take a two-byte character", "\xc3\xa9.txt", "??.txt", true},
        {"star in the middle", "track07.wav", "tr*7.wav", true},
        {"star backtracks", "abcabcabd", "*abd", true},
        {"stars in a row", "ab", "**", true},
        {"star may be empty", "ab", "ab*", true},
        {"literal text must be whole", "abcd", "abc", false},
        {"backslash is an ordinary byte", "a\\b", "a\\b", true},
        {"blanks of the mask count", "a", " a ", false},
        {"blanks match blanks", " a ", " a ", true},
        {"high bytes match themselves", "\xe9t\xe9", "\xe9*", true},
        {"empty mask matches nothing", "a", "", false},
        {"slash matches nothing", "a", "*/*", false},
        {"trailing slash matches nothing", "sub", "sub/", false},
    };
    // In the backtracking row, "*abd" against "abcabcabd" first meets "abc" and fails at the c;
    // the star has to grow until it covers "abcabc" and leaves "abd". A matcher that gives up at
    // the first partial fit fails here.
    for (const Row& row : rows) {
        // The row's name is printed on failure, since the expression alone would show neither the
        // file nor the mask.
        EXPECT_EQ(MatchesMask(row.file, row.mask), row.matches) << row.name;
    }
}

} // namespace
} // namespace corvane
