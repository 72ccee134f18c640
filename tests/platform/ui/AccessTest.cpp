// The windows from the keyboard, to a screen reader and in the desktop's colours: access keys and arrow
// keys on the tests' own template, the roles and names of every template, the message box's icon, a dark
// palette, and the tooltip of a cut-off list entry.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QStyle>

#include "platform/ui/AccessKeys.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Toolkit.h"
#include "platform/ui/testing/DialogDriver.h"
#include "res/Templates.h"
#include "tests/platform/ui/TestDialog.h"

namespace corvane {
namespace {

using namespace testing;
using Log = std::vector<std::string>;
using Role = AccessibleInfo::Role;

class Access : public ::testing::Test {
  protected:
    TestTemplate m_template;
    DialogDriver m_driver;
    CTestDlg m_dialog;

    int Run(DialogDriver::Step step) {
        m_driver.OnModal(IDD_TEST, std::move(step));
        return m_dialog.DoModal();
    }
};

// Template indices of the test template.
constexpr std::size_t kNameLabel = 0, kAlpha = 3, kApply = 12;

TEST_F(Access, KeysActOnTheirControlAsTheMouseWould) {
    EXPECT_EQ(Run([&](DialogHandle& w) {
                  // The label's key moves the focus to the edit box after it, and does nothing else.
                  w.PressAlt('n');
                  EXPECT_EQ(w.FocusedId(), IDC_NAME);
                  EXPECT_EQ(m_dialog.m_log, Log{});
                  // A radio button's key checks it and runs its click handler, after the edit box's loss of focus.
                  w.PressAlt('b');
                  EXPECT_EQ(w.FocusedId(), IDC_BETA);
                  EXPECT_TRUE(w.IsChecked(IDC_BETA));
                  EXPECT_EQ(m_dialog.m_log, (Log{"killfocus 201", "clicked 302"}));
                  // Capital or not, the check box toggles and notifies each time.
                  w.PressAlt('E');
                  w.PressAlt('e');
                  EXPECT_FALSE(w.IsChecked(IDC_EXTRA));
                  w.PressAlt('e');
                  EXPECT_TRUE(w.IsChecked(IDC_EXTRA));
                  // "One" took o, so OK has its k; Apply its p.
                  w.PressAlt('o');
                  EXPECT_TRUE(w.IsChecked(IDC_ONE));
                  w.PressAlt('p');
                  EXPECT_EQ(w.FocusedId(), IDC_APPLY);
                  EXPECT_EQ(m_dialog.m_log, (Log{"killfocus 201", "clicked 302", "clicked 303", "clicked 303",
                                                 "clicked 303", "clicked 311", "clicked 501"}));
                  w.PressAlt('k');
                  EXPECT_FALSE(w.IsOpen());
              }),
              IDOK);
    EXPECT_EQ(m_dialog.m_log.back(), "ok");
}

TEST_F(Access, KeysOfDisabledControlsDoNothingAndTheCaptionsStayTheTemplates) {
    m_dialog.m_onInit = [](CTestDlg& dlg) {
        dlg.GetDlgItem(IDC_BETA)->EnableWindow(false);
        dlg.GetDlgItem(IDC_NAME)->EnableWindow(false);
    };
    Run([&](DialogHandle& w) {
        w.PressAlt('b');
        w.PressAlt('n');
        EXPECT_FALSE(w.IsChecked(IDC_BETA));
        EXPECT_NE(w.FocusedId(), IDC_NAME);
        EXPECT_EQ(m_dialog.m_log, Log{});
        CString text;
        m_dialog.GetDlgItem(IDC_APPLY)->GetWindowText(text);
        EXPECT_EQ(text.str(), "Apply");
        EXPECT_EQ(w.AccessKey(kApply), 'p');
        w.PressEscape();
    });
}

TEST_F(Access, ArrowKeysMoveTheCheckWithinTheRadioGroupOnly) {
    Run([&](DialogHandle& w) {
        w.PressAlt('a');
        const auto step = [&](Key key) {
            w.PressKey(key);
            return w.FocusedId();
        };
        // The check box inside the first group is passed over; the group wraps round, both ways.
        EXPECT_EQ(step(Key::Down), IDC_BETA);
        EXPECT_EQ(step(Key::Right), IDC_GAMMA);
        EXPECT_EQ(step(Key::Down), IDC_ALPHA);
        EXPECT_EQ(step(Key::Up), IDC_GAMMA);
        EXPECT_TRUE(w.IsChecked(IDC_GAMMA));
        EXPECT_FALSE(w.IsChecked(IDC_ALPHA));
        EXPECT_FALSE(w.IsChecked(IDC_EXTRA));
        EXPECT_EQ(m_dialog.m_log,
                  (Log{"killfocus 201", "clicked 301", "clicked 302", "clicked 304", "clicked 301", "clicked 304"}));
        w.PressAlt('t');
        EXPECT_EQ(step(Key::Left), IDC_ONE);
        EXPECT_EQ(step(Key::Left), IDC_TWO);
        EXPECT_TRUE(w.IsChecked(IDC_TWO));
        EXPECT_TRUE(w.IsChecked(IDC_GAMMA)) << "another group's check stays";
        // Radio buttons stay out of the Tab order.
        w.PressTab();
        EXPECT_EQ(w.FocusedId(), IDC_SINGLE);
        w.PressEscape();
    });
}

/// The pixels where two images differ, as the bounding box of the differences (empty when equal).
struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool Empty() const { return right < left; }
};
Box difference(const Image& a, const Image& b) {
    Box box{a.width, a.height, -1, -1};
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (a.At(x, y) != b.At(x, y)) {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
            }
        }
    }
    return box;
}

