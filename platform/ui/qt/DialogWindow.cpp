/*
 * Builds a top-level window from a dialog template, runs it as a modal loop and carries what
 * happens in its controls to the CDialog behind it. Control peers are kept in template order, and
 * that order decides tab stops, radio groups and which button is the default. Clicks, Enter and
 * Escape end up in Notify, which tries the dialog's message map before the standard OK and Cancel
 * handling. A handler closes the window through End, which sets m_ended and stops the loop; code
 * that runs after a handler tests that flag before going on, and RunModal then hands back the
 * result.
 */
#include "platform/ui/qt/DialogWindow.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <utility>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <QTableView>
#include <QWindow>

#include "platform/ui/Busy.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/qt/Accessibility.h"
#include "platform/ui/qt/BusyPause.h"
#include "platform/ui/qt/ControlFactory.h"
#include "platform/ui/qt/DialogFont.h"
#include "platform/ui/qt/OpenWindows.h"
#include "platform/ui/qt/PreviewPane.h"
#include "platform/ui/qt/PreviewRoom.h"
#include "platform/ui/qt/Text.h"

namespace corvane::ui {

namespace {

// A function-local static is constructed on first use, so setting a hook does not depend on the
// order in which globals are initialized.
DialogWindow::ModalHook& modalHook() {
    static DialogWindow::ModalHook hook;
    return hook;
}

// WS_CAPTION with WS_SYSMENU but no WS_MINIMIZEBOX, for example, gives a title, a system menu and
// a close button, and no minimize button.
Qt::WindowFlags flagsFor(unsigned style) {
    Qt::WindowFlags flags = (style & res::WS_EX_APPWINDOW) ? Qt::Window : Qt::Dialog;
    flags |= Qt::CustomizeWindowHint; // only the decorations asked for below; never a maximize box
    if (style & res::WS_CAPTION) {
        flags |= Qt::WindowTitleHint;
    }
    if (style & res::WS_SYSMENU) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (style & res::WS_MINIMIZEBOX) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    return flags;
}

// Meant for mistakes in the program's own templates and maps: it aborts without unwinding, so no
// destructor runs, and the message carries both ids needed to find the entry.
[[noreturn]] void fail(const char* message, unsigned dialog, int id) {
    std::fprintf(stderr, "corvane: dialog %u: %s (control %d)\n", dialog, message, id);
    std::abort();
}

} // namespace

// The widget has no Qt parent, so Qt never deletes it: whoever holds the pointer from
// MakeDialogWindow owns it, and m_owner only records which window to disable and reactivate. By
// the end of the constructor the dialog and this window point at each other.
DialogWindow::DialogWindow(CDialog& dialog, const res::DialogTemplate& dialogTemplate, CWnd* parent)
    : QWidget(nullptr, flagsFor(dialogTemplate.style)), m_dialog(dialog), m_template(dialogTemplate),
      m_font(DialogFont(dialogTemplate.fontName, dialogTemplate.pointSize)),
      m_caption(dialogTemplate.caption ? dialogTemplate.caption : "") {
    if (parent) {
        m_owner = dynamic_cast<DialogWindow*>(WindowBinding::Peer(*parent));
    }
    // With no parent, or one whose peer is not a dialog window, the last entry in the list of open
    // windows becomes the owner.
    if (!m_owner && !OpenWindows().empty()) {
        m_owner = dynamic_cast<DialogWindow*>(OpenWindows().back());
    }
    setObjectName(QString::number(dialogTemplate.id));
    setWindowTitle(ToQt(m_caption));
    SetAccessibleRole(*this, AccessibleRole::Dialog);
    setAccessibleName(accessibleWindowName());
    setFont(DialogQFont(m_font));
    setWindowModality(Qt::ApplicationModal);
    // Horizontal units are quarters of the base width and vertical ones eighths of its height:
    // with a 6 by 13 base, 200 by 100 units become 300 by 163 pixels, 162.5 being rounded up.
    const PixelRect size = MapDialogRect(m_font.base, 0, 0, dialogTemplate.cx, dialogTemplate.cy);
    setFixedSize(size.width, size.height);

    m_controls.reserve(dialogTemplate.controls.size());
    // The index given to a control must be its position in m_controls, because focusNextPrevChild
    // resumes from Index() and groupOf looks up neighbours by position.
    for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
        m_controls.push_back(MakeControl(*this, dialogTemplate.controls[i], i));
    }
    assignAccessKeys();
    nameControls();

