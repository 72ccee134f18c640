/*
 * Checks how letter case and spacing in file names are changed, first as pure string rules and
 * then as renames on disk. The table tests call the two Apply functions directly and compare
 * names. The folder tests create files, run the passes and compare the folder afterwards, where a
 * file's content is the name it was created under, so each expectation shows which file ended up
 * where. The case pass runs before the spacing pass, and the spacing pass must work from whatever
 * names the first one left. Message boxes are scripted, so a failed rename can be answered with
 * Yes or No.
 */
#include "engine/CaseSpace.h"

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

constexpr CaseRule kLower = CaseRule::Lowercase;
constexpr CaseRule kUpper = CaseRule::Uppercase;
constexpr CaseRule kCapitalize = CaseRule::Capitalize;

// The extension starts at the last dot, even when that dot is the first character, so ".Profile"
// is all extension and becomes ".profile". Capitalize lowers the extension and the rest of each
// word. Apostrophes, digits, underscores and hyphens end a word, which is why "2nd" turns into
// "2Nd": the "n" after the digit counts as a first letter.
TEST(CaseRules, WorkedExamples) {
    struct {
        const char* old;
        CaseRule rule;
        const char* renamed;
    } const cases[] = {
        {"My File.TXT", kLower, "my file.txt"},
        {"My File.txt", kUpper, "MY FILE.TXT"},
        {"MY FILE.TXT", kCapitalize, "My File.txt"},
        {"o'neil_2nd draft.Doc", kCapitalize, "O'Neil_2Nd Draft.doc"},
        {"x-ray (copy).JPG", kCapitalize, "X-Ray (Copy).jpg"},
        // A name that opens with a non-letter: its first word starts at the second character.
        {"(live) set.MP3", kCapitalize, "(Live) Set.mp3"},
        {"a.b.c", kCapitalize, "A.B.c"},
        {"readme", kCapitalize, "Readme"},
        {".Profile", kCapitalize, ".profile"},
        {"Photo.JPG", kCapitalize, "Photo.jpg"},
        {"already lower.txt", kLower, "already lower.txt"},
        // Bytes from 0x80 up are no letters to the word rules, and they continue a word.
        {"naïve café.TXT", kCapitalize, "Naïve Café.txt"},
        {"ÉCOLE.TXT", kLower, "école.txt"},
        {"été", kUpper, "ÉTÉ"},
        {"", kCapitalize, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApplyCaseRule(c.rule, c.old), CString(c.renamed)) << c.old;
    }
    // Without a change the extension keeps its capitals too, unlike under Capitalize.
    EXPECT_EQ(ApplyCaseRule(CaseRule::NoChange, "My File.TXT"), CString("My File.TXT"));
}

