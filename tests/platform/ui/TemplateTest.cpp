// Every template of the program, built as a window: unique ids, controls where the dialog units put
// them, every caption whole, no control over another. And the layer's loud failures.
#include <cctype>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/testing/DialogDriver.h"
#include "res/Templates.h"
#include "tests/platform/ui/TestDialog.h"

namespace corvane {
namespace {

using testing::DialogDriver;
using testing::DialogHandle;

// Opens each template listed by BuiltInTemplateIds as a real window and compares it with the
// control list from FindTemplate. An index ties the two together: Geometry(i) or AccessKey(i) on
// the handle belongs to controls[i] of the template. A window test registers its step with OnModal
// first, then calls DoModal, which returns once the step has closed the window. The remaining
// tests misuse dialogs on purpose and expect either the death of a child process with a given
// message, or a reported failure with the dialog cancelled.
class EachTemplate : public ::testing::TestWithParam<unsigned> {};

TEST_P(EachTemplate, IdsAreUnique) {
    // The result is dereferenced at once, so the suite's parameters have to be ids that
    // FindTemplate knows.
    const res::DialogTemplate& dialog = *res::FindTemplate(GetParam());
    std::set<int> seen;
    for (const res::ControlTemplate& control : dialog.controls) {
        // IDC_STATIC is the shared id of controls that need no id of their own, so it may occur
        // many times.
        if (control.id != res::IDC_STATIC) {
            EXPECT_TRUE(seen.insert(control.id).second) << "control " << control.id << " twice";
        }
    }
}

// A label may wrap into hidden lines only where the template continues its text in the next label.
struct ShortLabel {
    unsigned dialog;
    int id;
    // The line the label must still show whole, as the window wraps it.
    const char* firstLine;
};
// An entry here frees its label from the rule that all its lines must be visible and pins its
// first line instead.
constexpr ShortLabel kContinuedLabels[] = {{res::IDD_NAME_NUMBER, 1115, "NOTE: When Appending, Number Position"}};

// Matches on both dialog and id, since ids need only be unique within one template. Null means an
// ordinary label, to which the full check applies.
const ShortLabel* continued(unsigned dialog, int id) {
    for (const ShortLabel& label : kContinuedLabels) {
        if (label.dialog == dialog && label.id == id) {
            return &label;
        }
    }
    return nullptr;
}

// Edges that only touch do not count: a rectangle at x 0 with width 10 and one at x 10 give 10 <
// 10, which is false.
bool overlap(const ui::PixelRect& a, const ui::PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_P(EachTemplate, BuildsEveryControlWholeAtItsDialogUnitPlace) {
    const res::DialogTemplate& dialog = *res::FindTemplate(GetParam());
    DialogDriver driver;
    // Dialog units scale with the font, so the expected pixels must be worked out from this
    // template's own font and size.
    const ui::BaseUnits base = ui::DialogFont(dialog.fontName, dialog.pointSize).base;
    driver.OnModal(dialog.id, [&](DialogHandle& window) {
        EXPECT_EQ(window.ClientRect(), ui::MapDialogRect(base, 0, 0, dialog.cx, dialog.cy));
        std::vector<ui::PixelRect> placed;
        for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
            const res::ControlTemplate& control = dialog.controls[i];
            SCOPED_TRACE("control " + std::to_string(control.id) + " at index " + std::to_string(i));
            ui::PixelRect expected = ui::MapDialogRect(base, control.x, control.y, control.cx, control.cy);
            if (control.kind == res::ControlKind::Icon) {
                expected.width = expected.height = 32; // an icon control takes its icon's size
            }
            const ui::PixelRect actual = window.Geometry(i);
            EXPECT_EQ(actual, expected);
            EXPECT_LE(window.NeededWidth(i), actual.width) << "caption clipped";
            if (control.kind == res::ControlKind::Label) {
                const std::vector<std::string> lines = window.LabelLines(i);
                if (const ShortLabel* label = continued(dialog.id, control.id)) {
                    // Guards front() below. A failed ASSERT leaves only this lambda, so the
                    // closing Escape is skipped too and the driver then reports the dialog as
                    // still open.
                    ASSERT_FALSE(lines.empty());
                    EXPECT_EQ(lines.front(), label->firstLine);
                } else {
                    EXPECT_LE(static_cast<int>(lines.size()), window.VisibleLabelLines(i)) << "text cut off";
                }
            }
            // Group boxes are drawn around other controls, so they are neither tested for overlap
            // nor added to the list.
            if (control.kind != res::ControlKind::GroupBox) {
                const ui::PixelRect content = window.ContentRect(i);
                // Comparing with the earlier controls alone still covers each pair once. The
                // content rectangle is used, not the full geometry, so empty margins may overlap.
                for (const ui::PixelRect& other : placed) {
                    EXPECT_FALSE(overlap(content, other)) << "drawn over an earlier control";
                }
                placed.push_back(content);
            }
            EXPECT_EQ(window.ObjectName(i), std::to_string(control.id));
        }
        window.PressEscape();
    });
    CDialog plain(dialog.id);
    plain.DoModal();
}

// Every button, and every label in front of an edit box or a list, has an access key of its own in its
// window, shown in its own caption (a captionless button's in the label after it); the texts the program
// reads back stay the template's.
TEST_P(EachTemplate, EveryButtonAndFieldLabelHasAKeyOfItsOwn) {
    const res::DialogTemplate& dialog = *res::FindTemplate(GetParam());
    DialogDriver driver;
    driver.OnModal(dialog.id, [&](DialogHandle& window) {
        std::map<char, int> owners;
        std::vector<std::string_view> keyless;
        for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
            const res::ControlTemplate& control = dialog.controls[i];
            // Null at the last control, so a label there cannot count as a field label.
            const res::ControlTemplate* next = i + 1 < dialog.controls.size() ? &dialog.controls[i + 1] : nullptr;
            const bool button = control.kind == res::ControlKind::PushButton ||
                                control.kind == res::ControlKind::RadioButton ||
                                control.kind == res::ControlKind::CheckBox;
            const bool captionless = button && std::string_view(control.text).empty();
            const bool fieldLabel =
                control.kind == res::ControlKind::Label && next &&
                (next->kind == res::ControlKind::EditBox || next->kind == res::ControlKind::ListBox);
            // The other side of captionless: the label after a radio button or check box with
            // empty text carries the key for it. The test of i > 0 has to come before controls[i -
            // 1].
            const bool buttonCaption = control.kind == res::ControlKind::Label && i > 0 &&
                                       std::string_view(dialog.controls[i - 1].text).empty() &&
                                       (dialog.controls[i - 1].kind == res::ControlKind::RadioButton ||
                                        dialog.controls[i - 1].kind == res::ControlKind::CheckBox);
            const char key = window.AccessKey(i);
            // A control without a key shows as '-', which keeps a NUL character out of the trace
            // text.
            SCOPED_TRACE("control " + std::to_string(control.id) + " \"" + control.text + "\" key '" +
                         std::string(1, key ? key : '-') + "'");
            // A control added to a window whose keys people know takes one only where its letters leave one.
            const bool keyIfFree = (control.style & res::KEY_IF_FREE) != 0;
            if (keyIfFree && key == 0) {
                // Judged only after the loop, because a control further on may still take one of
                // these letters.
                keyless.push_back(control.text);
            } else if ((button && !captionless) || fieldLabel || buttonCaption) {
                ASSERT_NE(key, 0) << "no access key";
                std::string lower(control.text);
                for (char& c : lower) {
                    // Through unsigned char, since tolower is undefined for negative values. As
                    // the caption is lowered and the key is not, the key itself has to be reported
                    // in lower case.
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                }
                EXPECT_NE(lower.find(key), std::string::npos) << "the key is not in the caption";
                // emplace leaves an existing entry as it is, so on a clash owners[key] still names
                // the control that had the key first.
                EXPECT_TRUE(owners.emplace(key, control.id).second) << "the key clashes with " << owners[key];
            } else {
                EXPECT_EQ(key, 0) << "a key on a control that takes none";
            }
            if (control.id != res::IDC_STATIC) {
                EXPECT_EQ(window.Text(control.id).str(), control.text);
            }
        }
        // Each letter and digit of such a text must belong to some control: "Ab 1" would need
        // owners for a, b and 1, while the space is passed over.
        for (const std::string_view text : keyless) {
            for (const char letter : text) {
                if (std::isalnum(static_cast<unsigned char>(letter))) {
                    EXPECT_EQ(owners.count(static_cast<char>(std::tolower(static_cast<unsigned char>(letter)))), 1u)
                        << text << " has no key, though '" << letter << "' was free";
                }
            }
        }
        window.PressEscape();
    });
    CDialog plain(dialog.id);
    plain.DoModal();
}

INSTANTIATE_TEST_SUITE_P(Program, EachTemplate, ::testing::ValuesIn(testing::BuiltInTemplateIds()),
                         [](const auto& info) { return testing::TemplateCaseName(info.param); });

// ---- loud failures ----

class CBadMapDlg final : public CDialog {
  public:
    CBadMapDlg() : CDialog(testing::IDD_TEST) {}
    const MessageMapBase& GetMessageMap() const override {
        // Entry and map are static, so the reference returned stays valid after the call.
        static constexpr MessageEntry<CBadMapDlg> kEntries[] = {{BN_CLICKED, 999, &CBadMapDlg::OnMissing}};
        static const MessageMap<CBadMapDlg> map(kEntries);
        return map;
    }

