// The preview pane of every option dialog, driven as a person drives the dialog and read back from the
// pane: per operation a table of control states and the rows foreseen on a small folder that holds a name
// taken by an unselected file, a chain (a file renamed to a name that a later file still holds), an invalid
// result and an unchanged name, and, where the rule can give two files one name, a clash inside the batch.
// Where the command can run, it then runs, every prompt answered Yes, and the folder must hold what the
// preview showed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QColor>
#include <QPalette>

#include "dialogs/CAddTextDlg.h"
#include "dialogs/CCaseSpaceDlg.h"
#include "dialogs/CExtensionDlg.h"
#include "dialogs/CNameNumberDlg.h"
#include "dialogs/CReplaceDlg.h"
#include "dialogs/CTrimDlg.h"
#include "platform/ui/DialogUnits.h"
#include "res/Templates.h"
#include "tests/dialogs/DialogScript.h"

namespace corvane {
namespace {

using namespace testing;
using Rows = std::vector<PreviewRowText>;

// Why a row fails: the name it asked for is taken, by a selected file or another, or is no valid name.
std::string BySelected(const std::string& asked) {
    return "\"" + asked + "\" is taken by a selected file";
}
std::string ByOther(const std::string& asked) {
    return "\"" + asked + "\" is taken by a file not selected";
}
const std::string kInvalid = "not a valid name";

// A failing row's new name as the pane shows it: its mark and the name the file keeps; why stands beside it.
std::string Failed(const std::string& kept) {
    return "\xE2\x9C\x97 " + kept;
}

/// The rows shown when nothing changes.
Rows Unchanged(const Strings& names) {
    Rows rows;
    for (const std::string& name : names) {
        rows.push_back({name, name, ""});
    }
    return rows;
}

std::string Summary(int changed, int unchanged, int failed) {
    std::string text = std::to_string(changed) + " will change, " + std::to_string(unchanged) + " unchanged, " +
                       std::to_string(failed) + " will fail.";
    if (failed > 0) {
        text += " At each \xE2\x9C\x97 the batch stops to ask \"Attempt to Rename the Rest of the Files?\"";
    }
    return text;
}

struct PreviewCase {
    const char* name;
    std::vector<Action> actions;
    Rows rows;
    int command = 0; ///< the button whose batch the rows foresee, pressed afterwards; 0 when none can run
};

struct Fixture {
    Strings selection;  ///< in list order
    Strings unselected; ///< other files of the folder
};

// The folder after the batch, as the preview foretold it: each file under the name its row shows.
FolderContents Foretold(const Fixture& fixture, const Rows& rows) {
    FolderContents contents = Unrenamed(fixture.unselected);
    for (const PreviewRowText& row : rows) {
        const bool failed = row.newName.starts_with("\xE2\x9C\x97 ");
        contents[failed ? row.newName.substr(4) : row.newName] = row.current;
    }
    return contents;
}

template <class Dialog> void CheckPreviews(const Fixture& fixture, std::span<const PreviewCase> cases) {
    for (const PreviewCase& row : cases) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        MakeFiles(dir, fixture.selection);
        MakeFiles(dir, fixture.unselected);
        int failures = 0;
        for (const auto& shown : row.rows) {
            failures += shown.newName.find("\xE2\x9C\x97") != std::string::npos ? 1 : 0;
        }
        DialogDriver driver;
        if (row.command != 0) {
            for (int i = 0; i < failures; ++i) {
                driver.ExpectMessageBox(MB_YESNO, IDYES, kRenameErrorPrompt);
            }
        }
        const int result = RunOnSelection<Dialog>(driver, fixture.selection, [&](DialogHandle& w) {
            Perform(w, row.actions);
            EXPECT_EQ(w.PreviewRows(), row.rows);
            std::vector<int> failing;
            for (std::size_t i = 0; i < row.rows.size(); ++i) {
                if (row.rows[i].newName.find("\xE2\x9C\x97") != std::string::npos) {
                    failing.push_back(static_cast<int>(i));
                }
            }
            EXPECT_EQ(w.PreviewHighlighted(), failing) << "failing rows stand out";
            int changed = 0;
            for (const auto& [current, shown, why] : row.rows) {
                changed += current != shown && shown.find("\xE2\x9C\x97") == std::string::npos ? 1 : 0;
            }
            EXPECT_EQ(w.PreviewSummary(),
                      Summary(changed, static_cast<int>(row.rows.size()) - changed - failures, failures));
            if (row.command != 0) {
                w.Click(row.command);
            } else {
                w.PressEscape();
            }
        });
        EXPECT_EQ(result, row.command != 0 ? 0 : IDCANCEL);
        Strings everything = fixture.selection;
        everything.insert(everything.end(), fixture.unselected.begin(), fixture.unselected.end());
        EXPECT_EQ(Contents(dir), row.command != 0 ? Foretold(fixture, row.rows) : Unrenamed(everything));
    }
}

const std::string kLong(255, 'l'); ///< as long as a name may be: one character more is invalid

TEST(Preview, CaseAndSpaceShowsBothPasses) {
    using D = CCaseSpaceDlg;
    // "x y" to "X Y" fails while "X Y" still stands, though the spacing pass renames it later.
    const Fixture fixture{{"x y", "X Y", "a b", "A b", "m n", " ", "KEEP"}, {"MN"}};
    const PreviewCase cases[] = {
        {"opening: both groups at No Change", {}, Unchanged(fixture.selection), D::IDC_CHANGE},
        {"Uppercase, then Remove Spaces",
         {Click(D::IDC_UPPERCASE), Click(D::IDC_REMOVE_SPACES)},
         {{"x y", Failed("xy"), BySelected("X Y")},
          {"X Y", "XY"},
          {"a b", "AB"},
          {"A b", Failed("Ab"), BySelected("A B")},
          {"m n", Failed("M N"), ByOther("MN")},
          {" ", Failed(" "), kInvalid},
          {"KEEP", "KEEP"}},
         D::IDC_CHANGE},
        {"Lowercase alone",
         {Click(D::IDC_LOWERCASE)},
         {{"x y", "x y"},
          {"X Y", Failed("X Y"), BySelected("x y")},
          {"a b", "a b"},
          {"A b", Failed("A b"), BySelected("a b")},
          {"m n", "m n"},
          {" ", " "},
          {"KEEP", "keep"}},
         D::IDC_CHANGE},
    };
    CheckPreviews<D>(fixture, cases);
}

TEST(Preview, ExtensionFollowsTheActionAndTheTypedText) {
    using D = CExtensionDlg;
    const Fixture fixture{{"p.q.r", "p.q", "c.doc", "c.htm", "n.doc", ".profile", "readme"}, {"n"}};
    const Rows stripped{{"p.q.r", Failed("p.q.r"), BySelected("p.q")},
                        {"p.q", "p"},
                        {"c.doc", "c"},
                        {"c.htm", Failed("c.htm"), BySelected("c")},
                        {"n.doc", Failed("n.doc"), ByOther("n")},
                        {".profile", Failed(".profile"), kInvalid},
                        {"readme", "readme"}};
    const PreviewCase cases[] = {
        {"opening: Change Extension with an empty box strips every extension", {}, stripped, D::IDC_CHANGE},
        {"Remove Extension with an empty box", {Click(D::IDC_REMOVE_EXTENSION)}, stripped, D::IDC_CHANGE},
        {"Change Extension to q",
         {Type(D::IDC_EXTENSION, "q")},
         {{"p.q.r", "p.q.q"},
          {"p.q", "p.q"},
          {"c.doc", "c.q"},
          {"c.htm", Failed("c.htm"), BySelected("c.q")},
          {"n.doc", "n.q"},
          {".profile", ".q"},
          {"readme", "readme.q"}},
         D::IDC_CHANGE},
        {"Add Extension r to names without one",
         {Type(D::IDC_EXTENSION, "r"), Click(D::IDC_ADD_EXTENSION)},
         {{"p.q.r", "p.q.r"},
          {"p.q", "p.q"},
          {"c.doc", "c.doc"},
          {"c.htm", "c.htm"},
          {"n.doc", "n.doc"},
          {".profile", ".profile"},
          {"readme", "readme.r"}},
         D::IDC_CHANGE},
    };
    CheckPreviews<D>(fixture, cases);
}

TEST(Preview, AddTextShowsNothingUntilThereIsATextToAdd) {
    using D = CAddTextDlg;
    // Adding a text is one-to-one, so two files never meet on one new name; "rxa" gives its name up to "ra".
    const Fixture fixture{{"a", "xa", "rxa", "ra", "ba", kLong.substr(0, 254) + "a", "keep"}, {"bxa"}};
    const PreviewCase cases[] = {
        {"opening: no text to add, Add disabled", {}, Unchanged(fixture.selection), 0},
        {"x before the selected text a",
         {Type(D::IDC_TEXT_TO_ADD, "x"), Click(D::IDC_BEFORE_SELECTED), Type(D::IDC_SELECTED_TEXT, "a")},
         {{"a", Failed("a"), BySelected("xa")},
          {"xa", "xxa"},
          {"rxa", "rxxa"},
          {"ra", "rxa"},
          {"ba", Failed("ba"), ByOther("bxa")},
          {kLong.substr(0, 254) + "a", Failed(kLong.substr(0, 254) + "a"), kInvalid},
          {"keep", "keep"}},
         D::IDC_ADD},
        {"the text emptied again",
         {Type(D::IDC_TEXT_TO_ADD, "x"), Backspace(D::IDC_TEXT_TO_ADD)},
         Unchanged(fixture.selection),
         0},
    };
    CheckPreviews<D>(fixture, cases);
}

TEST(Preview, ReplaceShowsEveryOccurrenceReplaced) {
    using D = CReplaceDlg;
    // "aabbq" becomes "abq", which is still there: that file is renamed only after.
    const Fixture fixture{{"aabbq", "abq", "abx", "ababx", "abn", "ab", "keep"}, {"n"}};
    const PreviewCase cases[] = {
        {"opening: no search text, Change disabled", {}, Unchanged(fixture.selection), 0},
        {"ab removed",
         {Type(D::IDC_EDIT_REPLACE, "ab")},
         {{"aabbq", Failed("aabbq"), BySelected("abq")},
          {"abq", "q"},
          {"abx", "x"},
          {"ababx", Failed("ababx"), BySelected("x")},
          {"abn", Failed("abn"), ByOther("n")},
          {"ab", Failed("ab"), kInvalid},
          {"keep", "keep"}},
         D::IDC_CHANGE},
        {"ab replaced by k",
         {Type(D::IDC_EDIT_REPLACE, "ab"), Type(D::IDC_EDIT_WITH, "k")},
         {{"aabbq", "akbq"},
          {"abq", "kq"},
          {"abx", "kx"},
          {"ababx", "kkx"},
          {"abn", "kn"},
          {"ab", "k"},
          {"keep", "keep"}},
         D::IDC_CHANGE},
    };
    CheckPreviews<D>(fixture, cases);
}

// With a pattern, each name that no file may bear is marked as the literal Replace marks it: empty, ".", "..",
// holding a '/' or too long.
TEST(Preview, ReplaceWithAPatternMarksEveryInvalidName) {
    using D = CReplaceDlg;
    const Fixture fixture{{"abc", "a", "ab", "x-y", kLong, "keep"}, {}};
    const auto only = [&](std::size_t row, const std::string& shown, const std::string& why = "") {
        Rows rows = Unchanged(fixture.selection);
        rows[row].newName = shown;
        rows[row].why = why;
        return rows;
    };
    const auto pattern = [](const char* search, const char* with) {
        return std::vector<Action>{Click(D::IDC_REGULAR_EXPRESSION), Type(D::IDC_EDIT_REPLACE, search),
                                   Type(D::IDC_EDIT_WITH, with)};
    };
    const PreviewCase cases[] = {
        {"an empty name", pattern("^abc$", ""), only(0, Failed("abc"), kInvalid), D::IDC_CHANGE},
        {"\".\"", pattern("^a$", "."), only(1, Failed("a"), kInvalid), D::IDC_CHANGE},
        {"\"..\"", pattern("^ab$", ".."), only(2, Failed("ab"), kInvalid), D::IDC_CHANGE},
        {"a '/'", pattern("-", "/"), only(3, Failed("x-y"), kInvalid), D::IDC_CHANGE},
        {"too long", pattern("l+", "$0$0"), only(4, Failed(kLong), kInvalid), D::IDC_CHANGE},
        {"a valid one beside them", pattern("^(k)(e+)", "$2$1"), only(5, "eekp"), D::IDC_CHANGE},
    };
    CheckPreviews<D>(fixture, cases);
}

TEST(Preview, TrimShowsTheChosenCut) {
    using D = CTrimDlg;
    const Fixture fixture{{"aab", "ab", "xq", "yq", "zn", "m", ".profile"}, {"n"}};
    const PreviewCase cases[] = {
        {"opening: Change disabled", {}, Unchanged(fixture.selection), 0},
        {"one character from the left",
         {Click(D::IDC_TRIM_LEFT), Type(D::IDC_HOW_MANY, "1")},
         {{"aab", Failed("aab"), BySelected("ab")},
          {"ab", "b"},
          {"xq", "q"},
          {"yq", Failed("yq"), BySelected("q")},
          {"zn", Failed("zn"), ByOther("n")},
          {"m", Failed("m"), kInvalid},
          {".profile", ".profile"}},
         IDOK},
        {"How Many filled but no choice: the middle rule keeps every name",
         {Type(D::IDC_HOW_MANY, "1")},
         Unchanged(fixture.selection),
         IDOK},
    };
    CheckPreviews<D>(fixture, cases);
}

TEST(Preview, NameAndNumberCountsAsTheBatchCounts) {
    using D = CNameNumberDlg;
    // A failed rename keeps the counter, so the next file gets its number. Every new name carries a number
    // that no earlier success used, so an earlier file blocks a later one only as a chain.
    const Fixture fixture{{"a", "a1", "b", "c", kLong, "kz"}, {"b2"}};
    const PreviewCase cases[] = {
        {"opening: Append File Name after the name",
         {},
         {{"a", Failed("a"), BySelected("a1")},
          {"a1", "a11"},
          {"b", Failed("b"), ByOther("b2")},
          {"c", "c2"},
          {kLong, Failed(kLong), kInvalid},
          {"kz", "kz3"}},
         D::IDC_APPEND},
        {"a selected text numbers only the files that hold it",
         {Type(D::IDC_SELECTED_TEXT, "z")},
         {{"a", "a"}, {"a1", "a1"}, {"b", "b"}, {"c", "c"}, {kLong, kLong}, {"kz", "kz1"}},
         D::IDC_APPEND},
        {"a New File Name: Fully Rename File, the only command left; a1 is renamed to its own name",
         {Type(D::IDC_NEW_FILE_NAME, "a")},
         {{"a", Failed("a"), BySelected("a1")}, {"a1", "a1"}, {"b", "a2"}, {"c", "a3"}, {kLong, "a4"}, {"kz", "a5"}},
         D::IDC_FULLY_RENAME},
        {"Spaces, both sides, before the name",
         {Click(D::IDC_SPACES), Click(D::IDC_BOTH_SIDES), Click(D::IDC_BEFORE_NAME)},
         {{"a", " 1 a"},
          {"a1", " 2 a1"},
          {"b", " 3 b"},
          {"c", " 4 c"},
          {kLong, Failed(kLong), kInvalid},
          {"kz", " 5 kz"}},
         D::IDC_APPEND},
    };
    CheckPreviews<D>(fixture, cases);
}

// The pane only adds to the window: every control stays at its dialog-unit place, the pane lies under them
// across the window, and the window fits the screen unless the list is down to its fewest rows.
template <class Dialog> void CheckLayout() {
    DialogDriver driver;
    RunOnSelection<Dialog>(driver, {"a.txt", "b.txt"}, [&](DialogHandle& w) {
        const res::DialogTemplate& dialog = *res::FindTemplate(w.TemplateId());
        SCOPED_TRACE(dialog.caption);
        const ui::BaseUnits base = ui::DialogFont(dialog.fontName, dialog.pointSize).base;
        for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
            const res::ControlTemplate& control = dialog.controls[i];
            EXPECT_EQ(w.Geometry(i), ui::MapDialogRect(base, control.x, control.y, control.cx, control.cy))
                << "control " << control.id;
        }
        const ui::PixelRect area = ui::MapDialogRect(base, 0, 0, dialog.cx, dialog.cy);
        const ui::PixelRect client = w.ClientRect();
        const ui::PixelRect pane = w.PreviewGeometry();
        EXPECT_EQ(client.width, area.width);
        EXPECT_GE(pane.y, area.height) << "the pane starts under the template";
        EXPECT_GT(pane.width, area.width * 3 / 4);
        EXPECT_LE(pane.x + pane.width, client.width);
        EXPECT_LT(pane.y + pane.height, client.height);
        EXPECT_GE(w.PreviewVisibleRows(), 4);
        EXPECT_TRUE(client.height < w.AvailableScreenHeight() || w.PreviewVisibleRows() == 4)
            << client.height << " px tall on a screen of " << w.AvailableScreenHeight();
        w.PressEscape();
    });
}