    if (HasSystemMenu()) {
        // Restore and Minimize are offered only where the window also has a minimize button.
        if (dialogTemplate.style & res::WS_MINIMIZEBOX) {
            m_systemMenu.AppendMenu(MF_STRING, SC_RESTORE, "&Restore");
            m_systemMenu.AppendMenu(MF_STRING, SC_MINIMIZE, "Mi&nimize");
            m_systemMenu.AppendMenu(MF_SEPARATOR);
        }
        m_systemMenu.AppendMenu(MF_STRING, SC_CLOSE, "&Close");
        // Parented to the window, the shortcut dies with it. The menu opens at the top left corner
        // of the client area.
        auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
        QObject::connect(shortcut, &QShortcut::activated, this, [this] { showSystemMenu(mapToGlobal(QPoint(0, 0))); });
    }

    // F1 is the standard Help command; no dialog here handles it itself, so the application's default does.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    QObject::connect(help, &QShortcut::activated, this, [] {
        if (CWinApp* app = AfxGetApp()) {
            app->OnHelp();
        }
    });

    // Checked before the dialog is linked to the window, so a bad map stops the program as soon as
    // the dialog is built, not when the missing control would first be used.
    verifyMessageMap();
    dialog.m_window = this;
    WindowBinding::Attach(dialog, this);
}

// Setting m_ended first makes Notify drop whatever the dying controls still report, and the
// controls are unbound before their widgets go. The links made at the end of the constructor are
// undone last.
DialogWindow::~DialogWindow() {
    m_ended = true;
    for (auto& control : m_controls) {
        control->Unbind();
    }
    // The widgets go before their peers, so that nothing they do while dying reaches a peer.
    const QList<QWidget*> children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Cleared before the widgets are deleted, so that a focus change caused by a deletion finds no
    // preview to move to.
    m_preview = nullptr;
    // Works on the list copied above, since each deleted child removes itself from the window's
    // own list.
    qDeleteAll(children);
    m_controls.clear();
    m_dialog.m_window = nullptr;
    WindowBinding::Attach(m_dialog, nullptr);
}

std::unique_ptr<DialogPeer> MakeDialogWindow(CDialog& dialog, const res::DialogTemplate& dialogTemplate, CWnd* parent) {
    return std::make_unique<DialogWindow>(dialog, dialogTemplate, parent);
}

// Null when the dialog has no window: the constructor sets the pointer and the destructor clears
// it.
DialogWindow* DialogWindow::Of(CDialog& dialog) {
    // Every dialog's peer is a window of this port; the cast only recovers what MakeDialogWindow made.
    return dynamic_cast<DialogWindow*>(dialog.m_window);
}

std::vector<DialogWindow*> DialogWindow::Open() {
    // NOTE: only the windows of this class run modal loops, so every open window is one of them.
    std::vector<DialogWindow*> windows;
    // The result is a copy, so a caller may open or close windows while walking it.
    for (QWidget* window : OpenWindows()) {
        windows.push_back(static_cast<DialogWindow*>(window));
    }
    return windows;
}

// Returns the hook that was set before; an empty one turns the call in RunModal off.
DialogWindow::ModalHook DialogWindow::SetModalHook(ModalHook hook) {
    return std::exchange(modalHook(), std::move(hook));
}

