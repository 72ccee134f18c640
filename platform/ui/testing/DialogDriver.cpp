#include "platform/ui/testing/DialogDriver.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTextLayout>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <QToolTip>

#include "platform/ui/CDialog.h"
#include "platform/ui/Toolkit.h"
#include "platform/ui/qt/DialogWindow.h"
#include "platform/ui/qt/ListBoxModel.h"
#include "platform/ui/qt/PreviewPane.h"
#include "platform/ui/qt/Text.h"

namespace corvane::testing {

namespace {

using ui::ControlPeer;
using ui::DialogWindow;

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

void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

void sendClick(QWidget* target, const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, modifiers);
    QApplication::sendEvent(target, &release);
}

ui::ListBoxModel& modelOf(QListView& view) {
    return *static_cast<ui::ListBoxModel*>(view.model());
}

void startHeadless() {
    if (ui::ToolkitStarted()) {
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "corvane-test";
    static char* argv[] = {name, nullptr};
    ui::StartToolkit(argc, argv);
}

} // namespace

// ---- DialogHandle ----

unsigned DialogHandle::TemplateId() const {
    return m_window->Template().id;
}
CDialog& DialogHandle::Dialog() const {
    return m_window->Dialog();
}
bool DialogHandle::IsOpen() const {
    return !m_window->Ended();
}
CString DialogHandle::Caption() const {
    return m_window->GetText();
}
bool DialogHandle::Has(int id) const {
    return m_window->Control(id) != nullptr;
}

#define CORVANE_CONTROL(name, id, ...)                                                                                 \
    ControlPeer* name = m_window->Control(id);                                                                         \
    if (!name) {                                                                                                       \
        ADD_FAILURE() << "dialog " << TemplateId() << " has no control " << (id);                                      \
        return __VA_ARGS__;                                                                                            \
    }

CString DialogHandle::Text(int id) const {
    CORVANE_CONTROL(control, id, CString())
    return control->GetText();
}

bool DialogHandle::IsEnabled(int id) const {
    CORVANE_CONTROL(control, id, false)
    return control->IsEnabled();
}

bool DialogHandle::IsChecked(int id) const {
    CORVANE_CONTROL(control, id, false)
    return control->IsChecked();
}

int DialogHandle::FocusedId() const {
    const ControlPeer* focused = m_window->PeerOf(m_window->focusWidget());
    return focused ? focused->Id() : 0;
}

int DialogHandle::ListCount(int id) const {
    CORVANE_CONTROL(control, id, 0)
    return control->AsList() ? control->AsList()->GetCount() : 0;
}

CString DialogHandle::ToolTip(int id) const {
    CORVANE_CONTROL(control, id, CString())
    return ui::FromQt(control->Widget()->toolTip());
}

int DialogHandle::ListCurrent(int id) const {
    CORVANE_CONTROL(control, id, -1)
    return control->AsList() ? control->AsList()->GetCurSel() : -1;
}

CString DialogHandle::ListText(int id, int index) const {
    CORVANE_CONTROL(control, id, CString())
    const std::optional<std::string_view> text =
        control->AsList() ? control->AsList()->GetText(index) : std::optional<std::string_view>();
    return text ? CString(*text) : CString();
}

std::string DialogHandle::ListDisplay(int id, int index) const {
    CORVANE_CONTROL(control, id, {})
    QListView* view = control->List();
    if (!view) {
        return {};
    }
    modelOf(*view).Flush();
    return view->model()->index(index, 0).data(Qt::DisplayRole).toString().toStdString();
}

int DialogHandle::ListScrollWidth(int id) const {
    CORVANE_CONTROL(control, id, 0)
    QListView* view = control->List();
    if (!view) {
        return 0;
    }
    modelOf(*view).Flush();
    view->doItemsLayout();
    return view->horizontalScrollBar()->maximum();
}

std::string DialogHandle::ObjectName(std::size_t templateIndex) const {
    return m_window->ControlAt(templateIndex).Widget()->objectName().toStdString();
}

std::string DialogHandle::AccessibleName(std::size_t templateIndex) const {
    return m_window->ControlAt(templateIndex).Widget()->accessibleName().toStdString();
}

std::vector<int> DialogHandle::ListSelection(int id) const {
    CORVANE_CONTROL(control, id, {})
    return control->AsList() ? control->AsList()->GetSelItems() : std::vector<int>();
}

std::vector<CMenu::Item> DialogHandle::SystemMenu() const {
    return m_window->HasSystemMenu() ? m_window->Menu().Items() : std::vector<CMenu::Item>();
}

bool DialogHandle::IsOwnerEnabled() const {
    const std::vector<DialogWindow*>& open = DialogWindow::Open();
    for (std::size_t i = 1; i < open.size(); ++i) {
        if (open[i] == m_window) {
            return open[i - 1]->IsEnabled();
        }
    }
    return true;
}

namespace {

AccessibleInfo describe(QObject* object) {
    AccessibleInfo info;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    if (!accessible) {
        ADD_FAILURE() << "no accessible interface";
        return info;
    }
    using Role = AccessibleInfo::Role;
    switch (accessible->role()) {
    case QAccessible::Dialog:
        info.role = Role::Dialog;
        break;
    case QAccessible::AlertMessage:
        info.role = Role::Alert;
        break;
    case QAccessible::PushButton:
        info.role = Role::PushButton;
        break;
    case QAccessible::RadioButton:
        info.role = Role::RadioButton;
        break;
    case QAccessible::CheckBox:
        info.role = Role::CheckBox;
        break;
    case QAccessible::EditableText:
        info.role = Role::EditBox;
        break;
    case QAccessible::List:
        info.role = Role::List;
        break;
    case QAccessible::StaticText:
        info.role = Role::Label;
        break;
    case QAccessible::Grouping:
        info.role = Role::Grouping;
        break;
    case QAccessible::Graphic:
        info.role = Role::Graphic;
        break;
    default:
        break;
    }
    info.name = accessible->text(QAccessible::Name).toStdString();
    info.description = accessible->text(QAccessible::Description).toStdString();
    info.checkable = accessible->state().checkable;
    info.checked = accessible->state().checked;
    return info;
}

} // namespace

AccessibleInfo DialogHandle::WindowAccessible() const {
    return describe(m_window);
}

AccessibleInfo DialogHandle::Accessible(std::size_t templateIndex) const {
    return describe(m_window->ControlAt(templateIndex).Widget());
}

char DialogHandle::AccessKey(std::size_t templateIndex) const {
    return m_window->ControlAt(templateIndex).AccessKey();
}

std::optional<std::string> DialogHandle::ListToolTip(int id, int index) const {
    CORVANE_CONTROL(control, id, std::nullopt)
    QListView* view = control->List();
    if (!view) {
        ADD_FAILURE() << "control " << id << " is no list box";
        return std::nullopt;
    }
    modelOf(*view).Flush();
    view->doItemsLayout();
    const QModelIndex item = view->model()->index(index, 0);
    if (!item.isValid()) {
        ADD_FAILURE() << "list box " << id << " has no entry " << index;
        return std::nullopt;
    }
    QToolTip::hideText();
    // Where the mouse rests: on the entry's first visible pixels.
    const QRect place = view->visualRect(item) & view->viewport()->rect();
    const QPoint at(place.left() + 2, place.center().y());
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &help);
    std::optional<std::string> shown;
    if (QToolTip::isVisible()) {
        shown = ui::FromQt(QToolTip::text()).str();
    }
    QToolTip::hideText();
    return shown;
}

