// Every operation from the keyboard alone: in the main window the files are selected, the operation
// opened, every option it has set and the batch run with keys only (access keys, Tab, arrows, typing), and
// the names on disk come out as the operation's rules say.
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/CMainDlg.h"
#include "platform/ui/Toolkit.h"
#include "res/Templates.h"
#include "tests/app/MainWindowFixture.h"

namespace corvane {
namespace {

using namespace testing;
using Names = std::vector<std::string>;
using Keys = std::function<void(DialogHandle&)>;

Names sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
}

/// In the main window: Select All Files by its key, Tab into the file list, then the first count entries
/// from the top (Home, then Shift+Down).
void selectFirst(DialogHandle& w, int count) {
    w.PressAlt('a');
    w.PressTab();
    ASSERT_EQ(w.FocusedId(), IDC_FILE_LIST);
    w.PressKey(Key::Home);
    for (int i = 1; i < count; ++i) {
        w.PressKey(Key::Down, Modifier::Shift);
    }
}

struct KeyboardCase {
    const char* name;
    Names files;     ///< in C:, listed alphabetically
    int selected;    ///< the first ones of the list
    char operation;  ///< the main window's key for the operation's button
    unsigned dialog; ///< the template it opens
    Keys keys;       ///< what the person presses in it, ending with the command
    Names after;     ///< the names in C: afterwards
};
void PrintTo(const KeyboardCase& row, std::ostream* out) {
    *out << row.name;
}

class KeyboardOnly : public ::testing::TestWithParam<KeyboardCase> {};

TEST_P(KeyboardOnly, SelectsOpensSetsEveryOptionAndRuns) {
    const KeyboardCase& row = GetParam();
    MainWindowFixture fx;
    for (const std::string& name : row.files) {
        fx.Touch(fx.DriveC(), name);
    }
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        selectFirst(w, row.selected);
        ASSERT_EQ(w.ListSelection(IDC_FILE_LIST).size(), static_cast<std::size_t>(row.selected));
        fx.Driver().OnModal(row.dialog, [&](DialogHandle& d) {
            row.keys(d);
            EXPECT_FALSE(d.IsOpen()) << "the command did not end the dialog";
        });
        w.PressAlt(row.operation);
        EXPECT_EQ(fx.Driver().Opened().back(), row.dialog);
        EXPECT_EQ(MainWindowFixture::FileList(w), sorted(row.after)) << "the list was not refilled";
    });
    EXPECT_EQ(sorted(fx.Names(fx.DriveC())), sorted(row.after));
}