bool inside(const Box& box, const ui::PixelRect& place) {
    return box.left >= place.x && box.right < place.x + place.width && box.top >= place.y &&
           box.bottom < place.y + place.height;
}

// An Alt whose release went to a window that a modal one blocks is never seen going up; the mouse moving
// without it says it is up.
TEST_F(Access, TheUnderlinesGoWhenTheMouseMovesWithoutAlt) {
    Run([&](DialogHandle& w) {
        const Image rest = w.Grab();
        w.HoldAlt(true);
        ASSERT_NE(w.Grab(), rest);
        w.MoveMouse();
        EXPECT_EQ(w.Grab(), rest) << "the underlines stayed with the mouse moving and no Alt held";
        w.PressEscape();
    });
}

TEST_F(Access, KeysAreUnderlinedOnlyWhileAltIsHeld) {
    Run([&](DialogHandle& w) {
        const Image rest = w.Grab();
        w.HoldAlt(true);
        const Image held = w.Grab();
        w.HoldAlt(false);
        EXPECT_EQ(w.Grab(), rest) << "the underlines stayed after Alt went up";
        ASSERT_EQ(held.width, rest.width);
        EXPECT_FALSE(difference(rest, held).Empty()) << "nothing underlined while Alt is held";
        // Each keyed control changes, and only within itself: a push button, a label, a radio button.
        for (const std::size_t index : {kNameLabel, kAlpha, kApply}) {
            SCOPED_TRACE("template index " + std::to_string(index));
            const ui::PixelRect place = w.Geometry(index);
            Image restPart{place.width, place.height, {}};
            Image heldPart{place.width, place.height, {}};
            for (int y = place.y; y < place.y + place.height; ++y) {
                for (int x = place.x; x < place.x + place.width; ++x) {
                    restPart.pixels.push_back(rest.At(x, y));
                    heldPart.pixels.push_back(held.At(x, y));
                }
            }
            EXPECT_FALSE(difference(restPart, heldPart).Empty());
        }
        // Every pixel that Alt changes belongs to a keyed control.
        for (int y = 0; y < rest.height; ++y) {
            for (int x = 0; x < rest.width; ++x) {
                if (rest.At(x, y) == held.At(x, y)) {
                    continue;
                }
                bool keyed = false;
                for (std::size_t i = 0; i < TestTemplate::Get().controls.size() && !keyed; ++i) {
                    keyed = w.AccessKey(i) != 0 && inside(Box{x, y, x, y}, w.Geometry(i));
                }
                ASSERT_TRUE(keyed) << "Alt changed the pixel at " << x << ", " << y;
            }
        }
        // A key that only a released Alt followed is no key: a plain letter types into the edit box.
        w.PressAlt('n');
        w.TypeKeys("b");
        EXPECT_EQ(w.Text(IDC_NAME).str(), "b");
        EXPECT_FALSE(w.IsChecked(IDC_BETA));
        w.PressEscape();
    });
}