void DialogWindow::verifyMessageMap() const {
    std::set<int> ids;
    for (const res::ControlTemplate& control : m_template.controls) {
        ids.insert(control.id);
    }
    const MessageMapBase& map = m_dialog.GetMessageMap();
    for (std::size_t i = 0; i < map.Size(); ++i) {
        // Command entries may carry ids that belong to no control, so they are exempt; an entry
        // for another notification on a missing id aborts.
        if (map.CodeAt(i) != Notification::Command && !ids.contains(map.IdAt(i))) {
            fail("the message map names a control that the template lacks", m_template.id, map.IdAt(i));
        }
    }
}

// Walks the group from the current button, wrapping at its ends, and stops at the first radio
// button that is enabled and visible. The walk ends before it returns to the start, so a group of
// one does nothing.
void DialogWindow::MoveInRadioGroup(std::size_t index, Direction direction) {
    const auto [first, end] = groupOf(index);
    const std::size_t count = end - first;
    for (std::size_t step = 1; step < count; ++step) {
        // With a group at 3 to 5 and index 5, Next gives 3 + (2 + 1) % 3 = 3 and the other
        // direction 3 + (2 + 3 - 1) % 3 = 4. Adding count before subtracting keeps the unsigned
        // value from wrapping below zero.
        const std::size_t at = direction == Direction::Next ? first + (index - first + step) % count
                                                            : first + (index - first + count - step) % count;
        ControlPeer& control = *m_controls[at];
        if (control.Kind() == res::ControlKind::RadioButton && control.Widget()->isEnabled() &&
            control.Widget()->isVisible()) {
            control.Widget()->setFocus(direction == Direction::Next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            // Moving the focus can run a handler that ends the dialog, and a click must not follow
            // that.
            if (!m_ended) {
                control.Send(BM_CLICK, 0, 0);
            }
            return;
        }
    }
}

int DialogWindow::RunModal() {
    // A busy handler's block on input and its cursor give way to the window it opens, which is a handler's
    // world of its own.
    const BusyPause pause;
    // Registered before OnInitDialog, so that a window opened from there without a parent can find
    // this one as its owner.
    WindowOpened(*this);
    const bool focusFirst = m_dialog.OnInitDialog();
    // OnInitDialog may already have called End; the window is then never shown and its result is
    // returned at once.
    if (!m_ended) {
        if (focusFirst) {
            focusFirstTabStop();
        }
        // Remembered so that an owner that was already disabled is not enabled by this window
        // closing.
        const bool ownerWasEnabled = m_owner && m_owner->IsEnabled();
        if (m_owner) {
            m_owner->Enable(false);
        }
        placeWindow();
        show();
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            raise(); // the headless platform has no stacking order and says so on every call
        }
        activateWindow();
        // Native handles exist only once a window has been created, which is why this follows
        // show(); an owner without one is skipped.
        if (m_owner && windowHandle() && m_owner->windowHandle()) {
            windowHandle()->setTransientParent(m_owner->windowHandle());
        }
        m_dialog.OnShown();
        if (modalHook() && !m_ended) {
            modalHook()(*this);
        }
        // OnShown or the hook may have ended the dialog. Quitting a loop that is not yet running
        // has no effect on a later exec(), so without this test the loop would start and wait for
        // an End that has already happened.
        if (!m_ended) {
            m_loop.exec(QEventLoop::DialogExec);
        }
        hide();
        if (m_owner) {
            m_owner->Enable(ownerWasEnabled);
            m_owner->activateWindow();
        }
    }
    WindowClosed(*this);
    return m_result;
}

// Records the result and asks the loop to stop, but destroys nothing, so a handler can call it and
// still return through its window. A later call replaces the result.
void DialogWindow::End(int result) {
    m_result = result;
    m_ended = true;
    m_loop.quit();
}

bool DialogWindow::BindControl(int id, CWnd& member) {
    ControlPeer* control = Control(id);
    if (!control) {
        return false;
    }
    control->Bind(member);
    return true;
}

PreviewPeer& DialogWindow::AttachPreview() {
    return AttachPreviewAbove(0);
}

