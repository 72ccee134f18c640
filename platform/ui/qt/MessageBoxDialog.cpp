// The message box: a dialog like every other, laid out around its text, so that the keys, the owner and
// the test driver work on it as on any dialog.
#include <string>
#include <vector>

#include <QFontMetrics>
#include <QRect>

#include "platform/ui/CDialog.h"
#include "platform/ui/CPreviewList.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/Toolkit.h"
#include "platform/ui/qt/DialogFont.h"
#include "platform/ui/qt/DialogWindow.h"
#include "platform/ui/qt/PreviewPane.h"
#include "platform/ui/qt/Text.h"
#include "res/Templates.h"

namespace corvane::ui {

namespace {

constexpr int kMargin = 10;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 6;
constexpr int kWidestTextPixels = 480;
constexpr int kWidthWithPreview = 260; ///< dialog units: room for two columns of names
constexpr int kIconPixels = 32;
constexpr int kIconGap = 7;

class CMessageBoxDlg final : public CDialog {
  public:
    CMessageBoxDlg(const res::DialogTemplate& layout, UINT type, const CString& text, int firstButton)
        : CDialog(layout, nullptr), m_type(type), m_text(text), m_firstButton(firstButton) {}

    // A question about a batch can show what the batch will do, between the text and the buttons.
    bool OnInitDialog() override {
        const bool focusFirst = CDialog::OnInitDialog();
        DialogWindow* window = DialogWindow::Of(*this);
        window->SetAlert(m_text);
        if (const PreviewInMessageBoxes* preview = PreviewInMessageBoxes::Current()) {
            const bool choices = preview->Choices().size() == 2 && preview->Update();
            if (choices) {
                window->OfferPreviewChoices(preview->Choices()[0], preview->Choices()[1]);
            }
            PreviewPane& pane = window->AttachPreviewAbove(m_firstButton);
            m_pane = &pane;
            if (choices) {
                const auto update = [preview, &pane] {
                    const PreviewInMessageBoxes::ChoicesShown shown =
                        preview->Update()(pane.IsChoiceChecked(0), pane.IsChoiceChecked(1));
                    pane.EnableChoices(shown.enableFirst, shown.enableSecond);
                    pane.Show(preview->Source(), shown.summary);
                };
                pane.SetUpdate(update);
                update();
            } else {
                pane.Show(preview->Source(), preview->Summary());
            }
        }
        return focusFirst;
    }

    // A tick not yet shown is shown first: what OK runs is what the preview last showed.
    void OnOK() override {
        if (m_pane) {
            m_pane->Flush();
        }
        CDialog::OnOK();
    }

    const MessageMapBase& GetMessageMap() const override {
        static constexpr MessageEntry<CMessageBoxDlg> kEntries[] = {
            {BN_CLICKED, IDYES, &CMessageBoxDlg::OnYes},
            {BN_CLICKED, IDNO, &CMessageBoxDlg::OnNo},
        };
        static const MessageMap<CMessageBoxDlg> yesNo(kEntries);
        static const EmptyMessageMap none;
        if (m_type == MB_YESNO) {
            return yesNo;
        }
        return none;
    }

    // Escape and the close box: Cancel where there is one, OK in a box that has only OK, and nothing in a
    // Yes/No box, which only Yes or No answers.
    void OnCancel() override {
        if (m_type == MB_OKCANCEL) {
            EndDialog(IDCANCEL);
        } else if (m_type != MB_YESNO) {
            EndDialog(IDOK);
        }
    }

  private:
    void OnYes() { EndDialog(IDYES); }
    void OnNo() { EndDialog(IDNO); }

    UINT m_type;
    CString m_text;
    int m_firstButton;
    PreviewPane* m_pane = nullptr; ///< the window's, while it is open
};

int toUnits(int pixels, int base, int per) {
    return (pixels * per + base - 1) / base;
}

} // namespace

int ShowMessageBox(const CString& text, UINT type) {
    RequireToolkit();
    const DialogFontInfo& font = DialogFont(res::kDialogFontName, res::kDialogPointSize);
    const QFontMetrics metrics(DialogQFont(font));
    const QString shown = ToQt(text);
    const QRect bounds =
        metrics.boundingRect(QRect(0, 0, kWidestTextPixels, 100000), Qt::AlignLeft | Qt::TextWordWrap, shown);
    const int textWidth = toUnits(bounds.width(), font.base.x, 4) + 2;
    const int textHeight = std::max(8, toUnits(bounds.height(), font.base.y, 8));
    const int iconWidth = toUnits(kIconPixels, font.base.x, 4);
    const int iconHeight = toUnits(kIconPixels, font.base.y, 8);
    const int textLeft = kMargin + iconWidth + kIconGap;
    const unsigned icon = type == MB_YESNO ? IDI_QUESTION : IDI_WARNING;

    struct Button {
        int id;
        const char* caption;
    };
    std::vector<Button> buttons;
    if (type == MB_YESNO) {
        buttons = {{IDYES, "&Yes"}, {IDNO, "&No"}};
    } else if (type == MB_OKCANCEL) {
        buttons = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    } else {
        buttons = {{IDOK, "OK"}};
    }
    const int count = static_cast<int>(buttons.size());
    const int buttonsWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    const int narrowest = PreviewInMessageBoxes::Current() ? kWidthWithPreview : 100;
    const int cx = std::max({textLeft + textWidth + kMargin, buttonsWidth + 2 * kMargin, narrowest});
    const int buttonTop = kMargin + std::max(textHeight, iconHeight) + kMargin;
    const int cy = buttonTop + kButtonHeight + 7;

    const std::string textBytes = text.str();
    std::vector<res::ControlTemplate> controls;
    // A short text stands beside the middle of the icon, a long one from its top.
    const int textTop = kMargin + std::max(0, (iconHeight - textHeight) / 2);
    controls.push_back(
        {IDC_MESSAGE_TEXT, res::ControlKind::Label, textBytes.c_str(), textLeft, textTop, textWidth, textHeight, 0});
    int x = (cx - buttonsWidth) / 2;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const unsigned style = res::WS_TABSTOP | (i == 0 ? res::BS_DEFPUSHBUTTON | res::WS_GROUP : 0u);
        controls.push_back({buttons[i].id, res::ControlKind::PushButton, buttons[i].caption, x, buttonTop, kButtonWidth,
                            kButtonHeight, style});
        x += kButtonWidth + kButtonGap;
    }
    // Last, so that the text stays the box's first control.
    controls.push_back({res::IDC_STATIC, res::ControlKind::Icon, "", kMargin, kMargin, iconWidth, iconHeight, 0, icon});
    const std::string caption = AfxGetAppName().str();
    const unsigned style = res::WS_CAPTION | res::DS_MODALFRAME | (type == MB_YESNO ? 0u : res::WS_SYSMENU);
    const res::DialogTemplate layout{IDD_MESSAGE_BOX,      caption.c_str(),       0,     0,       cx, cy,
                                     res::kDialogFontName, res::kDialogPointSize, style, controls};

    CMessageBoxDlg box(layout, type, text, buttons.front().id);
    return box.DoModal();
}

} // namespace corvane::ui