TEST(Preview, LeavesEveryTemplateControlInPlace) {
    CheckLayout<CCaseSpaceDlg>();
    CheckLayout<CExtensionDlg>();
    CheckLayout<CAddTextDlg>();
    CheckLayout<CReplaceDlg>();
    CheckLayout<CTrimDlg>();
    CheckLayout<CNameNumberDlg>();
}

// However short the screen, the whole window, its frame included, stays on it: the list gives up rows, down
// to two, and scrolls, showing whole rows. The tests run this once more on a screen too short for the tallest dialog's ten rows
// (tests/dialogs/short-screen.json).
template <class Dialog> void CheckOnScreen() {
    DialogDriver driver;
    RunOnSelection<Dialog>(driver, {"a.txt", "b.txt"}, [&](DialogHandle& w) {
        SCOPED_TRACE(res::FindTemplate(w.TemplateId())->caption);
        const ui::PixelRect frame = w.FrameOnScreen();
        const ui::PixelRect screen = w.AvailableScreen();
        EXPECT_GE(w.PreviewVisibleRows(), 2);
        EXPECT_EQ(w.PreviewCutOffRowPixels(), 0) << "the summary took part of the list's last row";
        EXPECT_GE(frame.x, screen.x);
        EXPECT_GE(frame.y, screen.y);
        EXPECT_LE(frame.x + frame.width, screen.x + screen.width);
        EXPECT_LE(frame.y + frame.height, screen.y + screen.height)
            << frame.height << " px tall on a screen of " << screen.height;
        w.PressEscape();
    });
}