// Must come before the preview is attached, as the choices are read only when the pane is created.
void DialogWindow::OfferPreviewChoices(const CString& first, const CString& second) {
    m_previewChoices = {first, second};
}

PreviewPeer* DialogWindow::Preview() {
    return m_preview;
}

// Makes room for the pane above the given control, or at the bottom when the id is 0 or unknown.
// Once a pane exists it is returned as it is, and aboveId is ignored.
PreviewPane& DialogWindow::AttachPreviewAbove(int aboveId) {
    if (m_preview) {
        return *m_preview;
    }
    constexpr int kPreferredRows = 10;
    // A short screen (a small laptop's, or any at a large scale factor) leaves the list this few rows.
    constexpr int kFewestRows = 2;
    m_preview = new PreviewPane(this);
    if (m_previewChoices.size() == 2) {
        m_preview->AddChoices(m_previewChoices[0], m_previewChoices[1]);
    }
    const int margin = MapDialogRect(m_font.base, 7, 0, 0, 0).x;
    const int templateHeight = height();
    const ControlPeer* above = aboveId != 0 ? Control(aboveId) : nullptr;
    const int top = above ? above->Widget()->y() : templateHeight;
    // The window may be no taller than the screen leaves room for, its caption bar included; the list gives
    // up rows down to a few, and scrolls.
    int available = std::numeric_limits<int>::max();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        available = screen->availableGeometry().height() - frameAllowance();
    }
    int rows = kPreferredRows;
    // If ten rows need 220 pixels and each row less saves 20, a 400-pixel template with a margin
    // of 11 needs 631, 611, then 591; with 600 available the list gets eight rows.
    while (rows > kFewestRows && templateHeight + m_preview->HeightFor(rows) + margin > available) {
        --rows;
    }
    // FIXME: on a screen too short for the list's fewest rows and the check boxes, the boxes are left out and
    // the batch runs as asked.
    if (templateHeight + m_preview->HeightFor(rows) + margin > available) {
        m_preview->RemoveChoices();
    }
    // Measured again here, after the rows and the check boxes are settled, since both can change
    // the height.
    const int grow = m_preview->HeightFor(rows) + margin;
    std::vector<QWidget*> below;
    if (above) {
        for (const auto& control : m_controls) {
            // Goes by the top edge alone: the named control and whatever starts level with it or
            // lower moves down, while a taller control that starts higher stays.
            if (QWidget* widget = control->Widget(); widget->y() >= top) {
                widget->move(widget->x(), widget->y() + grow);
                below.push_back(widget);
            }
        }
    }
    m_preview->Place(margin, top, width() - 2 * margin, rows);
    GiveExtraRoomToPreview(*this, *m_preview, QSize(width(), templateHeight + grow), below);
    // A child added to a window that is already visible stays hidden until it is shown explicitly.
    m_preview->show();
    return *m_preview;
}

// Where several controls share an id, the first in template order is returned.
ControlPeer* DialogWindow::Control(int id) const {
    for (const auto& control : m_controls) {
        if (control->Id() == id) {
            return control.get();
        }
    }
    return nullptr;
}

ControlPeer* DialogWindow::PeerOf(const QWidget* widget) const {
    for (const auto& control : m_controls) {
        if (control->Widget() == widget) {
            return control.get();
        }
    }
    return nullptr;
}

// The message map has the first say. IDOK and IDCANCEL reach OnOK and OnCancel only when no entry
// took the click, so a mapped handler for IDOK replaces the default.
void DialogWindow::Notify(Notification code, int id) {
    // Once ended, the window only waits to close; what its controls do while it hides is no one's business.
    if (m_ended) {
        return;
    }
    // A busy handler lets the windows repaint; what happens to a control meanwhile (the focus leaving it as
    // another program is activated) waits until that handler is done, so no handler runs inside it.
    if (CBusyScope::Repainting()) {
        // The held call enters Notify again from the top, so a dialog that has ended by then still
        // drops it.
        HoldNotification(*this, [this, code, id] { Notify(code, id); });
        return;
    }
    m_dialog.BeforeNotified(code, id);
    if (!m_dialog.GetMessageMap().Dispatch(m_dialog, code, id)) {
        if (code == BN_CLICKED && id == IDOK) {
            m_dialog.OnOK();
        } else if (code == BN_CLICKED && id == IDCANCEL) {
            m_dialog.OnCancel();
        }
    }
    // The handler may have ended the dialog, and OnNotified is then skipped.
    if (!m_ended) {
        m_dialog.OnNotified(code, id);
    }
}