// An underline sits below its letter, as the toolkit draws one on a radio button or a check box, and never
// paints over the letter's own strokes: each of these keys is a capital that stands on the baseline.
TEST_F(Access, UnderlinesSitBelowTheLetterOnLabelsAsOnButtons) {
    constexpr std::size_t kExtra = 5;
    Run([&](DialogHandle& w) {
        const Image rest = w.Grab();
        w.HoldAlt(true);
        const Image held = w.Grab();
        w.HoldAlt(false);
        for (const std::size_t index : {kNameLabel, kAlpha, kExtra}) {
            SCOPED_TRACE("template index " + std::to_string(index));
            const ui::PixelRect place = w.Geometry(index);
            const std::uint32_t background = rest.At(place.x, place.y);
            int changed = 0;
            for (int y = place.y; y < place.y + place.height; ++y) {
                for (int x = place.x; x < place.x + place.width; ++x) {
                    if (rest.At(x, y) != held.At(x, y)) {
                        ++changed;
                        EXPECT_EQ(rest.At(x, y), background) << "the underline paints over the letter at " << x
                                                             << ", " << y;
                    }
                }
            }
            EXPECT_GT(changed, 0);
        }
        w.PressEscape();
    });
}

// Two buttons whose captions mark one key, as captions that a program writes itself may: the first keeps
// it, and the second shows and tells the key it has instead, which is the one that presses it.
constexpr unsigned IDD_SAME_KEY = 9002;
constexpr int IDC_OPEN = 601, IDC_OPTIONS = 602;
constexpr res::ControlTemplate kSameKeyControls[] = {
    {IDC_OPEN, res::ControlKind::PushButton, "&Open", 7, 7, 50, 14, res::WS_TABSTOP},
    {IDC_OPTIONS, res::ControlKind::PushButton, "&Options", 7, 24, 50, 14, res::WS_TABSTOP},
    {IDCANCEL, res::ControlKind::PushButton, "Cancel", 7, 41, 50, 14, res::WS_TABSTOP},
};
constexpr res::DialogTemplate kSameKey = {IDD_SAME_KEY,
                                          "Same Key",
                                          0,
                                          0,
                                          64,
                                          62,
                                          res::kDialogFontName,
                                          res::kDialogPointSize,
                                          res::WS_CAPTION | res::WS_SYSMENU | res::DS_MODALFRAME,
                                          kSameKeyControls};

class CSameKeyDlg : public CDialog {
  public:
    CSameKeyDlg() : CDialog(IDD_SAME_KEY) {}
    Log m_log;
    const MessageMapBase& GetMessageMap() const override {
        static constexpr MessageEntry<CSameKeyDlg> kEntries[] = {
            {BN_CLICKED, IDC_OPEN, &CSameKeyDlg::OnOpen},
            {BN_CLICKED, IDC_OPTIONS, &CSameKeyDlg::OnOptions},
        };
        static const MessageMap<CSameKeyDlg> map(kEntries);
        return map;
    }

  private:
    void OnOpen() { m_log.push_back("open"); }
    void OnOptions() { m_log.push_back("options"); }
};

