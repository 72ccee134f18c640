/*
 * Checks replacing text in file names at three levels: fixed examples, random names compared with
 * a simple reference, and a batch run on a real folder. The search covers the base of the name and
 * leaves the extension as it is. A name without a match yields no value, which differs from a
 * match that happens to produce the same name.
 */
#include "engine/Replace.h"

#include <gtest/gtest.h>
#include <random>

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

// Replacing in two phases through a "**" placeholder: the reference for names without '*'.
// Without '*' each step of either phase removes original characters or placeholders, so both end.
std::optional<CString> twoPhaseReplace(const CString& name, const CString& search, const CString& replacement) {
    const SplitName split = SplitFileName(name);
    CString base = split.base;
    // Tested on the base alone, so text found only in the extension counts as no match: txt in
    // report.txt gives nullopt.
    if (base.Find(search) < 0) {
        return std::nullopt;
    }
    // Marking all matches before inserting anything keeps inserted text from being searched.
    // Replacing - by -- in a-b goes through a**b to a--b, where direct replacement would find a
    // new - each time.
    for (int p = base.Find(search); p >= 0; p = base.Find(search)) {
        base = base.Left(p) + "**" + base.Right(base.GetLength() - search.GetLength() - p);
    }
    // The 2 is the placeholder's length. Taking the leftmost match first in both phases turns aaa,
    // with aa replaced by b, into **a and then ba.
    for (int p = base.Find("**"); p >= 0; p = base.Find("**")) {
        base = base.Left(p) + replacement + base.Right(base.GetLength() - 2 - p);
    }
    return base + split.extension;
}

// Matches are taken from the left without overlap: in *** the search text ** matches once and the
// last star stays, giving -*. An empty search text matches nothing.
TEST(Replace, WorkedExamples) {
    struct {
        const char* name;
        const char* search;
        const char* replacement;
        const char* renamed; ///< nullptr: left alone
    } const cases[] = {
        {"photo-001.jpg", "-", "_", "photo_001.jpg"},
        {"my-file.txt", "-", "", "myfile.txt"},
        {"x-y-z.txt", "-", "+", "x+y+z.txt"},
        {"a-b.txt", "-", "--", "a--b.txt"},
        {"aaa.txt", "aa", "b", "ba.txt"},
        {"test.test", "test", "exam", "exam.test"},
        {"a.b.c", ".", "_", "a_b.c"},
        {"abc.txt", "abc", "", ".txt"},
        {"Test.txt", "test", "exam", nullptr},
        {"same.txt", "am", "am", "same.txt"},
        {"report.txt", "txt", "doc", nullptr},
        // With '*' around, every occurrence is replaced once and inserted text is never searched again.
        {"a*b.txt", "*", "**", "a**b.txt"},
        {"**.txt", "*", "x", "xx.txt"},
        {"a.txt", "a", "**", "**.txt"},
        {"a**b", "**", "*", "a*b"},
        {"***", "**", "-", "-*"},
        {"x.txt", "", "y", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.search + " / " + c.replacement);
        const auto got = ReplaceInName(c.name, c.search, c.replacement);
        if (c.renamed) {
            EXPECT_EQ(got, std::optional<CString>(c.renamed));
        } else {
            EXPECT_EQ(got, std::nullopt);
        }
    }
}

TEST(Replace, EqualsTheTwoPhasesOnRandomNamesWithoutStars) {
    // A fixed seed repeats the same inputs on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20240611);
    const auto text = [&](std::size_t minLength, std::size_t maxLength) {
        // Four characters make matches frequent in short names. The dot produces extensions, and
        // the star is left out because the reference holds only without it.
        static constexpr char alphabet[] = "ab.-";
        std::string s(std::uniform_int_distribution<std::size_t>(minLength, maxLength)(random), ' ');
        for (char& ch : s) {
            // Indexes 0 to 3 cover the letters and stop short of the array's closing NUL.
            ch = alphabet[std::uniform_int_distribution<std::size_t>(0, 3)(random)];
        }
        return CString(s);
    };
    int renamed = 0;
    for (int i = 0; i < 20000; ++i) {
        const CString name = text(0, 12);
        // At least one character, since the reference's first loop would not end on an empty
        // search text that matches everywhere.
        const CString search = text(1, 3);
        const CString replacement = text(0, 4);
        const auto expected = twoPhaseReplace(name, search, replacement);
        ASSERT_EQ(ReplaceInName(name, search, replacement), expected)
            << name.str() << " / " << search.str() << " / " << replacement.str();
        renamed += expected.has_value();
    }
    // The inputs must exercise both outcomes, or the comparison shows little.
    EXPECT_GT(renamed, 2000);
    EXPECT_LT(renamed, 18000);
}

TEST(Replace, BasesWithoutTheSearchTextAreLeftAloneWithoutAPrompt) {
    TempDir dir;
    const auto present = TouchAll(dir, {"photo-001.jpg", "a-b.txt", "ab.txt"});
    // missing.txt does not exist on disk, yet it must cause no prompt: it contains no - and so is
    // never renamed. The only prompt comes from a-b.txt, and the Yes lets the batch finish.
    const std::vector<CString> names{"missing.txt", present[0], present[1], present[2]};
    ScriptedMessageBoxes boxes;
    boxes.Expect(MB_YESNO, IDYES, kRenameErrorPrompt); // a-b.txt would become ab.txt, which exists
    EXPECT_TRUE(ReplaceInFiles(testing::InCurrentFolder(), {"-", ""}, names));
    EXPECT_EQ(Contents(dir),
              (FolderContents{{"photo001.jpg", "photo-001.jpg"}, {"a-b.txt", "a-b.txt"}, {"ab.txt", "ab.txt"}}));
}

} // namespace
} // namespace corvane