ui::PixelRect DialogHandle::ClientRect() const {
    return {0, 0, m_window->width(), m_window->height()};
}

ui::PixelRect DialogHandle::Geometry(std::size_t templateIndex) const {
    const QRect place = m_window->ControlAt(templateIndex).Widget()->geometry();
    return {place.x(), place.y(), place.width(), place.height()};
}

int DialogHandle::NeededWidth(std::size_t templateIndex) const {
    const ControlPeer& control = m_window->ControlAt(templateIndex);
    const QWidget& widget = *control.Widget();
    const QFontMetrics metrics(widget.font());
    const QString text = ui::ToQt(control.GetText()).remove(QLatin1Char('&'));
    switch (control.Kind()) {
    case res::ControlKind::PushButton:
        if (control.Template().style & res::BS_ICON) {
            return 32 + 4;
        }
        return metrics.horizontalAdvance(text) + 6; // the button's bevel on both sides
    case res::ControlKind::RadioButton:
    case res::ControlKind::CheckBox:
        return widget.sizeHint().width();
    case res::ControlKind::GroupBox:
        return text.isEmpty() ? 0 : 8 + metrics.horizontalAdvance(text) + 4;
    case res::ControlKind::Icon:
        return 32;
    default:
        return 0;
    }
}

ui::PixelRect DialogHandle::ContentRect(std::size_t templateIndex) const {
    const ui::PixelRect whole = Geometry(templateIndex);
    const ControlPeer& control = m_window->ControlAt(templateIndex);
    const int lineHeight = QFontMetrics(control.Widget()->font()).height();
    switch (control.Kind()) {
    case res::ControlKind::RadioButton:
    case res::ControlKind::CheckBox: {
        const int height = std::min(whole.height, control.Widget()->sizeHint().height());
        return {whole.x, whole.y + (whole.height - height) / 2, NeededWidth(templateIndex), height};
    }
    case res::ControlKind::Label: {
        const int lines =
            std::min(static_cast<int>(LabelLines(templateIndex).size()), VisibleLabelLines(templateIndex));
        return {whole.x, whole.y, whole.width, lines * lineHeight};
    }
    default:
        return whole;
    }
}