TEST(AccessKeysMarkedTwice, GoOnceToTheFirstCaptionAndTheOtherShowsTheKeyThatPressesIt) {
    res::RegisterTemplate(kSameKey);
    {
        DialogDriver driver;
        CSameKeyDlg dialog;
        driver.OnModal(IDD_SAME_KEY, [&](DialogHandle& w) {
            EXPECT_EQ(w.AccessKey(0), 'o');
            EXPECT_EQ(w.AccessKey(1), 'p');
            EXPECT_EQ(w.Accessible(0).shortcut, "Alt+O");
            EXPECT_EQ(w.Accessible(1).shortcut, "Alt+p");
            EXPECT_EQ(w.Accessible(1).name, "Options");
            w.PressAlt('o');
            w.PressAlt('p');
            EXPECT_EQ(dialog.m_log, (Log{"open", "options"}));
            w.PressEscape();
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    res::UnregisterTemplate(IDD_SAME_KEY);
}

// ---- screen readers ----

struct NamedControl {
    unsigned dialog;
    int id;
    const char* name;
};

// Each edit box and list takes the caption before it; a run of labels is one caption; a captionless radio
// button takes the label after it. The main window's file list has no caption before it in the template:
// the main window names it itself, or it stays unnamed.
constexpr NamedControl kNames[] = {
    {res::IDD_MAIN, 1004, "Drive"},
    {res::IDD_MAIN, 1002, "Directory"},
    {res::IDD_MAIN, 1005, "File Mask"},
    {res::IDD_NAME_NUMBER, 1039, "Start Number"},
    {res::IDD_NAME_NUMBER, 1049, "Before Name"},
    {res::IDD_NAME_NUMBER, 1050, "After Name"},
    {res::IDD_NAME_NUMBER, 1046, "Custom"},
    {res::IDD_NAME_NUMBER, 1079, "Optional Text to Add to Number"},
    {res::IDD_NAME_NUMBER, 1005, "New File Name"},
    {res::IDD_NAME_NUMBER, 1082, "Insert Relative to Selected Text in File Name"},
    {res::IDD_EXTENSION, 1069, "Extension"},
    {res::IDD_REPLACE, 1076, "Replace"},
    {res::IDD_REPLACE, 1077, "With"},
    {res::IDD_ADD_TEXT, 1082, "Text to Add to File Name"},
    {res::IDD_ADD_TEXT, 1104, "Selected Text Present in File Name"},
    {res::IDD_TRIM, 1133, "How Many"},
    {res::IDD_TRIM, 1134, "From"},
    {res::IDD_TRIM, 1135, "To"},
};

Role roleOf(res::ControlKind kind) {
    switch (kind) {
    case res::ControlKind::Label:
        return Role::Label;
    case res::ControlKind::GroupBox:
        return Role::Grouping;
    case res::ControlKind::PushButton:
        return Role::PushButton;
    case res::ControlKind::RadioButton:
        return Role::RadioButton;
    case res::ControlKind::CheckBox:
        return Role::CheckBox;
    case res::ControlKind::EditBox:
        return Role::EditBox;
    case res::ControlKind::ListBox:
        return Role::List;
    case res::ControlKind::Icon:
        return Role::Graphic;
    }
    return Role::Other;
}

class EachWindow : public ::testing::TestWithParam<unsigned> {};

TEST_P(EachWindow, IsADialogNamedByItsCaptionAndItsControlsByTheirs) {
    const res::DialogTemplate& dialog = *res::FindTemplate(GetParam());
    DialogDriver driver;
    driver.OnModal(dialog.id, [&](DialogHandle& w) {
        const AccessibleInfo window = w.WindowAccessible();
        EXPECT_EQ(window.role, Role::Dialog);
        EXPECT_EQ(window.name, dialog.id == res::IDD_ABOUTBOX ? "About Corvane" : dialog.caption);
        EXPECT_EQ(w.Caption().str(), dialog.caption) << "the caption the program reads stays the template's";
        std::map<int, std::string> expected;
        for (const NamedControl& named : kNames) {
            if (named.dialog == dialog.id) {
                expected[named.id] = named.name;
            }
        }
        for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
            const res::ControlTemplate& control = dialog.controls[i];
            SCOPED_TRACE("control " + std::to_string(control.id) + " at index " + std::to_string(i));
            const AccessibleInfo info = w.Accessible(i);
            EXPECT_EQ(info.role, roleOf(control.kind));
            if (const auto named = expected.find(control.id); named != expected.end()) {
                EXPECT_EQ(info.name, named->second);
            } else if (control.kind != res::ControlKind::EditBox && control.kind != res::ControlKind::ListBox &&
                       control.kind != res::ControlKind::Icon && control.id != 1085) {
                EXPECT_EQ(info.name, ui::StripAccessKeyMarks(control.text)); // "Nat&urally" reads "Naturally"
            }
            const bool checkable =
                control.kind == res::ControlKind::RadioButton || control.kind == res::ControlKind::CheckBox;
            EXPECT_EQ(info.checkable, checkable);
        }
        w.PressEscape();
    });
    CDialog plain(dialog.id);
    plain.DoModal();
}

INSTANTIATE_TEST_SUITE_P(Program, EachWindow, ::testing::ValuesIn(testing::BuiltInTemplateIds()),
                         [](const auto& info) { return testing::TemplateCaseName(info.param); });

// Change in Replace and Trim holds its key C whatever else those windows come to hold; Cancel then takes a.
TEST(ChangeButton, HasItsOwnAccessKeyInReplaceAndTrim) {
    for (const std::pair<unsigned, int>& row : {std::pair{res::IDD_REPLACE, 1064}, std::pair{res::IDD_TRIM, IDOK}}) {
        const unsigned id = row.first;
        const int change = row.second;
        SCOPED_TRACE(id);
        const res::DialogTemplate& dialog = *res::FindTemplate(id);
        DialogDriver driver;
        driver.OnModal(id, [&](DialogHandle& w) {
            for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
                if (dialog.controls[i].id == change) {
                    EXPECT_EQ(w.AccessKey(i), 'c');
                    EXPECT_EQ(w.Accessible(i).name, "Change");
                } else if (dialog.controls[i].id == IDCANCEL) {
                    EXPECT_EQ(w.AccessKey(i), 'a');
                }
            }
            w.PressEscape();
        });
        CDialog plain(id);
        plain.DoModal();
    }
}

TEST_F(Access, AListWithoutACaptionBeforeItIsNamedByTheProgramOrNotAtAll) {
    m_dialog.m_onInit = [](CTestDlg& dlg) { dlg.m_multi.SetAccessibleName("Files to rename"); };
    Run([&](DialogHandle& w) {
        // The single list follows a radio button, whose text is no caption of a list.
        EXPECT_EQ(w.Accessible(10).name, "");
        EXPECT_EQ(w.Accessible(11).name, "Files to rename");
        EXPECT_EQ(w.Accessible(1).name, "Name");
        w.PressEscape();
    });
}

TEST_F(Access, ARadioButtonTellsItsCheckAsTheGroupChanges) {
    Run([&](DialogHandle& w) {
        EXPECT_FALSE(w.Accessible(kAlpha).checked);
        w.PressAlt('a');
        EXPECT_TRUE(w.Accessible(kAlpha).checked);
        w.PressAlt('b');
        EXPECT_FALSE(w.Accessible(kAlpha).checked);
        w.PressEscape();
    });
}

// ---- message boxes ----

class MessageBoxes : public ::testing::Test {
  protected:
    MessageBoxes() { m_driver.UseMessageBoxWindows(); }
    DialogDriver m_driver;
};

/// The style's icon as the window draws it: over the window's background.
Image expectedIcon(QStyle::StandardPixmap icon) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(QApplication::palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.drawPixmap(0, 0, QApplication::style()->standardIcon(icon).pixmap(32, 32));
    painter.end();
    Image expected{32, 32, {}};
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            expected.pixels.push_back(image.pixel(x, y));
        }
    }
    return expected;
}

