/*
 * Runs the dialog that renames files by a pattern over real photos, from its opening state to the
 * renamed folder. The fixture makes three photos and one text file in a temporary directory and
 * takes a snapshot of it. A test then hands RunOnSelection the selected names and a script that
 * acts on the open dialog and closes it. The value returned is the dialog's result, and the folder
 * is compared afterwards with the snapshot or with the expected new names.
 */
#include "dialogs/CNameFromDetailsDlg.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include "tests/dialogs/DialogScript.h"

namespace corvane {
namespace {

using namespace testing;
using D = CNameFromDetailsDlg;

constexpr int kOrders[] = {D::IDC_ORDER_FILE_LIST, D::IDC_ORDER_DATE_TAKEN, D::IDC_ORDER_DATE_MODIFIED,
                           D::IDC_ORDER_SIZE};

// Adds no state or behaviour: the using-declarations only make inherited members public, so that a
// test can compare the message map and the address of the bound edit.
struct Probe : D {
    using D::GetMessageMap;
    using D::m_patternEdit;
};

// A photo that its camera dated, made by the system's tools in the current directory.
void photo(const std::string& name, const char* taken, const char* camera) {
    // The && lets exiv2 run only once convert has written the image. The single quotes keep blanks
    // in a name together, so a name must not contain a single quote itself.
    std::string command = "convert -size 4x4 xc:red '" + name + "' && exiv2 -q";
    // A null date leaves the tag out altogether, which is how c.jpg comes to have a camera model
    // but no date taken.
    if (taken) {
        command += std::string(" -M'set Exif.Photo.DateTimeOriginal Ascii ") + taken + "'";
    }
    command += std::string(" -M'set Exif.Image.Model Ascii ") + camera + "' '" + name + "'";
    // ASSERT_EQ leaves photo alone and not its caller, so SetUp carries on after a failure. The
    // streamed command then tells which photo could not be made.
    ASSERT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
}

TEST(NameFromDetailsDialog, MessageMapAndBindingsAreTheDialogsOwn) {
    Probe dlg;
    // IDCANCEL has no entry here, although the tests below close the dialog with it.
    EXPECT_EQ(EntriesOf(dlg.GetMessageMap()), (MapEntries{{BN_CLICKED, IDOK},
                                                          {EN_CHANGE, D::IDC_PATTERN},
                                                          {BN_CLICKED, D::IDC_ORDER_FILE_LIST},
                                                          {BN_CLICKED, D::IDC_ORDER_DATE_TAKEN},
                                                          {BN_CLICKED, D::IDC_ORDER_DATE_MODIFIED},
                                                          {BN_CLICKED, D::IDC_ORDER_SIZE}}));
    DialogDriver driver;
    CheckBindings(driver, dlg, {{D::IDC_PATTERN, &dlg.m_patternEdit}});
}

class NameFromDetails : public ::testing::Test {
  protected:
    void SetUp() override {
        // The names are relative, so m_dir has to be the current directory by now; as a member it
        // is constructed before SetUp runs. By date a.jpg (09:00) comes before b.jpg (10:23).
        photo("b.jpg", "2024:07:14 10:23:45", "Second");
        photo("a.jpg", "2024:07:14 09:00:00", "First");
        photo("c.jpg", nullptr, "Undated");
        m_dir.Touch("notes.txt");
        // Taken last, since a file made after the snapshot would look like a change made by the
        // dialog.
        m_before = Contents(m_dir);
    }
    TempDir m_dir;
    FolderContents m_before;
    const Strings m_files{"a.jpg", "b.jpg", "c.jpg", "notes.txt"};
};

TEST_F(NameFromDetails, OpensOnTheNamesAsTheyAreWithRenameAsTheDefault) {
    DialogDriver driver;
    EXPECT_EQ(RunOnSelection<D>(driver, m_files,
                                [](DialogHandle& w) {
                                    EXPECT_EQ(w.Caption().str(), "Name from Details");
                                    EXPECT_EQ(w.Text(D::IDC_PATTERN).str(), D::kStartPattern);
                                    EXPECT_EQ(CheckedAmong(w, kOrders), Ids{D::IDC_ORDER_FILE_LIST});
                                    EXPECT_TRUE(w.IsEnabled(IDOK));
                                    EXPECT_EQ(w.FocusedId(), D::IDC_PATTERN);
                                    // A row holds the old name, the new name and a remark. The
                                    // start pattern gives back the name itself, so even notes.txt,
                                    // which has no photo details, needs no remark.
                                    EXPECT_EQ(w.PreviewRows(), (std::vector<PreviewRowText>{{"a.jpg", "a.jpg", ""},
                                                                                         {"b.jpg", "b.jpg", ""},
                                                                                         {"c.jpg", "c.jpg", ""},
                                                                                         {"notes.txt", "notes.txt", ""}}));
                                    w.Click(IDCANCEL);
                                }),
              IDCANCEL);
    EXPECT_EQ(Contents(m_dir), m_before);
}

TEST_F(NameFromDetails, AFaultyPatternSaysWhereAndRenamesNothing) {
    // Positions count from 1 and point at the faulty part: in "x {camra}" the brace is character 3
    // and the unknown name starts at 4; in "{taken:%Y-%q}" the second % is character 11.
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"{taken", "A brace is left open at character 1"},
        {"x {camra}", "Unknown field \"camra\" at character 4"},
        {"{taken:%Y-%q}", "Unknown date field \"%q\" at character 11"},
    };
    for (const auto& c : cases) {
        DialogDriver driver;
        EXPECT_EQ(RunOnSelection<D>(driver, m_files,
                                    [&](DialogHandle& w) {
                                        // The box opens with the start pattern, and typing adds to
                                        // what is there.
                                        w.ClearText(D::IDC_PATTERN);
                                        w.Type(D::IDC_PATTERN, c.typed);
                                        EXPECT_FALSE(w.IsEnabled(IDOK)) << c.typed;
                                        EXPECT_EQ(w.PreviewSummary(), c.message);
                                        w.PressEnter(); // the default button is disabled: nothing happens
                                        EXPECT_TRUE(w.IsOpen());
                                        w.ClearText(D::IDC_PATTERN);
                                        w.Type(D::IDC_PATTERN, "{name}");
                                        EXPECT_TRUE(w.IsEnabled(IDOK));
                                        w.Click(IDCANCEL);
                                    }),
                  IDCANCEL);
    }
    EXPECT_EQ(Contents(m_dir), m_before);
}