std::vector<std::string> DialogHandle::LabelLines(std::size_t templateIndex) const {
    const ControlPeer& control = m_window->ControlAt(templateIndex);
    std::vector<std::string> lines;
    if (control.Kind() != res::ControlKind::Label) {
        return lines;
    }
    const QLabel& label = *static_cast<const QLabel*>(control.Widget());
    for (const QString& paragraph : label.text().split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, label.font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(label.contentsRect().width());
            lines.push_back(paragraph.mid(line.textStart(), line.textLength()).trimmed().toStdString());
        }
        layout.endLayout();
    }
    return lines;
}

int DialogHandle::VisibleLabelLines(std::size_t templateIndex) const {
    const QWidget& widget = *m_window->ControlAt(templateIndex).Widget();
    return widget.height() / QFontMetrics(widget.font()).height();
}

void DialogHandle::Click(int id) {
    CORVANE_CONTROL(control, id)
    sendClick(control->Widget(), control->Widget()->rect().center());
}

void DialogHandle::Focus(int id) {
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
    for (const QChar ch : typed) {
        const int key = ch == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown;
        sendKey(control->Widget(), key, Qt::NoModifier, QString(ch));
    }
}

void DialogHandle::Paste(int id, std::string_view text) {
    CORVANE_CONTROL(control, id)
    Focus(id);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    sendKey(control->Widget(), Qt::Key_V, Qt::ControlModifier);
}

void DialogHandle::Backspace(int id, int count) {
    CORVANE_CONTROL(control, id)
    Focus(id);
    sendKey(control->Widget(), Qt::Key_End);
    for (int i = 0; i < count; ++i) {
        sendKey(control->Widget(), Qt::Key_Backspace);
    }
}

void DialogHandle::ClearText(int id) {
    CORVANE_CONTROL(control, id)
    Focus(id);
    sendKey(control->Widget(), Qt::Key_A, Qt::ControlModifier);
    sendKey(control->Widget(), Qt::Key_Delete);
}

namespace {
QWidget* keyTarget(DialogWindow& window) {
    return window.focusWidget() ? window.focusWidget() : &window;
}
} // namespace

void DialogHandle::PressEnter() {
    sendKey(keyTarget(*m_window), Qt::Key_Return);
}
void DialogHandle::PressLetter(char letter, Modifier modifier) {
    // A person's key comes after the window system's news, such as which window is active again; sent, not
    // posted, the key press is then offered to that window's shortcuts before the control sees it.
    QApplication::processEvents();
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
    sendKey(keyTarget(*m_window), Qt::Key_F1 + (number - 1));
}
void DialogHandle::PressEscape() {
    sendKey(keyTarget(*m_window), Qt::Key_Escape);
}
void DialogHandle::PressTab() {
    sendKey(keyTarget(*m_window), Qt::Key_Tab);
}
void DialogHandle::PressShiftTab() {
    sendKey(keyTarget(*m_window), Qt::Key_Backtab, Qt::ShiftModifier);
}
void DialogHandle::PressSpace() {
    sendKey(keyTarget(*m_window), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
}
void DialogHandle::PressAlt(char letter) {
    QApplication::processEvents();
    const QPointer<QWidget> target = keyTarget(*m_window);
    const char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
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
        QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QApplication::sendEvent(target, &altUp);
    }
}
void DialogHandle::MoveMouse() {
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
        sendKey(keyTarget(*m_window), key, Qt::NoModifier, QString(ch));
    }
}
void DialogHandle::CloseBox() {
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
    view->scrollTo(item);
    // A person's press on a list first takes the focus (the control that loses it hears of it, and may
    // change the list), then lands where the entry was.
    const QPoint at = view->visualRect(item).center();
    view->setFocus(Qt::MouseFocusReason);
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
        modifiers |= Qt::ControlModifier;
        break;
    }
    sendKey(view, qtKey, modifiers);
}