Image part(const Image& whole, const ui::PixelRect& place) {
    Image cut{place.width, place.height, {}};
    for (int y = place.y; y < place.y + place.height; ++y) {
        for (int x = place.x; x < place.x + place.width; ++x) {
            cut.pixels.push_back(whole.At(x, y));
        }
    }
    return cut;
}

TEST_F(MessageBoxes, AreAlertsThatReadTheirTextBesideTheDesktopsIconForTheirKind) {
    struct BoxCase {
        UINT type;
        QStyle::StandardPixmap icon;
        const char* text;
    };
    const BoxCase rows[] = {
        {MB_YESNO, QStyle::SP_MessageBoxQuestion, "Attempt to Rename the Rest of the Files?"},
        {MB_OK, QStyle::SP_MessageBoxWarning, "You must select at least one file."},
        {MB_OKCANCEL, QStyle::SP_MessageBoxWarning,
         "A text long enough to wrap: This will remove all numbers in file names, in every one of the files that "
         "are selected in the list, and it cannot be undone from this box."},
    };
    for (const BoxCase& row : rows) {
        SCOPED_TRACE(row.text);
        m_driver.OnModal(ui::IDD_MESSAGE_BOX, [&](DialogHandle& box) {
            const AccessibleInfo alert = box.WindowAccessible();
            EXPECT_EQ(alert.role, Role::Alert);
            EXPECT_EQ(alert.name, row.text);
            EXPECT_EQ(box.Text(ui::IDC_MESSAGE_TEXT).str(), row.text);
            const std::size_t last = row.type == MB_OK ? 2 : 3; // the text, the buttons, then the icon
            const ui::PixelRect icon = box.Geometry(last);
            EXPECT_EQ(part(box.Grab(), icon), expectedIcon(row.icon));
            // The text stands right of the icon, whole, and the buttons below both.
            const ui::PixelRect text = box.Geometry(0);
            EXPECT_GE(text.x, icon.x + icon.width);
            EXPECT_LE(static_cast<int>(box.LabelLines(0).size()), box.VisibleLabelLines(0));
            EXPECT_LE(text.x + text.width, box.ClientRect().width);
            EXPECT_GE(box.Geometry(1).y, std::max(text.y + text.height, icon.y + icon.height));
            box.PressEnter();
        });
        EXPECT_EQ(AfxMessageBox(row.text, row.type), row.type == MB_YESNO ? IDYES : IDOK);
    }
}

