/*
 * Exercises a pattern-and-replacement rule first on single names, then on a listing held in
 * memory, and last on files in a temporary directory. A rule is built from its two strings and its
 * validity is checked before its result is used, because an invalid rule and a rule without a
 * match both give an empty optional. The forecast and the disk test hand the rule to the same
 * batch function and differ in the context they pass, so the foreseen statuses and the real
 * renames come from one path. The tables hold one behaviour per row, and a trace names the row
 * that fails.
 */
#include "engine/PatternReplace.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/Batch.h"
#include "engine/Preview.h"
#include "tests/engine/Folder.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace corvane {
namespace {

using testing::Contents;
using testing::FolderContents;
using testing::NamesIn;
using testing::ScriptedMessageBoxes;
using testing::TempDir;
using testing::TouchAll;

// The loop compares this pointer, not text, so a row expecting no result stays distinct from one
// expecting a name equal to the old one, as in the row that replaces a by $0.
constexpr const char* kLeftAlone = nullptr;

// After an empty match the search tries a non-empty one at the same place before it steps on. For
// a*? on "aa" that gives empty, a, empty, a, empty: five dashes. For x* on "axxb" it gives empty
// before a, then xx, then empty before b and empty at the end: "-a--b-". With an invalid byte, as
// in a, E9, b, no empty match is expected between a and the byte, but one is expected right after
// it.
TEST(PatternReplace, ReplacesEveryMatchOfTheBaseNameLeftToRight) {
    struct {
        const char* what;
        const char* pattern;
        const char* replacement;
        // A std::string rather than a pointer, since the last row builds its name at run time and
        // the loop asks for its size.
        std::string name;
        const char* renamed; ///< kLeftAlone: no match in the base
    } const cases[] = {
        {"groups reorder the parts", "(.+) - (.+)", "$2 ($1)", "Artist - Title.mp3", "Title (Artist).mp3"},
        {"named groups", "(?<year>\\d{4})-(?<month>\\d\\d)", "${month}.${year}", "2020-05 trip.jpg",
         "05.2020 trip.jpg"},
        {"a group by number in braces, a digit after it", "(a)", "${1}0", "cat.txt", "ca0t.txt"},
        {"two digits are one group number", "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)", "$11$1", "abcdefghijk", "ka"},
        {"$0 is the whole match, each one", "\\d+", "[$0]", "a1b22.txt", "a[1]b[22].txt"},
        {"$$ is a dollar", "x", "$$", "axb.txt", "a$b.txt"},
        {"a group that took no part gives nothing", "(a)|(b)", "<$1$2>", "ab.txt", "<a><b>.txt"},
        {"every match, left to right, without overlap", "oo", "0", "fooo boo.txt", "f0o b0.txt"},
        {"inserted text is never searched again", "-", "--", "a-b.txt", "a--b.txt"},
        {"an empty match at the start", "^", "new-", "a.txt", "new-a.txt"},
        {"x* matches empty between characters", "x*", "-", "abc.txt", "-a-b-c-.txt"},
        {"x* takes the x's it finds and the empty match after them", "x*", "-", "axxb.txt", "-a--b-.txt"},
        {"a lazy empty match steps through the name", "a*?", "-", "aa", "-----"},
        {"$ anchors at the end of the base name", "$", "!", "ab.txt", "ab!.txt"},
        {"anchors at both ends", "^a|b$", "_", "abab.txt", "_ba_.txt"},
        {"the extension is never searched", "t", "T", "test.txt", "TesT.txt"},
        {"case counts", "photo", "img", "PHOTO-1.JPG", kLeftAlone},
        {"(?i) makes it not count", "(?i)photo", "img", "PHOTO-1.JPG", "img-1.JPG"},
        {"(?i) folds UTF-8 letters too", "(?i)\xC3\xA9t\xC3\xA9", "summer", "\xC3\x89T\xC3\x89.txt", "summer.txt"},
        {"a UTF-8 character is one character", "^.", "X", "\xC3\xA9lan.txt", "Xlan.txt"},
        {"a UTF-8 character matched by itself", "\xC3\xA9", "e", "caf\xC3\xA9 cr\xC3\xA8me.txt",
         "cafe cr\xC3\xA8me.txt"},
        {"invalid bytes stay and end no match", ".+", "[$0]",
         "ab\xFF"
         "cd.txt",
         "[ab]\xFF[cd].txt"},
        {"a match beside an invalid byte", "b", "B",
         "a\xFF"
         "b.txt",
         "a\xFF"
         "B.txt"},
        {"half a character is not a character", "^.*$", "x", "\xC3", kLeftAlone},
        {"an empty match skips an invalid byte whole", "x*", "-",
         "a\xE9"
         "b",
         "-a\xE9-b-"},
        {"nothing matches: the file is left alone", "\\d", "#", "abc.txt", kLeftAlone},
        {"a match that changes nothing still renames", "a", "$0", "a.txt", "a.txt"},
        {"the whole base replaced by nothing leaves the extension", "^.*$", "", "abc.txt", ".txt"},
        {"a long legitimate search ends well within the limit", "^(.*?)-(.*?)-(.*)$", "$3-$2-$1",
         std::string(120, 'a') + "-" + std::string(60, 'b') + "-" + std::string(70, 'c'), nullptr /* checked below */},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PatternReplace rule(c.pattern, c.replacement);
        // ASSERT leaves the whole test, so rows after an invalid rule do not run.
        ASSERT_TRUE(rule.IsValid()) << rule.Problem().str();
        const std::optional<CString> renamed = rule.ReplaceInName(CString(c.name));
        // Picks out the last row, whose name has 120 + 1 + 60 + 1 + 70 = 252 bytes. Its expected
        // name is null just like kLeftAlone, so this branch must come before the comparison below,
        // or the row would be taken for one without a match.
        if (c.name.size() > 200) {
            ASSERT_TRUE(renamed.has_value());
            EXPECT_EQ(renamed->str(), std::string(70, 'c') + "-" + std::string(60, 'b') + "-" + std::string(120, 'a'));
        } else if (c.renamed == kLeftAlone) {
            // The message is evaluated only if the expectation fails, which is when the optional
            // holds a value, so reading it there is valid.
            EXPECT_FALSE(renamed.has_value()) << renamed->str();
        } else {
            ASSERT_TRUE(renamed.has_value());
            EXPECT_EQ(renamed->str(), c.renamed);
        }
    }
}

// A pattern or a replacement that cannot run says why and where, counted in characters; the pattern's place
// is where the matcher found the fault, the replacement's is its '$'.
TEST(PatternReplace, AnInvalidPatternOrReplacementSaysWhyAndWhere) {
    struct {
        const char* pattern;
        const char* replacement;
        // Pattern places count the characters before the fault, starting at 0: the two-letter
        // UTF-8 pattern fails at 3, though it is 5 bytes long. Replacement places start at 1: one
        // two-byte letter before the '$' gives 2. A group number too big for 32 bits is quoted
        // with the digits as typed.
        const char* problem;
    } const cases[] = {
        {"(abc", "", "missing closing parenthesis at character 4"},
        {"a)", "", "unmatched closing parenthesis at character 1"},
        {"[a-", "x", "missing terminating ] for character class at character 3"},
        {"*a", "", "quantifier does not follow a repeatable item at character 0"},
        {"\xC3\xA9\xC3\xA9(", "", "missing closing parenthesis at character 3"},
        {"a\\C", "", "using \\C is disabled by the application at character 3"},
        {"\xFF", "", "UTF-8 error: illegal byte (0xfe or 0xff) at character 0"},
        {"(a)", "$2", "no group 2 in the pattern at character 1 of the replacement"},
        {"(a)", "x${2}", "no group 2 in the pattern at character 2 of the replacement"},
        {"a", "$1", "no group 1 in the pattern at character 1 of the replacement"},
        {"(?<y>a)", "${year}", "no group named year in the pattern at character 1 of the replacement"},
        {"(a)", "${1", "missing closing brace at character 1 of the replacement"},
        {"(a)", "${}", "missing group name or number at character 1 of the replacement"},
        {"(a)", "\xC3\xA9$x", "$ must be followed by a group number, {name} or $ at character 2 of the replacement"},
        {"(a)", "ab$", "$ must be followed by a group number, {name} or $ at character 3 of the replacement"},
        {"(a)", "${99999999999}", "no group 99999999999 in the pattern at character 1 of the replacement"},
    };
    for (const auto& c : cases) {
        // The std::string in the middle makes this a string concatenation; two char pointers
        // cannot be added.
        SCOPED_TRACE(c.pattern + std::string(" with ") + c.replacement);
        const PatternReplace rule(c.pattern, c.replacement);
        EXPECT_FALSE(rule.IsValid());
        EXPECT_EQ(rule.Problem().str(), c.problem);
        // Several of these patterns, such as (a), do match this name, so the empty result comes
        // from the rule being invalid and not from a failed search.
        EXPECT_FALSE(rule.ReplaceInName("abc.txt").has_value()) << "an invalid rule renamed";
    }
}

// (a+)+$ tries every way of cutting the a's in groups before it finds that the last one is no a: 2^249 ways on
// this name. The search stops at the limit of work allowed per name, whatever the name's length, and the name
// is given back whole; a name where the pattern matches at once is replaced as ever.
TEST(PatternReplace, ACatastrophicPatternStopsAtTheLimitOfWorkForEachName) {
    const PatternReplace rule("(a+)+$", "x");
    ASSERT_TRUE(rule.IsValid());
    for (const std::size_t length : {30u, 250u, 4000u}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 1, 'a') + "b";
        const PatternReplace::Result result = rule.ReplaceAll(name);
        // The outcome has to be checked beside the text: unchanged text alone would look the same
        // as a name without a match.
        EXPECT_EQ(result.outcome, PatternReplace::Outcome::TooComplex);
        EXPECT_EQ(result.text, name);
    }
    // The same rule object still works after three stopped searches, so the work spent on one name
    // is not charged to the next. Here the first greedy attempt takes all 250 letters and $ holds
    // at once. The group needs at least one a, so there is no further empty match at the end and
    // the result is a single x.
    const PatternReplace::Result quick = rule.ReplaceAll(std::string(250, 'a'));
    EXPECT_EQ(quick.outcome, PatternReplace::Outcome::Replaced);
    EXPECT_EQ(quick.text, "x");
}

