/*
 * Runs the numbering rules at two levels: NumberedName and the small text helpers on single
 * values, and NumberFiles on real files in a temporary folder. Every set of options starts from
 * the same defaults and changes a few fields, so a table row shows just what matters to it. The
 * folder tests compare pairs of new name and file content, and since a listed file's content is
 * its old name, they show which file took which number. The later tests pin down how the number is
 * padded, where counting starts and what a failed rename does to the count.
 */
#include "engine/NameNumber.h"

#include <algorithm>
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

constexpr NumberMode kAppend = NumberMode::Append;
constexpr NumberMode kFully = NumberMode::FullyRename;

// The dialog's defaults: start number 1, After Name, No Spaces, text position Before, selection After.
NameNumberOptions defaults() {
    // Only the start number is set here. The other defaults are the initial values of
    // NameNumberOptions itself, so changing those shifts the expected names in these tables.
    NameNumberOptions options;
    options.startNumber = "1";
    return options;
}

// Takes a plain function pointer, so the lambdas passed in must not capture anything. Each call
// changes its own fresh set of defaults, and no row can affect another.
NameNumberOptions with(void (*change)(NameNumberOptions&)) {
    NameNumberOptions options = defaults();
    change(options);
    return options;
}

TEST(NameNumber, WorkedExamples) {
    struct {
        const char* settings;
        NameNumberOptions options;
        NumberMode mode;
        FolderContents after;
    } const rows[] = {
        {"Append, After Name, No Spaces",
         defaults(),
         kAppend,
         {{"cat1.txt", "cat.txt"}, {"dog2.txt", "dog.txt"}, {"owl3.jpg", "owl.jpg"}}},
        {"Append, Before Name, Spaces",
         with([](NameNumberOptions& o) {
             o.numberPosition = NumberPosition::BeforeName;
             o.separator = SeparatorChoice::Spaces;
         }),
         kAppend,
         {{"1 cat.txt", "cat.txt"}, {"2 dog.txt", "dog.txt"}, {"3 owl.jpg", "owl.jpg"}}},
        {"Append, After Name, Custom with -, both sides",
         with([](NameNumberOptions& o) {
             o.separator = SeparatorChoice::Custom;
             o.customSeparator = "-";
             o.bothSides = true;
         }),
         kAppend,
         {{"cat-1-.txt", "cat.txt"}, {"dog-2-.txt", "dog.txt"}, {"owl-3-.jpg", "owl.jpg"}}},
        {"Append, After Name, Spaces, optional text No before",
         with([](NameNumberOptions& o) {
             // The optional text joins the number directly and the separator stands outside the
             // pair: "cat" + " " + "No1", not "cat No 1".
             o.separator = SeparatorChoice::Spaces;
             o.optionalText = "No";
         }),
         kAppend,
         {{"cat No1.txt", "cat.txt"}, {"dog No2.txt", "dog.txt"}, {"owl No3.jpg", "owl.jpg"}}},
        {"Append, Before Name, No Spaces, optional text # after",
         with([](NameNumberOptions& o) {
             o.numberPosition = NumberPosition::BeforeName;
             o.optionalText = "#";
             o.textPosition = TextPosition::After;
         }),
         kAppend,
         {{"1#cat.txt", "cat.txt"}, {"2#dog.txt", "dog.txt"}, {"3#owl.jpg", "owl.jpg"}}},
        {"Fully Rename Pet, After Name, Spaces",
         with([](NameNumberOptions& o) {
             o.newFileName = "Pet";
             o.separator = SeparatorChoice::Spaces;
         }),
         kFully,
         {{"Pet 1.txt", "cat.txt"}, {"Pet 2.txt", "dog.txt"}, {"Pet 3.jpg", "owl.jpg"}}},
        {"Fully Rename Pet, Before Name, Spaces",
         with([](NameNumberOptions& o) {
             // Before Name under Fully Rename gives a name without extension: cat.txt becomes "1
             // Pet", whereas After Name above gives "Pet 1.txt".
             o.newFileName = "Pet";
             o.numberPosition = NumberPosition::BeforeName;
             o.separator = SeparatorChoice::Spaces;
         }),
         kFully,
         {{"1 Pet", "cat.txt"}, {"2 Pet", "dog.txt"}, {"3 Pet", "owl.jpg"}}},
        {"Selected text o, After, radio 1050, No Spaces: the skip uses no number",
         with([](NameNumberOptions& o) { o.selectedText = "o"; }),
         kAppend,
         {{"cat.txt", "cat.txt"}, {"do1g.txt", "dog.txt"}, {"o2wl.jpg", "owl.jpg"}}},
        {"Selected text o, Before, radio 1049, Spaces",
         with([](NameNumberOptions& o) {
             // The separator goes to the left of the number here, "d" + " " + "1" + "og", although
             // Before Name without a selected text puts it on the right, as in "1 cat.txt". In owl
             // the text stands at the very start, so the new name begins with a blank.
             o.selectedText = "o";
             o.selectionPosition = SelectionPosition::Before;
             o.numberPosition = NumberPosition::BeforeName;
             o.separator = SeparatorChoice::Spaces;
         }),
         kAppend,
         {{"cat.txt", "cat.txt"}, {"d 1og.txt", "dog.txt"}, {" 2owl.jpg", "owl.jpg"}}},
        {"Selection mode numbers the same under Fully Rename",
         with([](NameNumberOptions& o) {
             // A selected text takes precedence over the mode: "Pet" is ignored, and cat.txt,
             // which has no "o", keeps its name and leaves number 1 to dog.txt.
             o.selectedText = "o";
             o.newFileName = "Pet";
         }),
         kFully,
         {{"cat.txt", "cat.txt"}, {"do1g.txt", "dog.txt"}, {"o2wl.jpg", "owl.jpg"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.settings);
        TempDir dir;
        const auto names = TouchAll(dir, {"cat.txt", "dog.txt", "owl.jpg"});
        ScriptedMessageBoxes boxes;
        EXPECT_TRUE(NumberFiles(testing::InCurrentFolder(), row.options, row.mode, names));
        // Comparing contents as well as names catches numbers handed out in the wrong order, which
        // the names alone could hide.
        EXPECT_EQ(Contents(dir), row.after);
    }
}

TEST(NameNumber, SingleNames) {
    struct {
        const char* label;
        NameNumberOptions options;
        NumberMode mode;
        const char* name;
        const char* renamed; ///< nullptr: skipped
    } const cases[] = {
        {"remove numbers, After Name, Spaces", with([](NameNumberOptions& o) {
             // The digits go from the base before the number is added: "track07" becomes "track",
             // then "track 1". The 3 in the extension stays.
             o.removeNumbers = true;
             o.separator = SeparatorChoice::Spaces;
         }),
         kAppend, "track07.mp3", "track 1.mp3"},
        {"remove numbers keeps the blank that followed the digits", with([](NameNumberOptions& o) {
             // Removing "07" leaves " track" with its blank, and the separator adds another, hence
             // two blanks after the 1.
             o.removeNumbers = true;
             o.numberPosition = NumberPosition::BeforeName;
             o.separator = SeparatorChoice::Spaces;
         }),
         kAppend, "07 track.mp3", "1  track.mp3"},
        {"only the first occurrence of the selected text counts",
         with([](NameNumberOptions& o) { o.selectedText = "a"; }), kAppend, "banana", "ba1nana"},
        {"the selected text is not searched in the extension",
         with([](NameNumberOptions& o) { o.selectedText = "txt"; }), kAppend, "cat.txt", nullptr},
        {"the selected text is case-sensitive", with([](NameNumberOptions& o) { o.selectedText = "A"; }), kAppend,
         "banana.txt", nullptr},
        {"a selected text with a digit is never found once numbers are removed", with([](NameNumberOptions& o) {
             // Removal comes before the search: "a2b" is already "ab" when "2" is looked for, so
             // the file is skipped.
             o.selectedText = "2";
             o.removeNumbers = true;
         }),
         kAppend, "a2b.txt", nullptr},
        {"a base that starts with the selected text, Before", with([](NameNumberOptions& o) {
             // A match at position 0 is still a match and must not be confused with text that was
             // not found.
             o.selectedText = "ca";
             o.selectionPosition = SelectionPosition::Before;
         }),
         kAppend, "cat.txt", "1cat.txt"},
        {"both sides in selection mode", with([](NameNumberOptions& o) {
             o.selectedText = "a";
             o.bothSides = true;
             o.separator = SeparatorChoice::Custom;
             o.customSeparator = "_";
         }),
         kAppend, "cat.txt", "ca_1_t.txt"},
        {"both sides with No Spaces leaves the number alone", with([](NameNumberOptions& o) { o.bothSides = true; }),
         kAppend, "cat.txt", "cat1.txt"},
        {"Custom with an empty text separates with one blank",
         with([](NameNumberOptions& o) { o.separator = SeparatorChoice::Custom; }), kAppend, "cat.txt", "cat 1.txt"},
        {"Fully Rename, empty name, After Name", defaults(), kFully, "cat.txt", "1.txt"},
        {"Fully Rename, empty name, Before Name",
         with([](NameNumberOptions& o) { o.numberPosition = NumberPosition::BeforeName; }), kFully, "cat.txt", "1"},
        {"Fully Rename ignores remove numbers", with([](NameNumberOptions& o) {
             o.removeNumbers = true;
             o.newFileName = "Pet";
         }),
         kFully, "cat9.txt", "Pet1.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto got = NumberedName(c.name, c.options, c.mode, 1, 1);
        if (c.renamed) {
            // The expected name is wrapped in an optional so that a skipped name fails the
            // comparison instead of being dereferenced.
            EXPECT_EQ(got, std::optional<CString>(c.renamed));
        } else {
            EXPECT_EQ(got, std::nullopt);
        }
    }
}

// The width is a minimum: 106 at width 2 is not cut. It covers the number alone, so "No" with 7 at
// width 3 gives "No007", and a minus sign uses up one place, so -5 at width 2 gets no zero.
TEST(NameNumber, NumberTextAndWidth) {
    struct {
        std::int64_t counter;
        int width;
        const char* optional;
        TextPosition position;
        const char* text;
    } const cases[] = {
        {1, 2, "", TextPosition::Before, "01"},      {106, 2, "", TextPosition::Before, "106"},
        {7, 3, "No", TextPosition::Before, "No007"}, {7, 3, "#", TextPosition::After, "007#"},
        {0, 1, "", TextPosition::Before, "0"},       {2147483648, 1, "", TextPosition::Before, "2147483648"},
        {-5, 2, "", TextPosition::Before, "-5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText(c.counter, c.width, c.optional, c.position), CString(c.text)) << c.text;
    }
    struct {
        std::size_t count;
        int width;
    } const widths[] = {{1, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {999, 3}, {1000, 4}};
    for (const auto& w : widths) {
        EXPECT_EQ(NumberWidth(w.count), w.width) << w.count;
    }
    // The custom text counts only under Custom, and an empty one falls back to a single blank.
    EXPECT_EQ(SeparatorText(SeparatorChoice::NoSpaces, "-"), CString(""));
    EXPECT_EQ(SeparatorText(SeparatorChoice::Spaces, "-"), CString(" "));
    EXPECT_EQ(SeparatorText(SeparatorChoice::Custom, "-"), CString("-"));
    EXPECT_EQ(SeparatorText(SeparatorChoice::Custom, ""), CString(" "));
}

// Padding follows how many files there are, not the highest number reached. Twelve files from 95
// have width 2 and run from n95 to n106, while five files from 998 have width 1 and simply grow to
// four digits.
TEST(NameNumber, WidthComesFromTheCountOfFiles) {
    struct {
        const char* label;
        int files;
        // The start is text as typed: a leading blank is accepted, and a value too large becomes
        // 2147483647. Counting then goes on past that limit, so the second file gets 2147483648
        // rather than wrapping to a negative number.
        const char* start;
        std::vector<std::string> someNames; ///< new names that must be there
    } const cases[] = {
        {"12 files from 95", 12, "95", {"n95.txt", "n99.txt", "n100.txt", "n106.txt"}},
        {"100 files from 7", 100, "7", {"n007.txt", "n099.txt", "n100.txt", "n106.txt"}},
        {"5 files from 998", 5, "998", {"n998.txt", "n999.txt", "n1000.txt", "n1001.txt", "n1002.txt"}},
        {"10 files from 1", 10, "1", {"n01.txt", "n09.txt", "n10.txt"}},
        {"an empty start number counts from 0", 3, "", {"n0.txt", "n1.txt", "n2.txt"}},
        {"past the 32-bit range in full", 3, " 2147483647", {"n2147483647.txt", "n2147483648.txt", "n2147483649.txt"}},
        {"an overlong start number saturates", 2, "99999999999", {"n2147483647.txt", "n2147483648.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        std::vector<CString> names;
        for (int i = 0; i < c.files; ++i) {
            // The index keeps the names distinct once the letters repeat after 26 files.
            const std::string name =
                "file" + std::string(1, static_cast<char>('a' + i % 26)) + std::to_string(i) + ".txt";
            dir.Touch(name);
            names.emplace_back(name);
        }
        NameNumberOptions options = defaults();
        options.startNumber = c.start;
        options.newFileName = "n";
        ScriptedMessageBoxes boxes;
        EXPECT_TRUE(NumberFiles(testing::InCurrentFolder(), options, kFully, names));
        const auto after = dir.Names();
        // An unchanged count shows that no file was lost or overwritten, since only some of the
        // new names are looked up below.
        EXPECT_EQ(after.size(), static_cast<std::size_t>(c.files));
        for (const std::string& name : c.someNames) {
            EXPECT_NE(std::find(after.begin(), after.end(), name), after.end()) << name;
        }
    }
}

// cat.txt takes 1, then dog.txt fails because dog2.txt exists. After Yes the counter still stands
// at 2, so owl.jpg becomes owl2.jpg, which is free thanks to its other extension. After No,
// cat1.txt stays renamed and owl.jpg is left alone.
TEST(NameNumber, AFailedRenameKeepsItsNumberForTheNextFile) {
    struct {
        const char* label;
        int answer;
        FolderContents after;
    } const cases[] = {
        {"Yes hands the next file the failed file's number",
         IDYES,
         {{"cat1.txt", "cat.txt"}, {"dog.txt", "dog.txt"}, {"dog2.txt", "blocker"}, {"owl2.jpg", "owl.jpg"}}},
        {"No leaves the rest",
         IDNO,
         {{"cat1.txt", "cat.txt"}, {"dog.txt", "dog.txt"}, {"dog2.txt", "blocker"}, {"owl.jpg", "owl.jpg"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const auto names = TouchAll(dir, {"cat.txt", "dog.txt", "owl.jpg"});
        // Created after the list of names was made, so it is in the way without being numbered
        // itself. Its own content, "blocker", proves that dog.txt did not replace it.
        dir.Touch("dog2.txt", "blocker");
        ScriptedMessageBoxes boxes;
        boxes.Expect(MB_YESNO, c.answer, kRenameErrorPrompt);
        // The result tells whether the run was carried on, not whether every rename worked: Yes
        // gives true even though dog.txt kept its name.
        EXPECT_EQ(NumberFiles(testing::InCurrentFolder(), defaults(), kAppend, names), c.answer == IDYES);
        EXPECT_EQ(Contents(dir), c.after);
    }
}

} // namespace
} // namespace corvane