// Spacing rules leave the extension alone: "a b.c d" loses only the space before the dot, and the
// trailing space of "file.txt " stays. In a run of capitals the last one begins a new word only if
// a small letter follows, so "MyHTMLPage" splits before "Page" while "ABC" stays whole.
// Capitalizing on removal touches only the character after a removed space, so "MY" is not lowered
// and a leading space survives with "my" still small. Trimming takes tabs and line breaks, but
// reducing merges plain spaces only.
TEST(SpacingRules, WorkedExamples) {
    constexpr auto kCaps = SpacingRule::AddSpacesBetweenCaps;
    constexpr AndNumbers kOff = AndNumbers::Off;
    constexpr AndNumbers kOn = AndNumbers::On;
    struct {
        const char* old;
        SpacingRule rule;
        AndNumbers andNumbers;
        const char* renamed;
    } const cases[] = {
        {"MyFileName.txt", kCaps, kOff, "My File Name.txt"},
        {"MyHTMLPage.htm", kCaps, kOff, "My HTML Page.htm"},
        {"ABc.txt", kCaps, kOff, "A Bc.txt"},
        {"ABC.txt", kCaps, kOff, "ABC.txt"},
        {"AB.txt", kCaps, kOff, "AB.txt"},
        {"already Spaced.txt", kCaps, kOff, "already Spaced.txt"},
        {"Track01Intro.mp3", kCaps, kOff, "Track01Intro.mp3"},
        {"Track01Intro.mp3", kCaps, kOn, "Track 01 Intro.mp3"},
        {"Win32API.h", kCaps, kOn, "Win 32 API.h"},
        {"Page 10.htm", kCaps, kOn, "Page 10.htm"},
        {"ReadMe", kCaps, kOff, "Read Me"},
        {".Profile", kCaps, kOff, ".Profile"},
        {"My File Name.txt", SpacingRule::RemoveSpaces, kOff, "MyFileName.txt"},
        {"a b.c d", SpacingRule::RemoveSpaces, kOff, "ab.c d"},
        {"my file name.txt", SpacingRule::RemoveSpacesAndCapitalize, kOff, "MyFileName.txt"},
        {"my  2nd file.doc", SpacingRule::RemoveSpacesAndCapitalize, kOff, "My2ndFile.doc"},
        {"MY file.txt", SpacingRule::RemoveSpacesAndCapitalize, kOff, "MYFile.txt"},
        {" my file.txt", SpacingRule::RemoveSpacesAndCapitalize, kOff, " myFile.txt"},
        {"  my file  .txt", SpacingRule::TrimSpaces, kOff, "my file.txt"},
        {"file.txt ", SpacingRule::TrimSpaces, kOff, "file.txt "},
        {"\t \n.txt", SpacingRule::TrimSpaces, kOff, ".txt"},
        {"my   file.txt", SpacingRule::ReduceToSingleSpacing, kOff, "my file.txt"},
        {"  a  b .c", SpacingRule::ReduceToSingleSpacing, kOff, " a b .c"},
        {"a\t\tb.c", SpacingRule::ReduceToSingleSpacing, kOff, "a\t\tb.c"},
        {"My File.txt", SpacingRule::NoChange, kOff, "My File.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApplySpacingRule(c.rule, c.andNumbers, c.old), CString(c.renamed)) << c.old;
    }
    // A name that is only an extension passes every spacing rule unchanged.
    for (const SpacingRule rule : {kCaps, SpacingRule::RemoveSpaces, SpacingRule::RemoveSpacesAndCapitalize,
                                   SpacingRule::TrimSpaces, SpacingRule::ReduceToSingleSpacing}) {
        EXPECT_EQ(ApplySpacingRule(rule, kOn, ".  Pro file"), CString(".  Pro file"));
    }
}

// Capitalize first gives "My File.txt", and removing the spaces then gives "MyFile.txt". Had the
// spaces gone first, the word boundary would be lost and the result would be "Myfile.txt".
TEST(CaseSpace, SpacingPassStartsFromTheNamesTheCasePassLeft) {
    TempDir dir;
    const auto names = TouchAll(dir, {"my file.TXT"});
    ScriptedMessageBoxes boxes;
    EXPECT_TRUE(ChangeCaseAndSpacing(testing::InCurrentFolder(),
                                     {kCapitalize, SpacingRule::RemoveSpaces, AndNumbers::Off}, names));
    EXPECT_EQ(Contents(dir), (FolderContents{{"MyFile.txt", "my file.TXT"}}));
}

// With Yes, "e f.txt" is still raised to "E F.TXT" and then closed up to "EF.TXT". With No it is
// never raised, so it ends as "ef.txt". In both cases "c d.txt" enters the spacing pass under its
// old name and becomes "cd.txt". The return value is false after No, although the second pass did
// its work.
TEST(CaseSpace, AFailedCaseRenameLeavesTheListedNameToTheSpacingPass) {
    // "C D.TXT" is taken, so the second entry's case rename fails; No ends only the case pass.
    struct {
        const char* label;
        int answer;
        FolderContents after;
    } const cases[] = {
        {"Yes goes on with the case pass",
         IDYES,
         {{"AB.TXT", "a b.txt"}, {"cd.txt", "c d.txt"}, {"EF.TXT", "e f.txt"}, {"C D.TXT", "blocker"}}},
        {"No ends the case pass, the spacing pass still runs from the head",
         IDNO,
         {{"AB.TXT", "a b.txt"}, {"cd.txt", "c d.txt"}, {"ef.txt", "e f.txt"}, {"C D.TXT", "blocker"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const auto names = TouchAll(dir, {"a b.txt", "c d.txt", "e f.txt"});
        dir.Touch("C D.TXT", "blocker");
        ScriptedMessageBoxes boxes;
        boxes.Expect(MB_YESNO, c.answer, kRenameErrorPrompt);
        EXPECT_EQ(ChangeCaseAndSpacing(testing::InCurrentFolder(), {kUpper, SpacingRule::RemoveSpaces, AndNumbers::Off},
                                       names),
                  c.answer == IDYES);
        EXPECT_EQ(Contents(dir), c.after);
    }
}

// The list is both input and output: a successful rename overwrites its entry and a failed one
// keeps the old name at the same index. The spacing pass depends on this to find the files.
TEST(CaseSpace, CasePassPutsOnlyTheRenamedNamesInPlace) {
    TempDir dir;
    auto current = TouchAll(dir, {"a.txt", "b.txt", "c.txt"});
    dir.Touch("B.TXT", "blocker");
    ScriptedMessageBoxes boxes;
    boxes.Expect(MB_YESNO, IDYES, kRenameErrorPrompt);
    EXPECT_TRUE(RunCasePass(testing::InCurrentFolder(), kUpper, current));
    EXPECT_EQ(current, (std::vector<CString>{"A.TXT", "b.txt", "C.TXT"}));
    EXPECT_EQ(Contents(dir),
              (FolderContents{{"A.TXT", "a.txt"}, {"b.txt", "b.txt"}, {"B.TXT", "blocker"}, {"C.TXT", "c.txt"}}));
}

TEST(CaseSpace, NoChangeInBothGroupsAttemptsNoRename) {
    TempDir dir;
    // A rename of a file that does not exist would fail and ask; nothing may ask here.
    const std::vector<CString> names{"gone.txt"};
    ScriptedMessageBoxes boxes;
    // Empty options must mean no change in either group, so the call succeeds although the listed
    // file is absent.
    EXPECT_TRUE(ChangeCaseAndSpacing(testing::InCurrentFolder(), {}, names));
    EXPECT_TRUE(boxes.Asked().empty());
}

// With the switch off this name would stay as it is, as the spacing table shows, so a lost setting
// would leave the file unrenamed.
TEST(CaseSpace, AndNumbersReachesTheSpacingRule) {
    TempDir dir;
    const auto names = TouchAll(dir, {"Track01Intro.mp3"});
    ScriptedMessageBoxes boxes;
    EXPECT_TRUE(ChangeCaseAndSpacing(testing::InCurrentFolder(),
                                     {CaseRule::NoChange, SpacingRule::AddSpacesBetweenCaps, AndNumbers::On}, names));
    EXPECT_EQ(Contents(dir), (FolderContents{{"Track 01 Intro.mp3", "Track01Intro.mp3"}}));
}

} // namespace
} // namespace corvane
