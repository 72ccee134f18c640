// The dialog manager's access keys, and the names that screen readers read: both come from the captions.
#include "platform/ui/qt/DialogWindow.h"

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include <QLineEdit>
#include <QShortcut>

#include "platform/ui/AccessKeys.h"
#include "platform/ui/qt/Text.h"

namespace corvane::ui {

namespace {

bool isButton(res::ControlKind kind) {
    return kind == res::ControlKind::PushButton || kind == res::ControlKind::RadioButton ||
           kind == res::ControlKind::CheckBox;
}

bool isField(res::ControlKind kind) {
    return kind == res::ControlKind::EditBox || kind == res::ControlKind::ListBox;
}

Qt::Key qtKey(char key) {
    if (key >= '0' && key <= '9') {
        return static_cast<Qt::Key>(Qt::Key_0 + (key - '0'));
    }
    return static_cast<Qt::Key>(Qt::Key_A + (key - 'a'));
}

} // namespace

void DialogWindow::assignAccessKeys() {
    // Who has a key: every captioned button; a captionless one through the label after it, which is its
    // caption; and every label in front of an edit box or a list.
    struct Owner {
        std::size_t target;
        std::size_t shownOn;
    };
    std::vector<Owner> owners;
    std::vector<std::string> captions;
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const ControlPeer& control = *m_controls[i];
        const bool labelFollows = i + 1 < m_controls.size() && m_controls[i + 1]->Kind() == res::ControlKind::Label;
        if (isButton(control.Kind())) {
            if (!control.GetText().IsEmpty()) {
                owners.push_back({i, i});
            } else if (labelFollows && control.Kind() != res::ControlKind::PushButton) {
                owners.push_back({i, i + 1});
            } else {
                continue;
            }
        } else if (control.Kind() == res::ControlKind::Label && i + 1 < m_controls.size() &&
                   isField(m_controls[i + 1]->Kind())) {
            owners.push_back({i, i});
        } else {
            continue;
        }
        captions.push_back(m_controls[owners.back().shownOn]->GetText().str());
    }
    // The captions that take a key only where one is free stand aside while the others choose theirs, then
    // take the first of their letters that no other key holds.
    const auto onlyIfFree = [&](std::size_t k) {
        return (m_controls[owners[k].target]->Template().style & res::KEY_IF_FREE) != 0;
    };
    std::vector<std::string_view> views;
    for (std::size_t k = 0; k < owners.size(); ++k) {
        views.push_back(onlyIfFree(k) ? std::string_view() : std::string_view(captions[k]));
    }
    std::vector<int> keys = ChooseAccessKeys(views);
    std::string taken;
    for (std::size_t k = 0; k < owners.size(); ++k) {
        taken += AccessKeyAt(captions[k], keys[k]);
    }
    for (std::size_t k = 0; k < owners.size(); ++k) {
        for (std::size_t i = 0; onlyIfFree(k) && keys[k] == kNoAccessKey && i < captions[k].size(); ++i) {
            const char key = AccessKeyAt(captions[k], static_cast<int>(i));
            if (std::isalnum(static_cast<unsigned char>(captions[k][i])) && taken.find(key) == std::string::npos) {
                keys[k] = static_cast<int>(i);
                taken += key;
            }
        }
    }
    for (std::size_t k = 0; k < owners.size(); ++k) {
        const char key = AccessKeyAt(captions[k], keys[k]);
        if (!key) {
            continue;
        }
        m_controls[owners[k].shownOn]->SetAccessKey(key);
        auto* shortcut = new QShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, qtKey(key))), this);
        QObject::connect(shortcut, &QShortcut::activated, this,
                         [this, target = owners[k].target] { PressAccessKey(target); });
    }
}

void DialogWindow::nameControls() {
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        ControlPeer& control = *m_controls[i];
        CString name;
        if (isField(control.Kind()) && i > 0) {
            // A run of labels is one caption broken into lines ("Start" above "Number").
            std::size_t first = i;
            while (first > 0 && m_controls[first - 1]->Kind() == res::ControlKind::Label) {
                --first;
            }
            for (std::size_t j = first; j < i; ++j) {
                CString line = m_controls[j]->GetText();
                line.TrimLeft();
                line.TrimRight();
                if (!line.IsEmpty()) {
                    name = name.IsEmpty() ? line : name + " " + line;
                }
            }
            // An edit box right after a radio button or check box ("Custom") holds that choice's text.
            const res::ControlKind before = m_controls[i - 1]->Kind();
            if (first == i && control.Kind() == res::ControlKind::EditBox &&
                (before == res::ControlKind::RadioButton || before == res::ControlKind::CheckBox)) {
                name = m_controls[i - 1]->GetText();
            }
        } else if (isButton(control.Kind()) && control.GetText().IsEmpty() && i + 1 < m_controls.size() &&
                   m_controls[i + 1]->Kind() == res::ControlKind::Label) {
            name = m_controls[i + 1]->GetText();
        } else {
            continue;
        }
        if (!control.NamedByProgram()) {
            control.Widget()->setAccessibleName(ToQt(CString(StripAccessKeyMarks(name.str()))));
        }
    }
}

void DialogWindow::CaptionChanged(std::size_t) {
    nameControls();
}

void DialogWindow::PressAccessKey(std::size_t index) {
    if (m_ended) {
        return;
    }
    ControlPeer& control = *m_controls[index];
    if (control.Kind() == res::ControlKind::Label) {
        if (index + 1 < m_controls.size()) {
            QWidget* next = m_controls[index + 1]->Widget();
            if (next->isEnabled() && next->isVisible() && next->focusPolicy() != Qt::NoFocus) {
                next->setFocus(Qt::ShortcutFocusReason);
                // As Tab does, the key selects what the edit box holds, so that typing replaces it.
                if (QLineEdit* edit = m_controls[index + 1]->Edit()) {
                    edit->selectAll();
                }
            }
        }
        return;
    }
    QWidget* button = control.Widget();
    if (!button->isEnabled() || !button->isVisible()) {
        return;
    }
    button->setFocus(Qt::ShortcutFocusReason);
    // Taking the focus runs the handler of the control that loses it, which may end the dialog or disable
    // this button; the click then no longer happens, as a mouse click on a disabled button would not.
    if (!m_ended) {
        control.Send(BM_CLICK, 0, 0);
    }
}

} // namespace corvane::ui
