#include "platform/ui/qt/DialogWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <utility>

#include <QAbstractButton>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <qdrawutil.h>

#include "platform/ui/AccessKeys.h"
#include "platform/ui/Busy.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/qt/Accessibility.h"
#include "platform/ui/qt/BusyPause.h"
#include "platform/ui/qt/ControlFactory.h"
#include "platform/ui/qt/DialogFont.h"
#include "platform/ui/qt/Icons.h"
#include "platform/ui/qt/PreviewPane.h"
#include "platform/ui/qt/Text.h"

namespace corvane::ui {

namespace {

std::vector<DialogWindow*>& openWindows() {
    static std::vector<DialogWindow*> windows;
    return windows;
}

DialogWindow::ModalHook& modalHook() {
    static DialogWindow::ModalHook hook;
    return hook;
}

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

[[noreturn]] void fail(const char* message, unsigned dialog, int id) {
    std::fprintf(stderr, "corvane: dialog %u: %s (control %d)\n", dialog, message, id);
    std::abort();
}

QString menuText(const CString& text) {
    return ToQt(text);
}

} // namespace

DialogWindow::DialogWindow(CDialog& dialog, const res::DialogTemplate& dialogTemplate, CWnd* parent)
    : QWidget(nullptr, flagsFor(dialogTemplate.style)), m_dialog(dialog), m_template(dialogTemplate),
      m_font(DialogFont(dialogTemplate.fontName, dialogTemplate.pointSize)),
      m_caption(dialogTemplate.caption ? dialogTemplate.caption : "") {
    if (parent) {
        m_owner = dynamic_cast<DialogWindow*>(WindowBinding::Peer(*parent));
    }
    if (!m_owner && !openWindows().empty()) {
        m_owner = openWindows().back();
    }
    setObjectName(QString::number(dialogTemplate.id));
    setWindowTitle(ToQt(m_caption));
    SetAccessibleRole(*this, AccessibleRole::Dialog);
    setAccessibleName(accessibleWindowName());
    setFont(DialogQFont(m_font));
    setWindowModality(Qt::ApplicationModal);
    const PixelRect size = MapDialogRect(m_font.base, 0, 0, dialogTemplate.cx, dialogTemplate.cy);
    setFixedSize(size.width, size.height);

    m_controls.reserve(dialogTemplate.controls.size());
    for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
        m_controls.push_back(MakeControl(*this, dialogTemplate.controls[i], i));
    }
    assignAccessKeys();
    nameControls();

    if (HasSystemMenu()) {
        if (dialogTemplate.style & res::WS_MINIMIZEBOX) {
            m_systemMenu.AppendMenu(MF_STRING, SC_RESTORE, "&Restore");
            m_systemMenu.AppendMenu(MF_STRING, SC_MINIMIZE, "Mi&nimize");
            m_systemMenu.AppendMenu(MF_SEPARATOR);
        }
        m_systemMenu.AppendMenu(MF_STRING, SC_CLOSE, "&Close");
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

    verifyMessageMap();
    dialog.m_window = this;
    WindowBinding::Attach(dialog, this);
}

DialogWindow::~DialogWindow() {
    m_ended = true;
    for (auto& control : m_controls) {
        control->Unbind();
    }
    // The widgets go before their peers, so that nothing they do while dying reaches a peer.
    const QList<QWidget*> children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    m_preview = nullptr;
    qDeleteAll(children);
    m_controls.clear();
    m_dialog.m_window = nullptr;
    WindowBinding::Attach(m_dialog, nullptr);
}

std::unique_ptr<DialogPeer> MakeDialogWindow(CDialog& dialog, const res::DialogTemplate& dialogTemplate, CWnd* parent) {
    return std::make_unique<DialogWindow>(dialog, dialogTemplate, parent);
}

DialogWindow* DialogWindow::Of(CDialog& dialog) {
    // Every dialog's peer is a window of this port; the cast only recovers what MakeDialogWindow made.
    return dynamic_cast<DialogWindow*>(dialog.m_window);
}

const std::vector<DialogWindow*>& DialogWindow::Open() {
    return openWindows();
}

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
        if (map.CodeAt(i) != Notification::Command && !ids.contains(map.IdAt(i))) {
            fail("the message map names a control that the template lacks", m_template.id, map.IdAt(i));
        }
    }
}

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
    const std::vector<std::string_view> views(captions.begin(), captions.end());
    const std::vector<int> keys = ChooseAccessKeys(views);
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