// ---- the desktop's colours ----

QPalette darkPalette() {
    QPalette dark(QColor(0x3a, 0x3a, 0x3a), QColor(0x2d, 0x2d, 0x2d));
    dark.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Light, QColor(0x60, 0x60, 0x60));
    dark.setColor(QPalette::Dark, QColor(0x14, 0x14, 0x14));
    return dark;
}

int brightness(std::uint32_t pixel) {
    return (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114) / 1000;
}

/// The brightest pixel of a part of the image.
int brightest(const Image& image, const ui::PixelRect& place) {
    int most = 0;
    for (const std::uint32_t pixel : part(image, place).pixels) {
        most = std::max(most, brightness(pixel));
    }
    return most;
}

TEST_F(Access, TheApplicationTakesThePaletteOfTheDesktopAsItIs) {
    // No role of the palette is the program's own: every colour comes from the platform theme (or, without
    // one, the style), so a dark desktop scheme reaches every window.
    EXPECT_EQ(QApplication::palette().resolveMask(), 0u);
}

TEST_F(Access, ADarkPaletteGivesADarkWindowWithLightTextMarksAndFrames) {
    const QPalette before = QApplication::palette();
    const QPalette dark = darkPalette();
    QApplication::setPalette(dark);
    m_dialog.m_onInit = [](CTestDlg& dlg) {
        dlg.CheckRadioButton(IDC_ALPHA, IDC_GAMMA, IDC_BETA);
        dlg.m_extra.SetCheck(BST_CHECKED);
    };
    Run([&](DialogHandle& w) {
        const Image shot = w.Grab();
        EXPECT_EQ(shot.At(1, shot.height - 2), dark.color(QPalette::Window).rgba()) << "background";
        // The label's text and the marks of the checked radio button and check box are light on dark; an
        // unchecked radio button's box has no mark.
        const int window = brightness(dark.color(QPalette::Window).rgba());
        EXPECT_GT(brightest(shot, w.Geometry(kNameLabel)), window + 100);
        const ui::PixelRect beta = w.ContentRect(4);
        const ui::PixelRect betaBox{beta.x, beta.y, beta.height, beta.height};
        EXPECT_GT(brightest(shot, betaBox), window + 100) << "the radio button's dot";
        const ui::PixelRect extra = w.ContentRect(5);
        EXPECT_GT(brightest(shot, {extra.x, extra.y, extra.height, extra.height}), window + 100) << "the check";
        const ui::PixelRect alpha = w.ContentRect(kAlpha);
        EXPECT_LT(brightest(shot, {alpha.x, alpha.y, alpha.height, alpha.height}), window + 100) << "no dot";
        // The group box's etched frame is drawn from the palette's dark and light.
        const ui::PixelRect frame = w.Geometry(2);
        const int middle = frame.y + frame.height / 2;
        EXPECT_EQ(shot.At(frame.x, middle), dark.color(QPalette::Dark).rgba());
        EXPECT_EQ(shot.At(frame.x + 1, middle), dark.color(QPalette::Light).rgba());
        // The dialog font and sizes stay.
        EXPECT_EQ(w.ClientRect(), ui::MapDialogRect(ui::DialogFont(res::kDialogFontName, res::kDialogPointSize).base, 0,
                                                    0, TestTemplate::Get().cx, TestTemplate::Get().cy));
        w.PressEscape();
    });
    QApplication::setPalette(before);
}