  private:
    // Just gives the entry a handler to point to; the program ends over the unknown id before a
    // click could reach it.
    void OnMissing() {}
};

// The two parameters choose the mistake: id 998 is in no control of the test template, while
// IDC_APPLY exists but is not an edit box, which CEdit requires.
template <int Id, class Member> class CBindDlg final : public CDialog {
  public:
    CBindDlg() : CDialog(testing::IDD_TEST) {}
    Member m_member;

  protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, Id, m_member); }
};

using CMissingIdDlg = CBindDlg<998, CEdit>;
using CWrongKindDlg = CBindDlg<testing::IDC_APPLY, CEdit>;

class LoudFailures : public ::testing::Test {
  protected:
    // In this style the child process runs the test binary afresh up to the death statement and
    // does not carry on from a fork, which matters once the toolkit may have started threads. The
    // fixture, with its template, is thus built again in the child.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    testing::TestTemplate m_template;
};

TEST_F(LoudFailures, MessageMapWithAnIdTheTemplateLacks) {
    // Driver and dialog are created inside the statement, so they exist only in the child. The
    // message is a regular expression, hence the escaped brackets.
    EXPECT_DEATH(
        {
            DialogDriver driver;
            CBadMapDlg dialog;
            dialog.DoModal();
        },
        "message map names a control that the template lacks \\(control 999\\)");
}