void DialogWindow::Command(int id) {
    Notify(BN_CLICKED, id);
}

// Returns a half-open range: with WS_GROUP on controls 2 and 5, index 3 gives {2, 5}. Without a
// group mark before it, the range starts at 0. Controls of other kinds are included, so callers
// check for radio buttons themselves.
std::pair<std::size_t, std::size_t> DialogWindow::groupOf(std::size_t index) const {
    std::size_t first = index;
    while (first > 0 && !(m_controls[first]->Template().style & res::WS_GROUP)) {
        --first;
    }
    std::size_t end = index + 1;
    while (end < m_controls.size() && !(m_controls[end]->Template().style & res::WS_GROUP)) {
        ++end;
    }
    return {first, end};
}

void DialogWindow::CheckRadioInGroup(std::size_t index) {
    const auto [first, end] = groupOf(index);
    for (std::size_t i = first; i < end; ++i) {
        if (i != index && m_controls[i]->Kind() == res::ControlKind::RadioButton) {
            m_controls[i]->SetChecked(false);
        }
    }
    m_controls[index]->SetChecked(true);
}

// A focused, enabled push button comes first, then the template's default button, then IDOK. The
// last is sent even when no control has that id, so OnOK can still be reached in a dialog without
// an OK button.
void DialogWindow::PressEnter() {
    if (ControlPeer* focused = PeerOf(focusWidget());
        focused && focused->Kind() == res::ControlKind::PushButton && focused->IsEnabled()) {
        focused->Send(BM_CLICK, 0, 0);
        return;
    }
    for (const auto& control : m_controls) {
        if (control->Kind() == res::ControlKind::PushButton && (control->Template().style & res::BS_DEFPUSHBUTTON)) {
            // A disabled default button makes Enter do nothing; it is never passed on to another button.
            if (control->IsEnabled()) {
                Command(control->Id());
            }
            return;
        }
    }
    if (ControlPeer* ok = Control(IDOK); ok && !ok->IsEnabled()) {
        return;
    }
    Command(IDOK);
}

// Needs no Cancel button in the template, because Notify falls back to OnCancel for the id alone.
void DialogWindow::PressEscape() {
    Command(IDCANCEL);
}