// The dialogs' keys, as the layer picks them from their captions (see the template tests for every one):
//   Case and Space: Lowercase o, Uppercase u, case No Change h, spacing No Change n, Add Spaces Between
//     Caps s, And Numbers d, Remove Spaces e, Change g.
//   Extension: the Extension box e, Add Extension a, Don't add new d, Change h.
//   Add Text: the text t, After Selected Text a, the selected text p, Add d.
//   Replace: the search r, the replacement w, Change c.
//   Trim: Trim Left t, How Many h, Trim Middle m, From f, To o, Change c.
//   Name and Number: the start number u, Before Name b, After Name m, Spaces s, Custom c, Separate on Both
//     Sides h, the optional text t, Before o, After f, Remove All Numbers n, New File Name w, Fully Rename
//     File r, the selected text i, Before e, Append File Name d.
const KeyboardCase kCases[] = {
    {"CaseAndSpace",
     {"Track01Intro.mp3", "Win32API.h", "zz keep.txt"},
     2,
     'c',
     res::IDD_CASE_SPACE,
     [](DialogHandle& d) {
         d.PressAlt('u');
         d.PressKey(Key::Up); // Lowercase
         d.PressAlt('h');     // and back to No Change
         d.PressAlt('e');     // Remove Spaces, then up past the check box to Add Spaces Between Caps
         d.PressKey(Key::Up);
         d.PressAlt('d');
         d.PressAlt('g');
     },
     {"Track 01 Intro.mp3", "Win 32 API.h", "zz keep.txt"}},
    {"Extension",
     {"a.doc", "b.tar.gz", "readme", "z.keep"},
     3,
     'h',
     res::IDD_EXTENSION,
     [](DialogHandle& d) {
         d.PressAlt('e');
         d.TypeKeys("txt");
         d.PressAlt('a');
         d.PressAlt('d'); // Don't add new, then down to Overwrite old extension
         d.PressKey(Key::Down);
         d.PressKey(Key::Down);
         d.PressKey(Key::Down);
         d.PressAlt('h');
     },
     {"a.txt", "b.tar.txt", "readme.txt", "z.keep"}},
    {"AddText",
     {"banana.txt", "plain.txt", "zz.txt"},
     2,
     't',
     res::IDD_ADD_TEXT,
     [](DialogHandle& d) {
         d.PressAlt('t');
         d.TypeKeys("X");
         d.PressAlt('a');
         d.PressAlt('p');
         d.TypeKeys("an");
         d.PressAlt('d');
     },
     {"banXana.txt", "plain.txt", "zz.txt"}},
    {"Replace",
     {"photo-001.jpg", "x-y-z.txt", "z-keep.txt"},
     2,
     'p',
     res::IDD_REPLACE,
     [](DialogHandle& d) {
         d.PressAlt('r');
         d.TypeKeys("-");
         d.PressAlt('w');
         d.TypeKeys("_");
         d.PressAlt('c');
     },
     {"photo_001.jpg", "x_y_z.txt", "z-keep.txt"}},
    {"Trim",
     {"abcdef.txt", "readme", "zzzz.keep"},
     2,
     'm',
     res::IDD_TRIM,
     [](DialogHandle& d) {
         d.PressAlt('t');
         d.PressAlt('h');
         d.TypeKeys("2");
         d.PressAlt('m');
         d.PressAlt('f');
         d.TypeKeys("2");
         d.PressAlt('o');
         d.TypeKeys("3");
         d.PressAlt('c');
     },
     {"adef.txt", "rdme", "zzzz.keep"}},
    {"NameAndNumberAppendsCustomSeparatorsOnBothSidesFromATypedStart",
     {"cat.txt", "dog.txt", "owl.jpg"},
     3,
     'n',
     res::IDD_NAME_NUMBER,
     [](DialogHandle& d) {
         d.PressAlt('u'); // the start number, its "1" selected by the key and typed over
         d.TypeKeys("98");
         d.PressAlt('b'); // Before Name, then down to After Name again
         d.PressKey(Key::Down);
         d.PressAlt('c');
         d.PressTab(); // into the custom separator beside it
         d.TypeKeys("-");
         d.PressAlt('h');
         d.PressAlt('d');
     },
     {"cat-98-.txt", "dog-99-.txt", "owl-100-.jpg"}},
    {"NameAndNumberPutsTheOptionalTextAfterTheNumberBeforeTheName",
     {"cat.txt", "dog.txt", "owl.jpg"},
     3,
     'n',
     res::IDD_NAME_NUMBER,
     [](DialogHandle& d) {
         d.PressAlt('b');
         d.PressAlt('s');
         d.PressAlt('t');
         d.TypeKeys("#");
         d.PressAlt('o'); // Before, then right to After
         d.PressKey(Key::Right);
         d.PressAlt('d');
     },
     {"1# cat.txt", "2# dog.txt", "3# owl.jpg"}},
    {"NameAndNumberFullyRenames",
     {"cat.txt", "dog.txt", "owl.jpg"},
     3,
     'n',
     res::IDD_NAME_NUMBER,
     [](DialogHandle& d) {
         d.PressAlt('b');
         d.PressAlt('w');
         d.TypeKeys("Pet");
         d.PressAlt('s');
         d.PressAlt('r');
     },
     {"1 Pet", "2 Pet", "3 Pet"}},
    {"NameAndNumberInsertsBesideASelectedText",
     {"cat.txt", "dog.txt", "owl.jpg"},
     3,
     'n',
     res::IDD_NAME_NUMBER,
     [](DialogHandle& d) {
         d.PressAlt('i');
         d.TypeKeys("o");
         d.PressAlt('e');
         d.PressAlt('n'); // Remove All Numbers, ticked and unticked
         d.PressAlt('n');
         d.PressAlt('w');
         d.TypeKeys("Pet");
         d.PressAlt('r');
     },
     {"cat.txt", "d1og.txt", "2owl.jpg"}},
};

