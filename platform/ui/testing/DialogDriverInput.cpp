// The test driver's mouse and keys: input sent to the window as a person's reaches it.
#include "platform/ui/testing/DialogDriver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include "platform/ui/qt/PreviewPane.h"
#include "platform/ui/testing/DriverSupport.h"

namespace corvane::testing {

namespace {

using ui::ControlPeer;
using ui::DialogWindow;

// Plays a person's mouse and keys by building toolkit events and handing them to the widget
// concerned. Calls that name a control find it by id, and those that type into it give it the
// focus first; key calls without an id go to the window's focus widget, or to the window itself
// when it has none. Key and click events are sent, not queued, so their handlers have run when the
// call returns, and a modal dialog opened by one runs to its end inside that call. Where a list's
// entries matter, its model is flushed before they are looked up.
Qt::KeyboardModifiers qtModifiers(Modifier modifier) {
    switch (modifier) {
    case Modifier::Ctrl:
        return Qt::ControlModifier;
    case Modifier::Shift:
        return Qt::ShiftModifier;
    case Modifier::CtrlShift:
        return Qt::ControlModifier | Qt::ShiftModifier;
    case Modifier::None:
        break;
    }
    return Qt::NoModifier;
}

// Press and release go to the same widget, even when the press moves the focus, so the target has
// to outlive the press. The text is what an edit box inserts; keys that only steer leave it empty.
void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// The position is in the target's own coordinates. The release names the left button as its cause
// but reports no button held, since that is the state after it.
void sendClick(QWidget* target, const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, modifiers);
    QApplication::sendEvent(target, &release);
}

// The window's own focus widget is asked, not the application's, so keys find their control even
// while the window is not the active one. Callers ask again for each key, because a key may move
// the focus.
QWidget* keyTarget(DialogWindow& window) {
    return window.focusWidget() ? window.focusWidget() : &window;
}

} // namespace

void DialogHandle::Click(int id) {
    CORVANE_CONTROL(control, id)
    sendClick(control->Widget(), control->Widget()->rect().center());
}

namespace {

// Tests count the boxes from 0 but their object names count from 1: which 0 finds
// "preview-choice-1". A missing pane fails the test just as a missing box does, and the callers
// then answer with empty text or false, or do nothing.
QCheckBox* previewChoice(DialogWindow& window, int which) {
    ui::PreviewPane* pane = window.Pane();
    QCheckBox* box = pane ? pane->findChild<QCheckBox*>(QStringLiteral("preview-choice-%1").arg(which + 1)) : nullptr;
    if (!box) {
        ADD_FAILURE() << "the preview has no check box " << which;
    }
    return box;
}

} // namespace

std::string DialogHandle::PreviewChoiceText(int which) const {
    const QCheckBox* box = previewChoice(*m_window, which);
    return box ? box->text().toStdString() : std::string();
}

bool DialogHandle::PreviewChoiceEnabled(int which) const {
    // A pending update may change whether the box is enabled, so it is brought in first.
    if (ui::PreviewPane* pane = m_window->Pane()) {
        pane->Flush();
    }
    const QCheckBox* box = previewChoice(*m_window, which);
    return box && box->isEnabled();
}

bool DialogHandle::PreviewChoiceChecked(int which) const {
    const QCheckBox* box = previewChoice(*m_window, which);
    return box && box->isChecked();
}

void DialogHandle::ClickPreviewChoice(int which) {
    if (QCheckBox* box = previewChoice(*m_window, which)) {
        // Aims at the indicator near the left edge: an icon size 16 wide gives x 10. A check box
        // reacts to clicks on its indicator and caption, and the middle of a wide one may lie past
        // both.
        sendClick(box, QPoint(box->iconSize().width() / 2 + 2, box->height() / 2));
    }
}

void DialogHandle::Focus(int id) {
    // The reason matters: a line edit that gets the focus by Tab selects all its text, and the
    // next typed character would replace it.
    CORVANE_CONTROL(control, id)
    control->Widget()->setFocus(Qt::MouseFocusReason);
}

void DialogHandle::Type(int id, std::string_view text) {
    CORVANE_CONTROL(control, id)
    if (!control->Edit()) {
        ADD_FAILURE() << "control " << id << " is no edit box";
        return;
    }
    Focus(id);
    const QString typed = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Decoded from UTF-8 beforehand, so that "é", two bytes long, goes as one key.
    for (const QChar ch : typed) {
        // The edit box inserts the event's text, so a character's key code may stay unknown.
        const int key = ch == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown;
        sendKey(control->Widget(), key, Qt::NoModifier, QString(ch));
    }
}