TEST_F(LoudFailures, DataExchangeWithAnIdTheTemplateLacks) {
    EXPECT_DEATH(
        {
            DialogDriver driver;
            CMissingIdDlg dialog;
            dialog.DoModal();
        },
        "DDX_Control names a control that the template lacks \\(control 998\\)");
}

TEST_F(LoudFailures, DataExchangeOfTheWrongKind) {
    EXPECT_DEATH(
        {
            DialogDriver driver;
            CWrongKindDlg dialog;
            dialog.DoModal();
        },
        "does not fit the control's kind");
}

TEST_F(LoudFailures, UnknownTemplate) {
    // The constructor alone must fail; DoModal is never reached.
    EXPECT_DEATH(CDialog dialog(4242), "no such dialog template");
}

TEST(UnexpectedDialog, FailsTheTestAndIsCancelled) {
    testing::TestTemplate registered;
    DialogDriver driver;
    testing::CTestDlg dialog;
    int result = 0;
    // No step was registered for this dialog, so the driver reports the failure and cancels it;
    // otherwise DoModal would wait for input that never comes.
    EXPECT_NONFATAL_FAILURE(result = dialog.DoModal(), "opened unexpectedly");
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dialog.m_log, std::vector<std::string>{}); // cancelled without running a handler
}

TEST(StepThatLeavesItsDialogOpen, FailsTheTestAndTheDialogIsCancelled) {
    testing::TestTemplate registered;
    DialogDriver driver;
    testing::CTestDlg dialog;
    // Clicking this button does not close the dialog, so the step returns with the window still
    // open, and the driver has to cancel it for DoModal to return.
    driver.OnModal(testing::IDD_TEST, [](DialogHandle& window) { window.Click(testing::IDC_APPLY); });
    int result = 0;
    EXPECT_NONFATAL_FAILURE(result = dialog.DoModal(), "still open");
    EXPECT_EQ(result, IDCANCEL);
}

} // namespace
} // namespace corvane