void DialogWindow::MoveInRadioGroup(std::size_t index, Direction direction) {
    const auto [first, end] = groupOf(index);
    const std::size_t count = end - first;
    for (std::size_t step = 1; step < count; ++step) {
        const std::size_t at = direction == Direction::Next ? first + (index - first + step) % count
                                                            : first + (index - first + count - step) % count;
        ControlPeer& control = *m_controls[at];
        if (control.Kind() == res::ControlKind::RadioButton && control.Widget()->isEnabled() &&
            control.Widget()->isVisible()) {
            control.Widget()->setFocus(direction == Direction::Next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            if (!m_ended) {
                control.Send(BM_CLICK, 0, 0);
            }
            return;
        }
    }
}

namespace {
unsigned g_modalWindowsOpened = 0;
} // namespace

unsigned DialogWindow::ModalWindowsOpened() {
    return g_modalWindowsOpened;
}

int DialogWindow::RunModal() {
    // A busy handler's block on input and its cursor give way to the window it opens, which is a handler's
    // world of its own.
    const BusyPause pause;
    ++g_modalWindowsOpened;
    openWindows().push_back(this);
    const bool focusFirst = m_dialog.OnInitDialog();
    if (!m_ended) {
        if (focusFirst) {
            focusFirstTabStop();
        }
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
        if (m_owner && windowHandle() && m_owner->windowHandle()) {
            windowHandle()->setTransientParent(m_owner->windowHandle());
        }
        m_dialog.OnShown();
        if (modalHook() && !m_ended) {
            modalHook()(*this);
        }
        if (!m_ended) {
            m_loop.exec(QEventLoop::DialogExec);
        }
        hide();
        if (m_owner) {
            m_owner->Enable(ownerWasEnabled);
            m_owner->activateWindow();
        }
    }
    std::erase(openWindows(), this);
    return m_result;
}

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

PreviewPeer* DialogWindow::Preview() {
    return m_preview;
}

PreviewPane& DialogWindow::AttachPreviewAbove(int aboveId) {
    if (m_preview) {
        return *m_preview;
    }
    constexpr int kPreferredRows = 10;
    // A short screen (a small laptop's, or any at a large scale factor) leaves the list this few rows.
    constexpr int kFewestRows = 2;
    m_preview = new PreviewPane(this);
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
    while (rows > kFewestRows && templateHeight + m_preview->HeightFor(rows) + margin > available) {
        --rows;
    }
    const int grow = m_preview->HeightFor(rows) + margin;
    if (above) {
        for (const auto& control : m_controls) {
            if (QWidget* widget = control->Widget(); widget->y() >= top) {
                widget->move(widget->x(), widget->y() + grow);
            }
        }
    }
    m_preview->Place(margin, top, width() - 2 * margin, rows);
    setFixedSize(width(), templateHeight + grow);
    m_preview->show();
    return *m_preview;
}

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

namespace {

struct HeldNotification {
    QPointer<DialogWindow> window;
    Notification code;
    int id;
};

std::vector<HeldNotification>& heldNotifications() {
    static std::vector<HeldNotification> held;
    return held;
}

} // namespace

void DialogWindow::DeliverHeldNotifications() {
    for (const HeldNotification& held : std::exchange(heldNotifications(), {})) {
        if (held.window) {
            QTimer::singleShot(0, held.window.data(),
                               [window = held.window, code = held.code, id = held.id] { window->Notify(code, id); });
        }
    }
}

void DialogWindow::Notify(Notification code, int id) {
    // Once ended, the window only waits to close; what its controls do while it hides is no one's business.
    if (m_ended) {
        return;
    }
    // A busy handler lets the windows repaint; what happens to a control meanwhile (the focus leaving it as
    // another program is activated) waits until that handler is done, so no handler runs inside it.
    if (CBusyScope::Repainting()) {
        heldNotifications().push_back({this, code, id});
        return;
    }
    if (!m_dialog.GetMessageMap().Dispatch(m_dialog, code, id)) {
        if (code == BN_CLICKED && id == IDOK) {
            m_dialog.OnOK();
        } else if (code == BN_CLICKED && id == IDCANCEL) {
            m_dialog.OnCancel();
        }
    }
    if (!m_ended) {
        m_dialog.OnNotified(code, id);
    }
}

void DialogWindow::Command(int id) {
    Notify(BN_CLICKED, id);
}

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

void DialogWindow::PressEscape() {
    Command(IDCANCEL);
}

void DialogWindow::SysCommand(UINT id, LPARAM lParam) {
    const UINT previous = std::exchange(m_sysCommand, id);
    m_dialog.OnSysCommand(id, lParam);
    m_sysCommand = previous;
}

LRESULT DialogWindow::DefaultProcessing() {
    switch (m_sysCommand) {
    case SC_CLOSE:
        // Closing is the Cancel command, refused while a Cancel button is there but disabled.
        if (ControlPeer* cancel = Control(IDCANCEL); cancel && !cancel->IsEnabled()) {
            return 0;
        }
        Command(IDCANCEL);
        return 0;
    case SC_MINIMIZE:
        showMinimized();
        return 0;
    case SC_RESTORE:
        showNormal();
        return 0;
    default:
        return 0;
    }
}

void DialogWindow::focusFirstTabStop() {
    for (const auto& control : m_controls) {
        if ((control->Template().style & res::WS_TABSTOP) && control->Widget()->isEnabled() &&
            control->Widget()->focusPolicy() != Qt::NoFocus) {
            control->Widget()->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// The caption bar and borders that the window manager adds, before the window is shown and they are known.
int DialogWindow::frameAllowance() const {
    return (m_template.style & res::WS_CAPTION) ? 2 * fontMetrics().height() + 8 : 0;
}

void DialogWindow::placeWindow() {
    QRect area;
    if (m_owner && m_owner->isVisible()) {
        area = m_owner->frameGeometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    QPoint at;
    if (m_template.x == 0 && m_template.y == 0) {
        at = area.center() - QPoint(width() / 2, height() / 2);
    } else {
        const PixelRect place = MapDialogRect(m_font.base, m_template.x, m_template.y, 0, 0);
        const QPoint origin = m_owner ? m_owner->mapToGlobal(QPoint(0, 0)) : area.topLeft();
        at = origin + QPoint(place.x, place.y);
    }
    // Centred on a main window near a screen's edge, a taller dialog (one with a preview) would reach past
    // it: the window is kept on the screen, its caption bar first if it cannot fit whole.
    const QScreen* screen = QGuiApplication::screenAt(area.center());
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen) {
        const QRect free = screen->availableGeometry();
        const QSize outer(width(), height() + frameAllowance());
        at.setX(std::max(free.left(), std::min(at.x(), free.right() + 1 - outer.width())));
        at.setY(std::max(free.top(), std::min(at.y(), free.bottom() + 1 - outer.height())));
    }
    move(at);
}

void DialogWindow::SetText(const CString& text) {
    m_caption = text;
    setWindowTitle(ToQt(text));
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

CMenu* DialogWindow::SystemMenu(bool) {
    return HasSystemMenu() ? &m_systemMenu : nullptr;
}

void DialogWindow::AddShortcut(const CString& keys, UINT id) {
    auto* shortcut = new QShortcut(QKeySequence(ToQt(keys), QKeySequence::PortableText), this);
    QObject::connect(shortcut, &QShortcut::activated, this, [this, id] { SysCommand(id, 0); });
}

HICON DialogWindow::SetIcon(HICON icon, bool big) {
    HICON& slot = big ? m_bigIcon : m_smallIcon;
    const HICON previous = std::exchange(slot, icon);
    QIcon image;
    if (m_smallIcon) {
        image.addPixmap(IconPixmap(m_smallIcon, 16));
    }
    if (m_bigIcon) {
        image.addPixmap(IconPixmap(m_bigIcon, 32));
    }
    setWindowIcon(image);
    return previous;
}

CWnd* DialogWindow::FocusedItem() {
    ControlPeer* focused = PeerOf(focusWidget());
    return focused ? focused->Wrapper() : nullptr;
}

CWnd* FocusedWindow() {
    const std::vector<DialogWindow*>& open = DialogWindow::Open();
    return open.empty() ? nullptr : open.back()->FocusedItem();
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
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

void DialogWindow::closeEvent(QCloseEvent* event) {
    // The close box is a system command; the window itself closes only when DoModal ends.
    event->ignore();
    if (HasSystemMenu()) {
        SysCommand(SC_CLOSE, 0);
    }
}

bool DialogWindow::focusNextPrevChild(bool next) {
    const std::size_t count = m_controls.size();
    if (count == 0) {
        return true;
    }
    const ControlPeer* focused = PeerOf(focusWidget());
    std::size_t at = focused ? focused->Index() : (next ? count - 1 : 0);
    for (std::size_t step = 0; step < count; ++step) {
        at = next ? (at + 1) % count : (at + count - 1) % count;
        const ControlPeer& control = *m_controls[at];
        if ((control.Template().style & res::WS_TABSTOP) && control.Widget()->isEnabled() &&
            control.Widget()->isVisible() && control.Widget()->focusPolicy() != Qt::NoFocus) {
            control.Widget()->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

namespace {
// The local files among what is being dragged; links to the web are no paths.
std::vector<CString> droppedPaths(const QMimeData* data) {
    std::vector<CString> paths;
    if (data) {
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile()) {
                paths.push_back(FromQt(url.toLocalFile()));
            }
        }
    }
    return paths;
}
} // namespace

void DialogWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedPaths(event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

void DialogWindow::dropEvent(QDropEvent* event) {
    const std::vector<CString> paths = droppedPaths(event->mimeData());
    if (!paths.empty()) {
        event->acceptProposedAction();
        m_dialog.OnDropFiles(paths);
    }
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (HasSystemMenu()) {
        showSystemMenu(event->globalPos());
    }
}

void DialogWindow::showSystemMenu(const QPoint& globalPos) {
    QMenu menu(this);
    for (const CMenu::Item& item : m_systemMenu.Items()) {
        if (item.flags & MF_SEPARATOR) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(menuText(item.text));
        action->setData(item.id);
        if (item.id == SC_MINIMIZE) {
            action->setEnabled(!isMinimized());
        } else if (item.id == SC_RESTORE) {
            action->setEnabled(isMinimized());
        } else {
            action->setEnabled(!(item.flags & MF_GRAYED));
        }
    }
    if (const QAction* chosen = menu.exec(globalPos)) {
        SysCommand(chosen->data().toUInt(), 0);
    }
}

} // namespace corvane::ui

namespace corvane::ui {

void DialogWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // Without a caption bar the window manager draws no border at all, so the modal frame is ours to draw;
    // otherwise the box would melt into the window behind it.
    if ((m_template.style & res::DS_MODALFRAME) && !(m_template.style & res::WS_CAPTION)) {
        QPainter painter(this);
        qDrawWinPanel(&painter, rect(), palette(), false);
    }
}

} // namespace corvane::ui
