// The choice of access keys from captions, as a table: each row a window's captions in template order and
// how each shows with its key marked.
#include "platform/ui/AccessKeys.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::ui {
namespace {

using Strings = std::vector<std::string>;

// Chooses all the keys in one call, because a caption's key depends on the others in its window.
// The result is read by the same index as the captions, so it needs an entry for each of them,
// with kNoAccessKey where no key was found.
Strings marked(const std::vector<std::string_view>& captions) {
    const std::vector<int> keys = ChooseAccessKeys(captions);
    Strings shown;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // A caption without a key is shown raw with a suffix, so a row can tell it from one that
        // was marked: the empty caption becomes " (none)".
        shown.push_back(keys[i] == kNoAccessKey ? std::string(captions[i]) + " (none)"
                                                : MarkAccessKey(captions[i], keys[i]));
    }
    return shown;
}

// The captions are views, so their text must outlive the row; the string literals used here do.
// Shown needs one entry per caption in the same order, as the vectors are compared whole, length
// included.
struct KeyCase {
    const char* name;
    std::vector<std::string_view> captions;
    Strings shown;
};

TEST(AccessKeys, ChosenFromEachCaptionUniqueWithinTheWindow) {
    // In the row "Tab", "Ta", "T", the last caption has only t, so "Ta" moves to a, which in turn
    // leaves b for "Tab".
    const KeyCase rows[] = {
        {"first capitals of words come first", {"Change", "Cancel"}, {"&Change", "C&ancel"}},
        {"a later capital beats an earlier small letter",
         {"Sort Alphabetically", "Sort by Extension"},
         {"&Sort Alphabetically", "Sort by &Extension"}},
        {"then the start of any word", {"Add", "All new"}, {"&Add", "All &new"}},
        {"then any letter or digit of the caption", {"Do", "Dog", "D2"}, {"&Do", "D&og", "D&2"}},
        {"letter case does not tell keys apart", {"Before", "before"}, {"&Before", "b&efore"}},
        {"a caption's own mark is kept and taken first", {"Yes", "&Yes"}, {"Y&es", "&Yes"}},
        {"a literal ampersand is doubled, never a key", {"A & B"}, {"&A && B"}},
        {"a caption without letters gets none", {"", "->"}, {" (none)", "-> (none)"}},
        {"an earlier caption gives way so that a later one gets a key", {"ab", "a"}, {"a&b", "&a"}},
        {"it gives way to another of its own letters where it has one", {"Tab", "Ta", "T"}, {"Ta&b", "T&a", "&T"}},
        {"an earlier caption picks first, even over a later caption's only capital",
         {"Trim Left", "To"},
         {"&Trim Left", "T&o"}},
        {"of two equal choices, the captions before keep theirs", {"Sort Alphabetically", "Sort by Extension"},
         {"&Sort Alphabetically", "Sort by &Extension"}},
        {"when the letters run out, some captions get none", {"A", "a", "Aa"}, {"&A", "a (none)", "Aa (none)"}},
        {"of two captions that mark one key, the first keeps it and the other shows the key it takes instead",
         {"&Open", "&Options"},
         {"&Open", "O&ptions"}},
        {"a caption marked like one before it still gets a key", {"&Yes", "&Yes"}, {"&Yes", "Y&es"}},
        {"its own literal ampersands stay as it wrote them", {"&Fish", "&Fish && Chips"}, {"&Fish", "Fish && &Chips"}},
    };
    for (const KeyCase& row : rows) {
        // Names the row in a failure message, since a failed EXPECT_EQ lets the loop go on to the
        // next row.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(marked(row.captions), row.shown);
    }
}

TEST(AccessKeys, FindAndStripFollowTheSameMarks) {
    // Positions count from 0 in the caption as written, and letter case is ignored: the first e of
    // either case is the capital at 8.
    EXPECT_EQ(FindAccessKey("Sort by Extension", 'e'), 8);
    EXPECT_EQ(FindAccessKey("Sort by Extension", 'B'), 5);
    EXPECT_EQ(FindAccessKey("Sort by Extension", 'q'), kNoAccessKey);
    // The mark itself counts as position 0, so Y is at 1.
    EXPECT_EQ(FindAccessKey("&Yes", 'y'), 1);
    EXPECT_EQ(FindAccessKey("&Yes", 'e'), 2); // where its key goes when another caption marks Y before it
    EXPECT_EQ(FindAccessKey("&Yes", 'q'), kNoAccessKey);
    EXPECT_EQ(MarkAccessKey("&Yes", kNoAccessKey), "Yes");
    // The key comes back in lower case, though the caption has a capital U at 3.
    EXPECT_EQ(AccessKeyAt("Go Up", 3), 'u');
    EXPECT_EQ(AccessKeyAt("Go Up", kNoAccessKey), 0);
    EXPECT_EQ(StripAccessKeyMarks("&Yes"), "Yes");
    EXPECT_EQ(StripAccessKeyMarks("Fish && &Chips"), "Fish & Chips");
    // An ampersand before a space is literal text and stays, while one before a letter is a mark
    // and goes.
    EXPECT_EQ(StripAccessKeyMarks("A & B"), "A & B");
}

} // namespace
} // namespace corvane::ui