TEST(Preview, TheWindowStaysOnTheScreen) {
    CheckOnScreen<CCaseSpaceDlg>();
    CheckOnScreen<CExtensionDlg>();
    CheckOnScreen<CAddTextDlg>();
    CheckOnScreen<CReplaceDlg>();
    CheckOnScreen<CTrimDlg>();
    CheckOnScreen<CNameNumberDlg>();
}

/// The contrast of two colours as the accessibility guidelines define it, from 1 to 21.
double Contrast(std::uint32_t a, std::uint32_t b) {
    const auto luminance = [](std::uint32_t rgb) {
        const auto channel = [](unsigned value) {
            const double c = value / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel((rgb >> 16) & 0xff) + 0.7152 * channel((rgb >> 8) & 0xff) + 0.0722 * channel(rgb & 0xff);
    };
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The marks of failing and unchanged rows read well on a light desktop and on a dark one, and a failing row
// stands out from the list without turning a dark list light.
TEST(Preview, FailingAndUnchangedRowsReadWellInLightAndDarkPalettes) {
    QPalette dark(QColor(0x3a, 0x3a, 0x3a), QColor(0x2d, 0x2d, 0x2d));
    dark.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    QPalette light(QColor(0xef, 0xef, 0xef), QColor(0xef, 0xef, 0xef));
    light.setColor(QPalette::Text, QColor(0x00, 0x00, 0x00));
    light.setColor(QPalette::Base, QColor(0xff, 0xff, 0xff));
    const QPalette before = QApplication::palette();
    for (const auto& scheme : {std::pair{"light", light}, std::pair{"dark", dark}}) {
        const QPalette& palette = scheme.second; // captured below: clang 14 captures no structured binding
        SCOPED_TRACE(scheme.first);
        QApplication::setPalette(palette);
        TempDir dir;
        MakeFiles(dir, {"a b", "ab"});
        DialogDriver driver;
        RunOnSelection<CCaseSpaceDlg>(driver, {"a b", "ab"}, [&](DialogHandle& w) {
            w.Click(CCaseSpaceDlg::IDC_REMOVE_SPACES);
            ASSERT_EQ(w.PreviewHighlighted(), std::vector<int>{0});
            const std::uint32_t base = palette.color(QPalette::Base).rgba();
            for (const int column : {0, 1}) {
                const auto [text, background] = w.PreviewCellColours(0, column);
                EXPECT_GE(Contrast(text, background), 4.5) << "failing row, column " << column;
                EXPECT_GE(Contrast(background, base), 1.2) << "the failing row does not stand out";
                EXPECT_EQ(qGray(background) < 128, qGray(base) < 128) << "the failing row turns the list over";
            }
            const auto [text, background] = w.PreviewCellColours(1, 1);
            EXPECT_NE(text, palette.color(QPalette::Text).rgba()) << "an unchanged name looks like a changed one";
            EXPECT_GE(Contrast(text, background), 4.5) << "unchanged row";
            w.PressEscape();
        });
    }
    QApplication::setPalette(before);
}

TEST(Preview, ANameCutOffByItsColumnShowsWholeInATooltip) {
    const std::string longName = "A rather long name that no column of the pane is wide enough to show.txt";
    TempDir dir;
    MakeFiles(dir, {"short.txt", longName});
    DialogDriver driver;
    RunOnSelection<CExtensionDlg>(driver, {"short.txt", longName}, [&](DialogHandle& w) {
        w.Type(CExtensionDlg::IDC_EXTENSION, "doc");
        EXPECT_EQ(w.PreviewToolTip(0, 0), "") << "a name that fits needs no tooltip";
        EXPECT_EQ(w.PreviewToolTip(0, 1), "");
        EXPECT_EQ(w.PreviewToolTip(1, 0), longName);
        EXPECT_EQ(w.PreviewToolTip(1, 1), longName.substr(0, longName.size() - 4) + ".doc");
        w.PressEscape();
    });
}

// Counts how often the batch runs: keystrokes that come before the preview could update make one update.
struct CountingReplace : CReplaceDlg {
    int runs = 0;
    void RunCommand(const BatchContext& context, int commandId) override {
        ++runs;
        CReplaceDlg::RunCommand(context, commandId);
    }
};

TEST(Preview, KeystrokesFasterThanUpdatesAreCoalesced) {
    TempDir dir;
    MakeFiles(dir, {"a-b-c.txt", "abc.txt"});
    NameList selection;
    selection.push_back("a-b-c.txt");
    selection.push_back("abc.txt");
    DialogDriver driver;
    CountingReplace dlg;
    driver.OnModal(dlg.GetTemplateId(), [&](DialogHandle& w) {
        EXPECT_EQ(w.PreviewRows(), Unchanged({"a-b-c.txt", "abc.txt"}));
        EXPECT_EQ(dlg.runs, 0) << "Change is disabled: nothing to foresee";
        w.Type(CReplaceDlg::IDC_EDIT_REPLACE, "-");
        w.Type(CReplaceDlg::IDC_EDIT_WITH, "...");
        EXPECT_EQ(w.PreviewRows(), (Rows{{"a-b-c.txt", "a...b...c.txt"}, {"abc.txt", "abc.txt"}}));
        EXPECT_EQ(dlg.runs, 1) << "four keystrokes, one update";
        w.Click(CReplaceDlg::IDC_CHANGE);
    });
    dlg.SetSelectedFiles(&selection);
    EXPECT_EQ(dlg.DoModal(), 0);
    EXPECT_EQ(dlg.runs, 2);
    EXPECT_EQ(Contents(dir), (FolderContents{{"a...b...c.txt", "a-b-c.txt"}, {"abc.txt", "abc.txt"}}));
}

} // namespace
} // namespace corvane