void DialogHandle::Paste(int id, std::string_view text) {
    CORVANE_CONTROL(control, id)
    Focus(id);
    // This replaces the application's clipboard, and the text stays there afterwards.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    sendKey(control->Widget(), Qt::Key_V, Qt::ControlModifier);
}

void DialogHandle::Backspace(int id, int count) {
    CORVANE_CONTROL(control, id)
    Focus(id);
    // End also drops any selection, so the first Backspace removes one character and not the
    // selected text. With "abc" and a count of 2, "a" is left.
    sendKey(control->Widget(), Qt::Key_End);
    for (int i = 0; i < count; ++i) {
        sendKey(control->Widget(), Qt::Key_Backspace);
    }
}

void DialogHandle::ClearText(int id) {
    CORVANE_CONTROL(control, id)
    Focus(id);
    // Selecting first lets Delete remove everything in one edit, where a Backspace for each
    // character would report a change every time.
    sendKey(control->Widget(), Qt::Key_A, Qt::ControlModifier);
    sendKey(control->Widget(), Qt::Key_Delete);
}

void DialogHandle::PressEnter() {
    sendKey(keyTarget(*m_window), Qt::Key_Return);
}
void DialogHandle::PressLetter(char letter, Modifier modifier) {
    // A person's key comes after the window system's news, such as which window is active again; sent, not
    // posted, the key press is then offered to that window's shortcuts before the control sees it.
    QApplication::processEvents();
    // The letter must be upper-case, as the key code is its distance from 'A': 'C' is 2 on, which
    // gives Key_C.
    sendKey(keyTarget(*m_window), Qt::Key_A + (letter - 'A'), qtModifiers(modifier));
}
void DialogHandle::DropFiles(const std::vector<std::string>& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : paths) {
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
    }
    data.setUrls(urls);
    const QPointF at(m_window->rect().center());
    // The toolkit offers a drop only to a window that accepted the drag, so the enter event is
    // sent and checked before the drop. Both events point to the same data, which has to live
    // until the drop is handled.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window, &enter);
    if (!enter.isAccepted()) {
        ADD_FAILURE() << "the window does not take dropped files";
        return;
    }
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window, &drop);
}

void DialogHandle::PressFunctionKey(int number) {
    QApplication::processEvents();
    // The function key codes follow each other, so 5 gives F1 + 4, which is F5.
    sendKey(keyTarget(*m_window), Qt::Key_F1 + (number - 1));
}
void DialogHandle::PressEscape() {
    sendKey(keyTarget(*m_window), Qt::Key_Escape);
}
void DialogHandle::PressTab() {
    sendKey(keyTarget(*m_window), Qt::Key_Tab);
}
void DialogHandle::PressShiftTab() {
    // The toolkit reports Shift+Tab as a key of its own, Backtab, with Shift still held.
    sendKey(keyTarget(*m_window), Qt::Key_Backtab, Qt::ShiftModifier);
}
void DialogHandle::PressSpace() {
    // An edit box needs the text to insert a space; a button or check box acts on the key code.
    sendKey(keyTarget(*m_window), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
}
void DialogHandle::PressAlt(char letter) {
    QApplication::processEvents();
    // The guarded pointer turns null when the widget is destroyed, and it is checked again before
    // each later event.
    const QPointer<QWidget> target = keyTarget(*m_window);
    const char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    // 'p' becomes 'P', 15 after 'A', and gives Key_P; '7' gives Key_0 + 7. The event's text keeps
    // the letter as the test wrote it.
    const int key = upper >= '0' && upper <= '9' ? Qt::Key_0 + (upper - '0') : Qt::Key_A + (upper - 'A');
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(target, &alt);
    // The key may open a dialog, which then runs to its end inside this call, or close this one.
    if (target) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier, QString(QLatin1Char(letter)));
        QApplication::sendEvent(target, &press);
    }
    if (target) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::AltModifier, QString(QLatin1Char(letter)));
        QApplication::sendEvent(target, &release);
    }
    if (target) {
        // Alt goes up last and without a modifier, since it is no longer held by then.
        QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QApplication::sendEvent(target, &altUp);
    }
}
void DialogHandle::MoveMouse() {
    // There is no native window to move over until the widget has been given one; then only the
    // waiting events are handled.
    if (QWindow* window = m_window->windowHandle()) {
        QTest::mouseMove(window, QPoint(m_window->width() / 2, m_window->height() / 2));
    }
    QApplication::processEvents();
}
void DialogHandle::HoldAlt(bool down) {
    QKeyEvent alt(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Alt, down ? Qt::AltModifier : Qt::NoModifier);
    QApplication::sendEvent(keyTarget(*m_window), &alt);
    QApplication::processEvents();
}
void DialogHandle::PressKey(Key key, Modifier modifier) {
    QApplication::processEvents();
    // Space is the starting value, so its case below only adds the text.
    int qtKey = Qt::Key_Space;
    QString text;
    switch (key) {
    case Key::Up:
        qtKey = Qt::Key_Up;
        break;
    case Key::Down:
        qtKey = Qt::Key_Down;
        break;
    case Key::Left:
        qtKey = Qt::Key_Left;
        break;
    case Key::Right:
        qtKey = Qt::Key_Right;
        break;
    case Key::Home:
        qtKey = Qt::Key_Home;
        break;
    case Key::End:
        qtKey = Qt::Key_End;
        break;
    case Key::Space:
        text = QStringLiteral(" ");
        break;
    }
    sendKey(keyTarget(*m_window), qtKey, qtModifiers(modifier), text);
}
void DialogHandle::TypeKeys(std::string_view text) {
    const QString typed = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    for (const QChar ch : typed) {
        const int key = ch == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown;
        // The target is looked up for each character: if one moves the focus, the rest go to the
        // new control, whereas Type keeps to the control it was given.
        sendKey(keyTarget(*m_window), key, Qt::NoModifier, QString(ch));
    }
}
void DialogHandle::CloseBox() {
    // Runs the window's close handler, which may refuse and leave the window open.
    m_window->close();
}