void DialogHandle::ChooseSystemCommand(unsigned id) {
    for (const CMenu::Item& item : SystemMenu()) {
        if (!(item.flags & MF_SEPARATOR) && item.id == id) {
            m_window->SysCommand(id, 0);
            return;
        }
    }
    ADD_FAILURE() << "the system menu of dialog " << TemplateId() << " has no command " << id;
}

Image DialogHandle::Grab() const {
    QApplication::processEvents();
    const QImage shot = m_window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    Image image{shot.width(), shot.height(), {}};
    image.pixels.reserve(static_cast<std::size_t>(shot.width()) * static_cast<std::size_t>(shot.height()));
    for (int y = 0; y < shot.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(shot.constScanLine(y));
        image.pixels.insert(image.pixels.end(), row, row + shot.width());
    }
    return image;
}

bool DialogHandle::SaveImage(const std::string& path) const {
    if (ui::PreviewPane* pane = m_window->Pane()) {
        pane->Flush();
    }
    return m_window->grab().save(QString::fromStdString(path), "PNG");
}

#undef CORVANE_CONTROL

// ---- DialogDriver ----

// Sees every window that is shown and counts the progress windows among them.
struct DialogDriver::ProgressWatch final : QObject {
    ProgressWatch() { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            watched->objectName() == QLatin1String("progress")) {
            ++shown;
        }
        return false;
    }
    int shown = 0;
};

DialogDriver::DialogDriver() {
    startHeadless();
    DialogWindow::SetModalHook([this](DialogWindow& window) { started(window); });
    m_boxes.emplace();
    m_progressWatch = std::make_unique<ProgressWatch>();
}

int DialogDriver::ProgressWindowsShown() const {
    return m_progressWatch->shown;
}

DialogDriver::~DialogDriver() {
    m_progressWatch.reset();
    DialogWindow::SetModalHook({});
    for (const PendingStep& step : m_steps) {
        ADD_FAILURE() << "dialog " << step.templateId << " was expected but never opened";
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            ADD_FAILURE() << "a window is still open after the test: " << widget->objectName().toStdString();
        }
    }
}

void DialogDriver::OnModal(unsigned templateId, Step step) {
    m_steps.push_back({templateId, std::move(step)});
}

namespace {
QWidget* shownProgressWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("progress") && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}
} // namespace

void DialogDriver::After(int milliseconds, std::function<void()> step) {
    QTimer::singleShot(milliseconds, qApp, std::move(step));
}

void DialogDriver::When(std::function<bool()> condition, std::function<void()> step) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, alive = std::weak_ptr<int>(m_alive), condition = std::move(condition),
                      step = std::move(step)] {
                         if (alive.expired()) {
                             timer->stop();
                             timer->deleteLater();
                             return;
                         }
                         if (!condition()) {
                             return;
                         }
                         timer->stop();
                         timer->deleteLater();
                         step();
                     });
    timer->start();
}

std::optional<std::string> DialogDriver::ProgressText() {
    const QWidget* window = shownProgressWindow();
    const auto* text = window ? window->findChild<QLabel*>(QStringLiteral("progressText")) : nullptr;
    if (!text) {
        return std::nullopt;
    }
    return ui::FromQt(text->text()).str();
}

bool DialogDriver::CancelProgress(ProgressStop how) {
    QWidget* window = shownProgressWindow();
    auto* cancel = window ? window->findChild<QAbstractButton*>(QStringLiteral("progressCancel")) : nullptr;
    if (!cancel || !window->windowHandle()) {
        return false;
    }
    // To the window, not to the button: a real click or key reaches the window first and is passed on from
    // there, and an input filter that knows only widgets would let the test's event through but not a person's.
    if (how == ProgressStop::PressEscape) {
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    } else {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, cancel->mapTo(window, cancel->rect().center()));
    }
    return true;
}

void DialogDriver::ExpectMessageBox(UINT type, int answer, std::string text) {
    m_boxes->Expect(type, answer, std::move(text));
}

void DialogDriver::UseMessageBoxWindows() {
    SetMessageBoxHandler(ui::ShowMessageBox);
}

void DialogDriver::started(DialogWindow& window) {
    m_opened.push_back(window.Template().id);
    // The step runs inside the window's own modal loop, once that loop is running.
    QTimer::singleShot(0, &window, [this, &window] { runStep(window); });
}