INSTANTIATE_TEST_SUITE_P(EveryOperation, KeyboardOnly, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<KeyboardCase>& info) { return info.param.name; });

// The main window's own options from the keys: a drive, a folder, the mask and the sort order, then Remove
// All Numbers, confirmed in its message box by Enter.
TEST(KeyboardOnlyMainWindow, ChoosesDriveFolderMaskAndOrderAndRemovesNumbers) {
    MainWindowFixture fx;
    for (const char* name : {"photos/b2.jpg", "photos/a1.jpg", "photos/c3.txt"}) {
        fx.Touch(fx.DriveD(), name);
    }
    fx.Driver().UseMessageBoxWindows();
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        w.PressAlt('d');
        ASSERT_EQ(w.FocusedId(), IDC_DRIVE_LIST);
        w.PressKey(Key::End); // D:, after A: and C:
        w.PressAlt('i');
        ASSERT_EQ(w.FocusedId(), IDC_DIRECTORY_LIST);
        w.PressKey(Key::Space); // the key took the focus to the first entry, photos; Space enters it
        EXPECT_EQ(MainWindowFixture::FileList(w), (Names{"a1.jpg", "b2.jpg", "c3.txt"}));
        w.PressAlt('f');
        w.TypeKeys("*.jpg");
        w.PressAlt('e'); // Sort by Extension; leaving the mask refills the list with it
        EXPECT_TRUE(w.IsChecked(1126));
        const Names shown = MainWindowFixture::FileList(w);
        EXPECT_EQ(shown, (Names{"a1.jpg", "b2.jpg"})) << "the mask was not used";
        w.PressAlt('s');
        EXPECT_TRUE(w.IsChecked(1125));
        w.PressAlt('a');
        EXPECT_EQ(w.ListSelection(IDC_FILE_LIST).size(), shown.size());
        fx.Driver().OnModal(ui::IDD_MESSAGE_BOX, [](DialogHandle& box) { box.PressEnter(); });
        w.PressAlt('o');
        EXPECT_EQ(MainWindowFixture::FileList(w).size(), shown.size());
    });
    EXPECT_EQ(sorted(fx.Names(fx.DriveD() / "photos")), (Names{"a.jpg", "b.jpg", "c3.txt"}));
}

// Alt held in an option dialog underlines the dialog's keys only: the main window behind it takes no keys.
TEST(AccessKeysBehindADialog, StayHiddenWhileAltIsHeldInTheDialog) {
    MainWindowFixture fx;
    fx.Touch(fx.DriveC(), "a.txt");
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        w.ClickListItem(IDC_FILE_LIST, 0);
        fx.Driver().OnModal(res::IDD_ADD_TEXT, [&](DialogHandle& d) {
            const Image mainAtRest = w.Grab();
            const Image dialogAtRest = d.Grab();
            d.HoldAlt(true);
            EXPECT_NE(d.Grab(), dialogAtRest) << "the dialog shows no underline while Alt is held";
            EXPECT_EQ(w.Grab(), mainAtRest) << "the main window behind the dialog shows underlines";
            d.HoldAlt(false);
            d.PressEscape();
        });
        w.Click(IDC_ADD_TEXT);
    });
}

} // namespace
} // namespace corvane