TEST_F(NameFromDetails, TheChosenOrderNumbersPreviewsAndRenames) {
    // The bytes are read before the run because these names are gone afterwards; they later prove
    // which photo ended up under which new name.
    const std::string first = ReadFile("a.jpg");
    const std::string second = ReadFile("b.jpg");
    const std::string undated = ReadFile("c.jpg");
    DialogDriver driver;
    EXPECT_EQ(RunOnSelection<D>(driver, {"b.jpg", "c.jpg", "a.jpg", "notes.txt"},
                                [](DialogHandle& w) {
                                    w.ClearText(D::IDC_PATTERN);
                                    w.Type(D::IDC_PATTERN, "{n:2} {taken:%H%M} {camera}");
                                    using Rows = std::vector<PreviewRowText>;
                                    // Only files that can be named take a number: b.jpg gets 01,
                                    // c.jpg is passed over, and a.jpg gets 02, not 03. The
                                    // extension is kept without the pattern asking for it.
                                    EXPECT_EQ(w.PreviewRows(), (Rows{{"b.jpg", "01 1023 Second.jpg", ""},
                                                                     {"c.jpg", "c.jpg", "no date taken"},
                                                                     {"a.jpg", "02 0900 First.jpg", ""},
                                                                     {"notes.txt", "notes.txt", "no date taken"}}));
                                    w.Click(D::IDC_ORDER_DATE_TAKEN);
                                    // By date the numbers swap, and the undated files follow in
                                    // the order of the selection.
                                    EXPECT_EQ(w.PreviewRows(), (Rows{{"a.jpg", "01 0900 First.jpg", ""},
                                                                     {"b.jpg", "02 1023 Second.jpg", ""},
                                                                     {"c.jpg", "c.jpg", "no date taken"},
                                                                     {"notes.txt", "notes.txt", "no date taken"}}));
                                    w.PressEnter();
                                }),
              0);
    EXPECT_EQ(Contents(m_dir), (FolderContents{{"01 0900 First.jpg", first},
                                               {"02 1023 Second.jpg", second},
                                               {"c.jpg", undated},
                                               {"notes.txt", "notes.txt"}}));
}

} // namespace
} // namespace corvane