// How far apart two colours stand for the eye: the ratio of their relative luminances, 1 to 21.
double contrast(std::uint32_t a, std::uint32_t b) {
    const auto luminance = [](std::uint32_t pixel) {
        const auto channel = [](int value) {
            const double c = value / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) + 0.0722 * channel(qBlue(pixel));
    };
    const double x = luminance(a) + 0.05;
    const double y = luminance(b) + 0.05;
    return std::max(x, y) / std::min(x, y);
}

TEST_F(Access, TheMarksOfACheckedRadioButtonAndCheckBoxStandOutFromTheirBoxInEitherPalette) {
    const QPalette before = QApplication::palette();
    for (const bool darkDesktop : {false, true}) {
        SCOPED_TRACE(darkDesktop ? "dark" : "light");
        QApplication::setPalette(darkDesktop ? darkPalette() : before);
        m_dialog.m_onInit = [](CTestDlg& dlg) {
            dlg.CheckRadioButton(IDC_ALPHA, IDC_GAMMA, IDC_BETA);
            dlg.m_extra.SetCheck(BST_CHECKED);
        };
        Run([&](DialogHandle& w) {
            const Image shot = w.Grab();
            // The middle of an unchecked box is its background (Alpha is not checked); the mark is what stands out
            // most from it in the middle half of a checked box, clear of the box's frame.
            const ui::PixelRect unchecked = w.ContentRect(kAlpha);
            const std::uint32_t background =
                shot.At(unchecked.x + unchecked.height / 2, unchecked.y + unchecked.height / 2);
            const auto mark = [&](std::size_t index) {
                const ui::PixelRect content = w.ContentRect(index);
                const int side = content.height;
                double most = 1;
                for (int y = content.y + side / 4; y < content.y + side - side / 4; ++y) {
                    for (int x = content.x + side / 4; x < content.x + side - side / 4; ++x) {
                        most = std::max(most, contrast(shot.At(x, y), background));
                    }
                }
                return most;
            };
            const double dot = mark(4);
            const double check = mark(5);
            EXPECT_GE(dot, 7.0) << "the radio button's dot";
            EXPECT_GE(check, 4.5) << "the check box's mark";
            w.PressEscape();
        });
        m_dialog.m_log.clear();
    }
    QApplication::setPalette(before);
}

// ---- whole names in reach ----

TEST_F(Access, AListEntryCutOffByTheListsWidthShowsWholeInATooltip) {
    const std::string longName = "a name far too long for the width of this small list box.txt";
    m_dialog.m_onInit = [&](CTestDlg& dlg) {
        dlg.m_multi.AddString("short.txt");
        dlg.m_multi.AddString(CString(longName));
    };
    Run([&](DialogHandle& w) {
        EXPECT_EQ(w.ListToolTip(IDC_MULTI, 0), std::nullopt) << "an entry shown whole needs no tooltip";
        EXPECT_EQ(w.ListToolTip(IDC_MULTI, 1), longName);
        w.PressEscape();
    });
}

} // namespace
} // namespace corvane
