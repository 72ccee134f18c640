/*
 * Checks cutting characters from the left, the right or the middle of a file name's base, first on
 * single names and then through batches on a real folder. Counts and positions are clamped to the
 * base, the extension stays, and a character is a whole UTF-8 sequence or else a single byte. The
 * batch tests pass numbers as the text of input boxes and confirm that a name trimmed to nothing
 * is refused with a prompt.
 */
#include "engine/Trim.h"

#include <climits>
#include <gtest/gtest.h>

#include "engine/Batch.h"
#include "tests/engine/Folder.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace corvane {
namespace {

using testing::Contents;
using testing::FolderContents;
using testing::ScriptedMessageBoxes;
using testing::TempDir;
using testing::TouchAll;

TEST(Trim, WorkedExamples) {
    struct {
        const char* name;
        const char* left;
        const char* right;
        const char* middle;
    } const rows[] = {
        {"abcdef.txt", "cdef.txt", "abcd.txt", "adef.txt"}, {"readme", "adme", "read", "rdme"},
        {"x.tar.gz", "tar.gz", "x.t.gz", "xar.gz"},         {"ab.txt", ".txt", ".txt", "a.txt"},
        {".profile", ".profile", ".profile", ".profile"},
    };
    // The first 2 is the count for Left and Right; 2 and 3 are the first and last position for
    // Middle, counted from 1 and both included. So abcdef loses b and c in the middle. In ab.txt
    // the range is clamped to b alone, and .profile has an empty base, so nothing is cut.
    for (const auto& row : rows) {
        EXPECT_EQ(TrimName(row.name, TrimChoice::Left, 2, 2, 3), CString(row.left)) << row.name;
        EXPECT_EQ(TrimName(row.name, TrimChoice::Right, 2, 2, 3), CString(row.right)) << row.name;
        EXPECT_EQ(TrimName(row.name, TrimChoice::Middle, 2, 2, 3), CString(row.middle)) << row.name;
    }
}

TEST(Trim, CountsAreClamped) {
    constexpr auto kLeft = TrimChoice::Left;
    constexpr auto kRight = TrimChoice::Right;
    constexpr auto kMiddle = TrimChoice::Middle;
    // Only the arguments that belong to the choice have an effect: howMany for Left and Right,
    // from and to for Middle. The others are 0 here.
    struct {
        const char* label;
        const char* name;
        TrimChoice choice;
        int howMany;
        int from;
        int to;
        const char* trimmed;
    } const cases[] = {
        {"from 0 to 0 keeps the name", "abcdef.txt", kMiddle, 2, 0, 0, "abcdef.txt"},
        {"how many 0 keeps the base", "abcdef.txt", kLeft, 0, 0, 0, "abcdef.txt"},
        {"a negative how many keeps the base", "abcdef.txt", kRight, -4, 0, 0, "abcdef.txt"},
        {"how many beyond the base leaves the extension", "ab.txt", kLeft, 5, 0, 0, ".txt"},
        {"a name without extension can become empty", "ab", kRight, 2, 0, 0, ""},
        {"a from below 1 cuts from the first character", "abcdef", kMiddle, 0, -3, 2, "cdef"},
        {"a to beyond the end cuts to the last", "abcdef", kMiddle, 0, 3, 99, "ab"},
        {"from one above to is an empty range", "abcdef", kMiddle, 0, 4, 3, "abcdef"},
        {"from more than one above to cuts nothing", "abcdef", kMiddle, 0, 5, 2, "abcdef"},
        {"a to far below from cuts nothing", "abcdef", kMiddle, 0, 2, -5, "abcdef"},
        {"the whole base", "abcdef.x", kMiddle, 0, 1, 6, ".x"},
        {"the most negative how many", "abc", kLeft, INT_MIN, 0, 0, "abc"},
        {"the largest how many", "abc.d", kRight, INT_MAX, 0, 0, ".d"},
        {"the widest range", "abc", kMiddle, 0, INT_MIN, INT_MAX, ""},
        {"the emptiest range", "abc", kMiddle, 0, INT_MAX, INT_MIN, "abc"},
    };
    // The rows with INT_MIN and INT_MAX demand that limits are applied before any arithmetic:
    // negating INT_MIN, or computing the length of the widest range, would overflow an int.
    for (const auto& c : cases) {
        EXPECT_EQ(TrimName(c.name, c.choice, c.howMany, c.from, c.to), CString(c.trimmed)) << c.label;
    }
}

TEST(Trim, CountsCharactersNotBytes) {
    // Some literals are split in two because a hex escape takes in all hex digits after it: \xfe
    // directly followed by ab would be read as one oversized escape.
    struct {
        const char* label;
        const char* name;
        TrimChoice choice;
        int howMany;
        int from;
        int to;
        const char* trimmed;
    } const cases[] = {
        {"a two-byte letter is one character", "h\xc3\xa9llo.txt", TrimChoice::Left, 2, 0, 0, "llo.txt"},
        {"the right side too", "na\xc3\xafve", TrimChoice::Right, 3, 0, 0, "na"},
        {"three-byte characters in the middle", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e.txt", TrimChoice::Middle, 0, 2, 2,
         "\xe6\x97\xa5\xe8\xaa\x9e.txt"},
        {"a four-byte character", "\xf0\x9f\x98\x80x", TrimChoice::Left, 1, 0, 0, "x"},
        {"a byte outside any sequence is one character",
         "\xff\xfe"
         "ab",
         TrimChoice::Left, 1, 0, 0,
         "\xfe"
         "ab"},
        {"a cut-off sequence is one character per byte",
         "\xc3"
         "ab",
         TrimChoice::Right, 2, 0, 0, "\xc3"},
        {"an overlong form is one character per byte",
         "\xc0\xaf"
         "a",
         TrimChoice::Left, 1, 0, 0,
         "\xaf"
         "a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrimName(c.name, c.choice, c.howMany, c.from, c.to), CString(c.trimmed)) << c.label;
    }
    // A sequence counts as one character only if it is complete, in its shortest form, not a
    // surrogate and not past U+10FFFF. Otherwise every byte counts by itself, which is why the
    // four bytes just past the limit give 4.
    struct {
        const char* text;
        int characters;
    } const counts[] = {
        {"", 0},
        {"abc", 3},
        {"\xc3\xa9", 1},
        {"\xe2\x82\xac", 1},
        {"\xf4\x8f\xbf\xbf", 1}, // U+10FFFF, the last code point
        {"\xf4\x90\x80\x80", 4}, // past it
        {"\xed\xa0\x80", 3},     // a surrogate
        {"\xe0\x80\xaf", 3},     // overlong
        {"\x80\xbf", 2},         // continuation bytes alone
        {"\xe2\x82", 2},         // cut off
        {"\xe9t\xe9", 3},        // a legacy single-byte name
    };
    // In the legacy name, the first byte announces a three-byte sequence but t cannot continue it,
    // so all three bytes stand alone.
    for (const auto& c : counts) {
        EXPECT_EQ(CountCharacters(c.text), c.characters) << c.text;
    }
}

TEST(Trim, BoxTextsAreReadAsNumbersAndFailuresAsk) {
    TempDir dir;
    const auto names = TouchAll(dir, {"abcdef.txt", "ab", "xyz.md"});
    ScriptedMessageBoxes boxes;
    boxes.Expect(MB_YESNO, IDYES, kRenameErrorPrompt); // ab would get an empty name
    // " 3 files" is read as 3, past the leading space and up to the first character that is no
    // digit. The x is in a box that Left does not use. Three characters off leave def.txt and .md,
    // while ab has only two and no extension, so it keeps its name after the prompt.
    EXPECT_TRUE(TrimFiles(testing::InCurrentFolder(), {TrimChoice::Left, " 3 files", "x", ""}, names));
    EXPECT_EQ(Contents(dir), (FolderContents{{"def.txt", "abcdef.txt"}, {"ab", "ab"}, {".md", "xyz.md"}}));
}

TEST(Trim, TheMiddleRuleWithEmptyBoxesKeepsEveryName) {
    TempDir dir;
    const auto names = TouchAll(dir, {"abcdef.txt", "readme"});
    ScriptedMessageBoxes boxes;
    // The empty boxes act like from 0 to 0, an empty range, and the 2 has no effect on Middle. No
    // prompt is scripted, since unchanged names are no failures.
    EXPECT_TRUE(TrimFiles(testing::InCurrentFolder(), {TrimChoice::Middle, "2", "", ""}, names));
    EXPECT_EQ(Contents(dir), (FolderContents{{"abcdef.txt", "abcdef.txt"}, {"readme", "readme"}}));
}

} // namespace
} // namespace corvane