void DialogDriver::runStep(DialogWindow& window) {
    if (!window.isActiveWindow()) {
        window.activateWindow();
        QCoreApplication::processEvents();
        if (!window.isActiveWindow()) {
            QApplication::setActiveWindow(&window);
        }
    }
    const unsigned id = window.Template().id;
    if (m_steps.empty() || m_steps.front().templateId != id) {
        ADD_FAILURE() << "dialog " << id << " opened unexpectedly"
                      << (m_steps.empty() ? std::string() : ", expected " + std::to_string(m_steps.front().templateId));
        window.End(IDCANCEL);
        return;
    }
    const Step step = std::move(m_steps.front().step);
    m_steps.pop_front();
    DialogHandle handle(window);
    step(handle);
    if (!window.Ended()) {
        ADD_FAILURE() << "the step for dialog " << id << " returned with the dialog still open";
        window.End(IDCANCEL);
    }
}

} // namespace corvane::testing

namespace corvane::testing {

namespace {

ui::PreviewPane* flushedPane(ui::DialogWindow& window) {
    ui::PreviewPane* pane = window.Pane();
    if (pane) {
        pane->Flush();
    }
    return pane;
}

} // namespace

bool DialogHandle::HasPreview() const {
    return m_window->Pane() != nullptr;
}

std::vector<std::pair<std::string, std::string>> DialogHandle::PreviewRows() const {
    std::vector<std::pair<std::string, std::string>> rows;
    const ui::PreviewPane* pane = flushedPane(*m_window);
    if (!pane) {
        ADD_FAILURE() << "the dialog has no preview";
        return rows;
    }
    const ui::PreviewModel& model = pane->Model();
    for (int row = 0; row < model.rowCount(); ++row) {
        rows.emplace_back(ui::FromQt(model.CellText(row, 0)).str(), ui::FromQt(model.CellText(row, 1)).str());
    }
    return rows;
}

std::vector<int> DialogHandle::PreviewHighlighted() const {
    std::vector<int> rows;
    if (const ui::PreviewPane* pane = flushedPane(*m_window)) {
        const ui::PreviewModel& model = pane->Model();
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.data(model.index(row, 1), Qt::BackgroundRole).isValid()) {
                rows.push_back(row);
            }
        }
    }
    return rows;
}

std::pair<std::uint32_t, std::uint32_t> DialogHandle::PreviewCellColours(int row, int column) const {
    const ui::PreviewPane* pane = flushedPane(*m_window);
    if (!pane) {
        return {};
    }
    const QModelIndex index = pane->Model().index(row, column);
    const QPalette palette = pane->View().palette();
    const QVariant text = index.data(Qt::ForegroundRole);
    const QVariant background = index.data(Qt::BackgroundRole);
    return {text.isValid() ? text.value<QColor>().rgba() : palette.color(QPalette::Text).rgba(),
            background.isValid() ? background.value<QColor>().rgba() : palette.color(QPalette::Base).rgba()};
}

std::string DialogHandle::PreviewSummary() const {
    const ui::PreviewPane* pane = flushedPane(*m_window);
    return pane ? ui::FromQt(pane->SummaryText()).str() : std::string();
}

std::string DialogHandle::PreviewToolTip(int row, int column) const {
    const ui::PreviewPane* pane = flushedPane(*m_window);
    return pane ? ui::FromQt(pane->ToolTip(row, column)).str() : std::string();
}

ui::PixelRect DialogHandle::PreviewGeometry() const {
    const ui::PreviewPane* pane = m_window->Pane();
    if (!pane) {
        return {};
    }
    const QRect place = pane->geometry();
    return {place.x(), place.y(), place.width(), place.height()};
}

int DialogHandle::AvailableScreenHeight() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().height() : 0;
}

ui::PixelRect DialogHandle::FrameOnScreen() const {
    const QRect frame = m_window->frameGeometry();
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

ui::PixelRect DialogHandle::AvailableScreen() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    return {area.x(), area.y(), area.width(), area.height()};
}

int DialogHandle::PreviewCutOffRowPixels() const {
    const ui::PreviewPane* pane = m_window->Pane();
    if (!pane) {
        return 0;
    }
    const QTableView& view = pane->View();
    return view.viewport()->height() % view.verticalHeader()->defaultSectionSize();
}

int DialogHandle::PreviewVisibleRows() const {
    const ui::PreviewPane* pane = m_window->Pane();
    if (!pane) {
        return 0;
    }
    const QTableView& view = pane->View();
    return view.viewport()->height() / view.verticalHeader()->defaultSectionSize();
}

} // namespace corvane::testing
