/*
 * Holds what all kinds of control share: the caption, the access key, the Qt widget and the link
 * to the CWnd objects the program works with. A derived class hands over its widget through
 * Attach, which must come before the text, focus and enabling calls, since they use the widget
 * unchecked. Messages enter through Send and go on to the derived class's Message; notifications
 * and caption changes travel the other way, to the host.
 */
#include "platform/ui/qt/ControlPeer.h"

#include <cstdio>
#include <cstdlib>

#include <QString>
#include <QWidget>

#include "platform/ui/AccessKeys.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/qt/Text.h"

namespace corvane::ui {

namespace {

[[noreturn]] void fail(const char* what, int id) {
    std::fprintf(stderr, "corvane: %s (control %d)\n", what, id);
    std::abort();
}

} // namespace

ControlPeer::ControlPeer(ControlHost& host, const res::ControlTemplate& control, std::size_t index)
    : m_host(host), m_template(control), m_index(index), m_text(control.text ? control.text : "") {}

// Detaches the CWnd objects first, so that a bound member that outlives the control does not keep
// a pointer to it.
ControlPeer::~ControlPeer() {
    Unbind();
}

void ControlPeer::Attach(QWidget* widget, bool focusable) {
    m_widget = widget;
    const unsigned style = m_template.style;
    widget->setObjectName(QString::number(m_template.id));
    widget->setAccessibleName(ToQt(CString(StripAccessKeyMarks(m_text.str()))));
    const PixelRect place = MapDialogRect(m_host.Base(), m_template.x, m_template.y, m_template.cx, m_template.cy);
    widget->setGeometry(place.x, place.y, place.width, place.height);
    // A focusable control without WS_TABSTOP still takes the focus by a click, but the Tab key
    // passes it by.
    widget->setFocusPolicy(!focusable ? Qt::NoFocus : (style & res::WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    if (style & res::WS_DISABLED) {
        widget->setEnabled(false);
    }
}

// m_text is set first because the access key's place is searched in it, and the host is told last,
// when text and key already agree. A name given through SetAccessibleName outlasts later changes
// of the caption.
void ControlPeer::SetText(const CString& text) {
    m_text = text;
    ShowText(ToQt(text));
    if (m_accessKey) {
        ShowAccessKey(AccessKeyIndex());
    }
    if (!m_namedByProgram) {
        m_widget->setAccessibleName(ToQt(CString(StripAccessKeyMarks(text.str()))));
    }
    m_host.CaptionChanged(m_index);
}

void ControlPeer::SetAccessibleName(const CString& name) {
    m_namedByProgram = true;
    m_widget->setAccessibleName(ToQt(name));
}

void ControlPeer::SetAccessKey(char key) {
    m_accessKey = key;
    ShowAccessKey(AccessKeyIndex());
}

QString ControlPeer::MarkedCaption() const {
    const std::string& text = m_text.str();
    const int at = m_accessKey ? FindAccessKey(text, m_accessKey) : kNoAccessKey;
    return ToQt(CString(MarkAccessKey(text, at)));
}

// Gives the key's position in the shown text, or -1 when there is no key or the caption lacks it.
// Converting the part before the key does the counting: a key at byte 2 behind a single two-byte
// letter gives 1.
int ControlPeer::AccessKeyIndex() const {
    const std::string& text = m_text.str();
    const int at = m_accessKey ? FindAccessKey(text, m_accessKey) : kNoAccessKey;
    if (at == kNoAccessKey) {
        return -1;
    }
    // The index counts bytes; the shown text counts UTF-16 units.
    return static_cast<int>(ToQt(CString(text.substr(0, static_cast<std::size_t>(at)))).size());
}

void ControlPeer::ShowText(const QString&) {}

bool ControlPeer::IsEnabled() const {
    return m_widget->isEnabled();
}
void ControlPeer::Enable(bool enable) {
    m_widget->setEnabled(enable);
}
void ControlPeer::Focus() {
    m_widget->setFocus(Qt::OtherFocusReason);
}
bool ControlPeer::HasFocus() const {
    // Asks the window which child holds its focus, so the answer stays true while another window
    // is active.
    return m_widget->window()->focusWidget() == m_widget;
}

LRESULT ControlPeer::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    // The two text messages are answered here for every kind and do not reach Message.
    switch (message) {
    case WM_SETTEXT:
        SetText(CString(reinterpret_cast<const char*>(lParam)));
        return 1;
    case WM_GETTEXTLENGTH:
        return GetText().GetLength();
    default:
        return Message(message, wParam, lParam);
    }
}

LRESULT ControlPeer::Message(UINT, WPARAM, LPARAM) {
    return 0;
}

// A control without a bound member gets a plain CWnd on first request, and the same one
// afterwards. It stays attached if a member is bound later, so pointers handed out earlier go on
// working.
CWnd* ControlPeer::Wrapper() {
    if (m_bound) {
        return m_bound;
    }
    if (!m_plain) {
        m_plain = std::make_unique<CWnd>();
        WindowBinding::Attach(*m_plain, this);
    }
    return m_plain.get();
}

// Each control takes one member and each member one control, of a fitting class; a breach ends the
// program with a message. All checks run before anything is changed.
void ControlPeer::Bind(CWnd& member) {
    if (m_bound) {
        fail("a control bound twice by DDX_Control", Id());
    }
    if (WindowBinding::Peer(member)) {
        fail("a member bound to two controls by DDX_Control", Id());
    }
    if (!WindowBinding::Accepts(member, Kind())) {
        fail("DDX_Control binds a member whose class does not fit the control's kind", Id());
    }
    m_bound = &member;
    WindowBinding::Attach(member, this);
}

void ControlPeer::Unbind() {
    if (m_bound) {
        WindowBinding::Attach(*m_bound, nullptr);
        m_bound = nullptr;
    }
    if (m_plain) {
        WindowBinding::Attach(*m_plain, nullptr);
    }
}

void ControlPeer::Notify(Notification code) {
    m_host.Notify(code, Id());
}

void ControlPeer::SetToolTip(const CString& text) {
    // Unlike the other setters, this may be called before Attach; the text is then dropped, not
    // kept for later.
    if (m_widget) {
        m_widget->setToolTip(ToQt(text));
    }
}

} // namespace corvane::ui