void DialogHandle::ClickListItem(int id, int index, Modifier modifier) {
    CORVANE_CONTROL(control, id)
    QListView* view = control->List();
    if (!view) {
        ADD_FAILURE() << "control " << id << " is no list box";
        return;
    }
    modelOf(*view).Flush();
    const QModelIndex item = view->model()->index(index, 0);
    if (!item.isValid()) {
        ADD_FAILURE() << "list box " << id << " has no entry " << index;
        return;
    }
    view->doItemsLayout();
    // An entry scrolled out of sight has its rectangle outside the viewport; scrolling brings it
    // to where a click can land.
    view->scrollTo(item);
    // A person's press on a list first takes the focus (the control that loses it hears of it, and may
    // change the list), then lands where the entry was.
    const QPoint at = view->visualRect(item).center();
    view->setFocus(Qt::MouseFocusReason);
    // Item views take the mouse on their viewport, and the entry's rectangle is in its
    // coordinates. Keys go to the view itself, as in PressListKey.
    sendClick(view->viewport(), at, qtModifiers(modifier));
}

void DialogHandle::PressListKey(int id, ListKey key, Modifier modifier) {
    CORVANE_CONTROL(control, id)
    QListView* view = control->List();
    if (!view) {
        ADD_FAILURE() << "control " << id << " is no list box";
        return;
    }
    modelOf(*view).Flush();
    view->setFocus(Qt::MouseFocusReason);
    Qt::KeyboardModifiers modifiers = qtModifiers(modifier);
    int qtKey = Qt::Key_Down;
    switch (key) {
    case ListKey::Up:
        qtKey = Qt::Key_Up;
        break;
    case ListKey::Down:
        qtKey = Qt::Key_Down;
        break;
    case ListKey::Home:
        qtKey = Qt::Key_Home;
        break;
    case ListKey::End:
        qtKey = Qt::Key_End;
        break;
    case ListKey::PageUp:
        qtKey = Qt::Key_PageUp;
        break;
    case ListKey::PageDown:
        qtKey = Qt::Key_PageDown;
        break;
    case ListKey::SelectAll:
        qtKey = Qt::Key_A;
        // Ctrl is added here, so SelectAll works with no modifier given; with Shift it becomes
        // Ctrl+Shift+A.
        modifiers |= Qt::ControlModifier;
        break;
    }
    sendKey(view, qtKey, modifiers);
}

void DialogHandle::ChooseSystemCommand(unsigned id) {
    // The command is sent only if the menu lists it, so a test cannot choose what a person would
    // not find there. Separators are passed over even if their id matches.
    for (const CMenu::Item& item : SystemMenu()) {
        if (!(item.flags & MF_SEPARATOR) && item.id == id) {
            m_window->SysCommand(id, 0);
            return;
        }
    }
    ADD_FAILURE() << "the system menu of dialog " << TemplateId() << " has no command " << id;
}

} // namespace corvane::testing