// Runs before the window is shown, when isVisible() is still false for its children, so visibility
// is not tested here as it is in focusNextPrevChild.
void DialogWindow::focusFirstTabStop() {
    for (const auto& control : m_controls) {
        if ((control->Template().style & res::WS_TABSTOP) && control->Widget()->isEnabled() &&
            control->Widget()->focusPolicy() != Qt::NoFocus) {
            control->Widget()->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void DialogWindow::SetText(const CString& text) {
    m_caption = text;
    setWindowTitle(ToQt(text));
    // An alert keeps its message as its accessible name; a new caption then changes the title
    // alone.
    if (!m_alert) {
        setAccessibleName(accessibleWindowName());
    }
}

QString DialogWindow::accessibleWindowName() const {
    if (m_caption.IsEmpty() && m_template.accessibleName) {
        return ToQt(std::string_view(m_template.accessibleName));
    }
    return ToQt(m_caption);
}

void DialogWindow::SetAlert(const CString& text) {
    m_alert = true;
    SetAccessibleRole(*this, AccessibleRole::Alert);
    setAccessibleName(ToQt(text));
    setAccessibleDescription(ToQt(text));
}

void DialogWindow::Focus() {
    activateWindow();
}

bool DialogWindow::HasFocus() const {
    return isActiveWindow();
}

// For WM_SETTEXT, lParam must point to a null-terminated string. A message not listed here returns
// 0.
LRESULT DialogWindow::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETICON:
        return reinterpret_cast<LRESULT>(SetIcon(reinterpret_cast<HICON>(lParam), wParam == ICON_BIG));
    case WM_SETTEXT:
        SetText(CString(reinterpret_cast<const char*>(lParam)));
        return 1;
    case WM_GETTEXTLENGTH:
        return m_caption.GetLength();
    default:
        return 0;
    }
}

CWnd* DialogWindow::DlgItem(int id) {
    ControlPeer* control = Control(id);
    return control ? control->Wrapper() : nullptr;
}

// Goes by id range and not by WS_GROUP: with 1001 to 1003 and id 1002, the radio buttons 1001 and
// 1003 are cleared and those outside the range are left alone.
void DialogWindow::CheckRadio(int first, int last, int id) {
    for (const auto& control : m_controls) {
        if (control->Kind() != res::ControlKind::RadioButton) {
            continue;
        }
        if (control->Id() == id) {
            control->SetChecked(true);
        } else if (control->Id() >= first && control->Id() <= last) {
            control->SetChecked(false);
        }
    }
}

// Returns the lowest checked id whatever the template order, so 1001 wins over 1003 if both are
// checked, and 0 if none is.
int DialogWindow::CheckedRadio(int first, int last) {
    int found = 0;
    for (const auto& control : m_controls) {
        const int id = control->Id();
        if (control->Kind() == res::ControlKind::RadioButton && id >= first && id <= last && control->IsChecked() &&
            (found == 0 || id < found)) {
            found = id;
        }
    }
    return found;
}

CWnd* DialogWindow::FocusedItem() {
    ControlPeer* focused = PeerOf(focusWidget());
    return focused ? focused->Wrapper() : nullptr;
}

// Looks only at the last open window; null when none is open or when its focus is not on a
// template control, as with the preview.
CWnd* FocusedWindow() {
    const std::vector<DialogWindow*>& open = DialogWindow::Open();
    return open.empty() ? nullptr : open.back()->FocusedItem();
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter with Ctrl or Alt goes on to the base class; with Shift it still counts as Enter.
        if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            PressEnter();
            return;
        }
        break;
    case Qt::Key_Escape:
        PressEscape();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

// Moves the focus by template order. It returns true even when no stop accepts the focus, so that
// Qt does not go looking for another widget itself.
bool DialogWindow::focusNextPrevChild(bool next) {
    const std::size_t count = m_controls.size();
    // The preview is the last stop, after every control of the template, whose order it leaves as it is.
    QWidget* preview = m_preview ? &m_preview->View() : nullptr;
    const std::size_t stops = count + (preview ? 1 : 0);
    if (stops == 0) {
        return true;
    }
    const ControlPeer* focused = PeerOf(focusWidget());
    // Without a known focus the start is one step outside the wanted end: going forward, stops - 1
    // makes the first step land on 0, and going back, 0 makes it land on the last stop.
    std::size_t at = focused ? focused->Index() : preview && focusWidget() == preview ? count : next ? stops - 1 : 0;
    for (std::size_t step = 0; step < stops; ++step) {
        at = next ? (at + 1) % stops : (at + stops - 1) % stops;
        // This position exists only when there is a preview, so the pointer is not null here.
        if (at == count) {
            if (preview->isEnabled() && preview->isVisible()) {
                preview->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
            continue;
        }
        const ControlPeer& control = *m_controls[at];
        if ((control.Template().style & res::WS_TABSTOP) && control.Widget()->isEnabled() &&
            control.Widget()->isVisible() && control.Widget()->focusPolicy() != Qt::NoFocus) {
            control.Widget()->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

} // namespace corvane::ui