// The rule in a batch, foreseen: a file it leaves alone for the cost is marked with why, and names that no
// file may bear fail as invalid, as they will at the prompt.
TEST(PatternReplace, TheForecastMarksTooComplexAndInvalidNames) {
    const std::string catastrophic = std::string(249, 'a') + "b";
    const std::string longName = std::string(200, 'z') + ".txt";
    // The row numbers in the table below are positions in this list, so a new name belongs at the
    // end.
    const std::vector<CString> selection = {
        CString("Artist - Title.mp3"), CString("abc"), CString("a"), CString("ab"), CString("x-y"), CString(longName),
        CString(catastrophic)};
    // The listing must hold each selected name, or its row would be foreseen as missing whatever
    // the rule does.
    FolderSnapshot folder;
    for (const CString& name : selection) {
        folder.names.push_back(name.str());
    }
    // One forecast serves all the cases. Each call to Foresee starts again from the listed names:
    // row 2 is invalid under one rule and renamed to "x" under a later one.
    const BatchForecast forecast(folder, selection);
    struct {
        const char* what;
        const char* pattern;
        const char* replacement;
        std::size_t row;
        PreviewStatus status;
        std::string newName; ///< checked where the row is renamed
    } const cases[] = {
        {"groups", "^(.+) - (.+)$", "$2 ($1)", 0, PreviewStatus::Renamed, "Title (Artist).mp3"},
        {"an empty name", "^abc$", "", 1, PreviewStatus::Invalid, ""},
        {"\".\"", "^a$", ".", 2, PreviewStatus::Invalid, ""},
        {"\"..\"", "^ab$", "..", 3, PreviewStatus::Invalid, ""},
        {"a '/', which would move the file", "-", "/", 4, PreviewStatus::Invalid, ""},
        {"too long", "z+", "$0$0", 5, PreviewStatus::Invalid, ""},
        {"too complex", "(a+)+$", "x", 6, PreviewStatus::LeftAlone, ""},
        {"the same rule matches a short name at once", "(a+)+$", "x", 2, PreviewStatus::Renamed, "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PatternReplace rule(c.pattern, c.replacement);
        ASSERT_TRUE(rule.IsValid()) << rule.Problem().str();
        // The rule runs over the whole selection, though only one row is checked. The "too long"
        // case turns 200 z's into 400, which with ".txt" makes 404 bytes.
        const ForeseenRows rows = forecast.Foresee([&](const BatchContext& context) { ReplaceInFiles(context, rule, selection); });
        EXPECT_EQ(rows.Status(c.row), c.status);
        if (c.status == PreviewStatus::Renamed) {
            EXPECT_EQ(rows.NewName(c.row), c.newName);
        }
        if (c.status == PreviewStatus::LeftAlone) {
            EXPECT_EQ(rows.LeftAloneReason(c.row), kPatternTooComplex);
            // Exactly one, because names the pattern merely does not match are not counted as left
            // alone, and "a" is renamed by the same rule.
            EXPECT_EQ(Summarize(rows).leftAlone, 1u);
        }
    }
}

// On a real folder: the batch renames what matches, invalid bytes kept, leaves the too costly name without a
// word, and a name with a '/' fails at the prompt and moves nothing into the folder it names.
TEST(PatternReplace, RenamesOnDiskAndNeverTouchesAFileItLeavesAlone) {
    TempDir dir;
    const std::string catastrophic = std::string(249, 'a') + "b";
    const std::string invalidBytes = "Artist\xFF - Title.jpg";
    // The order matters: the file at each position is paired with the rule at the same position
    // below.
    const std::vector<CString> selection = TouchAll(dir, {"Artist - Title.mp3", catastrophic, invalidBytes, "x-y"});
    // The folder has to exist, since "x-y" becomes "x/y". Without it the move would fail for want
    // of a folder, and the test would not show that the '/' itself is refused.
    dir.MakeDir("x");
    ScriptedMessageBoxes boxes;
    // One prompt is scripted, for the name with the '/'. The costly name must pass without using
    // it up.
    boxes.Expect(MB_YESNO, IDYES, kRenameErrorPrompt);
    const PatternReplace rules[] = {{"^(.+) - (.+)$", "$2 ($1)"}, {"(a+)+$", "x"}, {" - ", "_"}, {"-", "/"}};
    for (std::size_t i = 0; i < selection.size(); ++i) {
        ASSERT_TRUE(rules[i].IsValid()) << rules[i].Problem().str();
        // Each rule gets a one-element view of the selection, so it cannot touch the other files.
        // The result is true even for the fourth file, whose failure is answered with Yes.
        EXPECT_TRUE(ReplaceInFiles(testing::InCurrentFolder(), rules[i], std::span(selection).subspan(i, 1)));
    }
    // Each pair is the name now and the file's content, which is the name it was made with, so a
    // file that was swapped or overwritten would show. The directory has no content.
    FolderContents expected{{"Title (Artist).mp3", "Artist - Title.mp3"},
                            {catastrophic, catastrophic},
                            {"Artist\xFF_Title.jpg", invalidBytes},
                            {"x", ""},
                            {"x-y", "x-y"}};
    EXPECT_EQ(Contents(dir), expected);
    EXPECT_TRUE(NamesIn(dir.Path() / "x").empty());
}

} // namespace
} // namespace corvane
