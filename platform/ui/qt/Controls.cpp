/*
 * Builds the Qt widget for each control of a dialog from its template and carries Win32-style
 * calls and messages to it. The peer's constructor picks a widget by kind, then applies place,
 * focus and state. What the user does comes back from the widget through ControlPeer::Notify to
 * the host, while the program's calls arrive through Send or the typed methods and act on the
 * widget directly. List messages take one more step, through a ListBoxPeer that works on the same
 * view and model. The widgets keep a reference to their peer, so a peer must live as long as its
 * widget can receive events.
 */
#include "platform/ui/qt/Controls.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QCheckBox>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>

#include "platform/ui/CWnd.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/qt/Icons.h"
#include "platform/ui/qt/ListBoxModel.h"
#include "platform/ui/qt/Text.h"

namespace corvane::ui {

namespace {

using res::ControlKind;

// The check box and radio button geometry the templates are laid out for: a 13-pixel box, the text 4 pixels
// after it, both centred vertically. With it every caption fits inside the width its template gives.
constexpr int kIndicator = 13;
constexpr int kIndicatorGap = 4;

class PushButton final : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    // The whole rectangle takes clicks, even where the style draws no button face.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// A check box or radio button that draws and toggles itself. The peer supplies the template's
// style and kind, so one template serves both Qt base classes.
template <class Base> class IndicatorButton final : public Base {
  public:
    IndicatorButton(ControlPeer& peer, QWidget* parent) : Base(parent), m_peer(peer) {}

    // Width is box, gap and caption: a 60-pixel caption beside a full box gives 13 + 4 + 60 = 77.
    // Without a caption the gap goes too, leaving the bare box.
    QSize sizeHint() const override {
        const QFontMetrics metrics(this->font());
        const int text = this->text().isEmpty() ? 0 : kIndicatorGap + metrics.horizontalAdvance(this->text());
        return {indicator() + text, std::max(indicator(), metrics.height())};
    }

  protected:
    // A click on the empty space right of the caption counts, not just one on the box or the text.
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }

    // Qt calls this during a click, before it emits clicked, so a BN_CLICKED handler already sees
    // the new state. Without BS_AUTO the state stays as it is and only the notification goes out;
    // the program then sets the check itself.
    void nextCheckState() override {
        if (!(m_peer.Template().style & res::BS_AUTO)) {
            return;
        }
        // A radio button does not know its neighbours, so the host sets the whole group.
        if (m_peer.Kind() == ControlKind::RadioButton) {
            m_peer.Host().CheckRadioInGroup(m_peer.Index());
        } else {
            this->setChecked(!this->isChecked());
        }
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionButton option;
        option.initFrom(this);
        // initFrom fills in the general state such as enabled and focus, but not checked or
        // pressed; those have to be added here or the box would be drawn without them.
        option.state |= this->isChecked() ? QStyle::State_On : QStyle::State_Off;
        if (this->isDown()) {
            option.state |= QStyle::State_Sunken;
        }
        const int box = indicator();
        // Centres the box vertically: in a control 21 pixels high it starts at (21 - 13) / 2 = 4.
        // In one 10 pixels high the box shrinks to 10 and starts at 0.
        option.rect = QRect(0, (this->height() - box) / 2, box, box);
        const bool radio = m_peer.Kind() == ControlKind::RadioButton;
        this->style()->drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &option,
                                     &painter, this);
        // Leaving here also skips the focus frame, which is drawn around the caption only.
        if (this->text().isEmpty()) {
            return;
        }
        const QRect textRect(box + kIndicatorGap, 0, this->width() - box - kIndicatorGap, this->height());
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        this->style()->drawItemText(&painter, textRect, flags, this->palette(), this->isEnabled(), this->text(),
                                    QPalette::WindowText);
        if (this->hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            // Measured with the same flags as the drawing, so the frame fits the text as shown. It
            // is a pixel wider on each side, then clipped to the widget so that a caption filling
            // the full width keeps its frame inside.
            focus.rect = painter.boundingRect(textRect, flags, this->text()).adjusted(-1, 0, 1, 0) & this->rect();
            this->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }

  private:
    // A control lower than the box gets a box as high as itself.
    int indicator() const { return std::min(kIndicator, this->height()); }

    ControlPeer& m_peer;
};

// A line edit that tells its peer when it loses the focus; changes of its text are connected in
// the peer's constructor.
class EditBox final : public QLineEdit {
  public:
    EditBox(ControlPeer& peer, QWidget* parent) : QLineEdit(parent), m_peer(peer) {}

  protected:
    void focusOutEvent(QFocusEvent* event) override {
        // The base class goes first, so the line edit has finished its own focus handling before
        // the program's handler runs.
        QLineEdit::focusOutEvent(event);
        // NOTE: a context menu opening is no loss of focus for a dialog's edit box.
        if (event->reason() != Qt::PopupFocusReason) {
            m_peer.Notify(EN_KILLFOCUS);
        }
    }

  private:
    ControlPeer& m_peer;
};

// Notifies only what the user's mouse and keys did to the selection; the program's own calls run outside
// these handlers and so never notify.
// With uniform item sizes the view asks for the size of the first entry only; widening that to the widest
// entry gives the list its horizontal extent.
class WideListDelegate final : public QStyledItemDelegate {
  public:
    WideListDelegate(ListBoxModel& model, QObject* parent) : QStyledItemDelegate(parent), m_model(model) {}

    // The base hint minus the entry's text width is what the delegate adds around a text. If the
    // entry measures 40 and its hint 46, the margin is 6; with a widest text of 120 the result is
    // 126. The maximum keeps the hint from falling below the base one.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const int margins = size.width() - option.fontMetrics.horizontalAdvance(index.data().toString());
        size.setWidth(std::max(size.width(), m_model.WidestTextWidth(option.fontMetrics) + margins));
        return size;
    }

  private:
    ListBoxModel& m_model;
};

// The list's view. Its input handlers run inside user(), which marks selection changes made
// meanwhile as the user's and reports them to the peer once the handler is done.
class ListView final : public QListView {
  public:
    ListView(ControlPeer& peer, QWidget* parent) : QListView(parent), m_peer(peer) {}

    // Call this after setModel: the selection model comes into being with it, and a later setModel
    // would replace the one being watched.
    void WatchSelection() {
        QObject::connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            // At depth 0 the change comes from a program call such as SetCurSel and is left
            // unreported.
            if (m_userDepth > 0) {
                m_userChanged = true;
            }
        });
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        user([&] { QListView::mousePressEvent(event); });
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        user([&] { QListView::mouseMoveEvent(event); });
    }
    // Press, move and release are each bracketed separately, so a release that leaves the
    // selection as the press made it does not notify a second time.
    void mouseReleaseEvent(QMouseEvent* event) override {
        user([&] { QListView::mouseReleaseEvent(event); });
    }
    // The base handler can pass the event on to mousePressEvent, which nests one user() call in
    // another; the depth counter makes a single notification of both.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        user([&] { QListView::mouseDoubleClickEvent(event); });
    }
    void keyPressEvent(QKeyEvent* event) override {
        user([&] { QListView::keyPressEvent(event); });
    }

    // Decides what a click or key does to the selection. An invalid index, as from a click below
    // the last entry, leaves the selection alone.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override {
        if (!index.isValid()) {
            return QItemSelectionModel::NoUpdate;
        }
        // A single-selection list always keeps the clicked entry selected; Ctrl does not deselect it.
        if (selectionMode() == QAbstractItemView::SingleSelection) {
            return QItemSelectionModel::ClearAndSelect;
        }
        // Shift alone selects from the anchor to the entry and nothing else; with Ctrl it adds that range.
        const bool input = event && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress);
        // The cast below needs an input event, which both of these types are; event may also be
        // null.
        if (input) {
            const auto modifiers = static_cast<const QInputEvent*>(event)->modifiers();
            if ((modifiers & Qt::ShiftModifier) && !(modifiers & Qt::ControlModifier)) {
                // Clear drops entries selected elsewhere, and SelectCurrent spans from the anchor
                // to this entry. With the anchor at 2, Shift and a click on 5 selects 2 to 5; a
                // further one on 3 leaves 2 to 3.
                return QItemSelectionModel::Clear | QItemSelectionModel::SelectCurrent;
            }
        }
        return QListView::selectionCommand(index, event);
    }

  private:
    // Runs a base class handler and sends at most one LBN_SELCHANGE for it, however many
    // selectionChanged signals it causes. Only the outermost call resets the flag and notifies.
    template <class F> void user(F&& action) {
        if (m_userDepth++ == 0) {
            m_userChanged = false;
        }
        action();
        // The depth is back at 0 before the notification goes out, so selection calls made by the
        // program's handler do not count as the user's and cannot set off another one.
        if (--m_userDepth == 0 && m_userChanged) {
            m_userChanged = false;
            m_peer.Notify(LBN_SELCHANGE);
        }
    }

    ControlPeer& m_peer;
    int m_userDepth = 0;
    bool m_userChanged = false;
};

// A group box: an etched frame (a dark line with a light one a pixel inside it) whose top runs through the
// middle of the caption; the caption, in the dialog font, blanks the frame behind it.
class GroupBox final : public QWidget {
  public:
    explicit GroupBox(QWidget* parent) : QWidget(parent) {}
    void SetTitle(const QString& title) {
        m_title = title;
        update();
    }
    const QString& Title() const { return m_title; }

  protected:
    // The order of drawing matters: the frame first, then the background strip that interrupts it,
    // then the caption on that strip.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const int top = metrics.height() / 2;
        // The right and bottom edges give up a pixel to leave room for the light line. At 100 by
        // 60 pixels with a font height of 16, the dark line runs from (0, 8) to (98, 58) and the
        // light one from (1, 9) to (99, 59).
        const QRect frame = rect().adjusted(0, top, -1, -1);
        const QPalette& colours = palette();
        painter.setPen(colours.color(QPalette::Dark));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        painter.setPen(colours.color(QPalette::Light));
        painter.drawRect(frame.adjusted(1, 1, 0, 0));
        if (m_title.isEmpty()) {
            return;
        }
        const int textX = 8;
        // A long caption is cut so that its strip ends at the right edge: at a width of 100 the
        // text gets at most 90 pixels, and the strip reaches from 6 to 100.
        const int textWidth = std::min(metrics.horizontalAdvance(m_title), width() - textX - 2);
        const QRect textRect(textX - 2, 0, textWidth + 4, metrics.height());
        painter.fillRect(textRect, colours.color(QPalette::Window));
        style()->drawItemText(&painter, textRect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignTop, colours,
                              isEnabled(), m_title, QPalette::WindowText);
    }

  private:
    QString m_title;
};

// Ends the program over a wrong binding in its own code; the control's id in the message tells
// which binding it was.
[[noreturn]] void fail(const char* what, int id) {
    std::fprintf(stderr, "corvane: %s (control %d)\n", what, id);
    std::abort();
}

} // namespace

// The list box calls, answered from the view's selection and the model's entries, neither of which
// it owns. The extended flag splits them: SetCurSel is for single selection, while SetSel,
// GetSelCount and SelItemRangeEx are for extended lists; the wrong mode gives LB_ERR and changes
// nothing. The class stands outside the unnamed namespace because Controls.h declares it.
class ListBoxPeer final : public ListPeer {
  public:
    ListBoxPeer(ListView& view, ListBoxModel& model, bool extended)
        : m_view(view), m_model(model), m_extended(extended) {}

    void ResetContent() override { m_model.Reset(); }
    int AddString(const CString& text) override { return m_model.Add(text); }
    int GetCount() override { return m_model.Count(); }

    // An extended list gives its current entry, selected or not; a single-selection list gives the
    // selected one. Either gives LB_ERR when there is none.
    int GetCurSel() override {
        // Every method here that reads or changes the selection flushes the model first, before it
        // touches rows or the view; keep that order in new ones.
        m_model.Flush();
        if (m_extended) {
            const QModelIndex current = m_view.currentIndex();
            return current.isValid() ? current.row() : LB_ERR;
        }
        // The current entry will not do here, since an entry can be current without being
        // selected.
        const QModelIndexList selected = m_view.selectionModel()->selectedIndexes();
        return selected.isEmpty() ? LB_ERR : selected.front().row();
    }

    // Selects one entry and scrolls to it. An index outside the list, such as -1, removes the
    // selection and returns LB_ERR, so that result does not mean that nothing changed.
    int SetCurSel(int index) override {
        m_model.Flush();
        if (m_extended) {
            return LB_ERR;
        }
        QItemSelectionModel& selection = *m_view.selectionModel();
        if (index < 0 || index >= m_model.Count()) {
            selection.clear();
            return LB_ERR;
        }
        const QModelIndex item = m_model.index(index);
        // Sets the current entry along with the selection, so the arrow keys go on from here.
        selection.setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
        m_view.scrollTo(item);
        return index;
    }

    int GetSel(int index) override {
        m_model.Flush();
        if (index < 0 || index >= m_model.Count()) {
            return LB_ERR;
        }
        return m_view.selectionModel()->isSelected(m_model.index(index)) ? 1 : 0;
    }

    // Index -1 stands for all entries: in a list of five it covers rows 0 to 4, while 2 covers row
    // 2 alone. The other entries keep their state.
    int SetSel(int index, bool select) override {
        m_model.Flush();
        if (!m_extended || index >= m_model.Count() || index < -1) {
            return LB_ERR;
        }
        // Only -1 gets this far on an empty list, as 0 is already out of range; without this
        // return the last row would be -1.
        if (m_model.Count() == 0) {
            return 0;
        }
        const int first = index < 0 ? 0 : index;
        const int last = index < 0 ? m_model.Count() - 1 : index;
        selectRange(first, last, select);
        return 0;
    }

    int GetSelCount() override {
        if (!m_extended) {
            return LB_ERR;
        }
        return static_cast<int>(GetSelItems().size());
    }

    // Gives the selected rows in ascending order, each once. The selection holds ranges in no
    // promised order: 4 to 5 followed by 1 to 2 becomes 1, 2, 4, 5.
    std::vector<int> GetSelItems() override {
        m_model.Flush();
        std::vector<int> rows;
        const QItemSelection selection = m_view.selectionModel()->selection();
        for (const QItemSelectionRange& range : selection) {
            for (int row = range.top(); row <= range.bottom(); ++row) {
                rows.push_back(row);
            }
        }
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        return rows;
    }

    // Send takes a null result to mean that there is no such entry, and answers LB_ERR.
    const CString* GetText(int index) override { return m_model.At(index); }

    // The order of the ends picks the action. In a list of five, (1, 9) selects rows 1 to 4 and
    // (3, 1) deselects 1 to 3; equal ends select that one row.
    int SelItemRangeEx(int first, int last) override {
        m_model.Flush();
        if (!m_extended) {
            return LB_ERR;
        }
        const bool select = first <= last;
        int low = std::max(0, std::min(first, last));
        int high = std::min(std::max(first, last), m_model.Count() - 1);
        // A range wholly past the end, such as (7, 9) of five entries, leaves low above high, as
        // does an empty list; both still return 0.
        if (low <= high) {
            selectRange(low, high, select);
        }
        return 0;
    }

  private:
    // Both rows must exist and first must not exceed last; the callers see to that. Neither flag
    // includes Clear, so rows outside the range are untouched.
    void selectRange(int first, int last, bool select) {
        const QItemSelection range(m_model.index(first), m_model.index(last));
        m_view.selectionModel()->select(range, select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
    }

    ListView& m_view;
    ListBoxModel& m_model;
    bool m_extended;
};

// Makes the widget for the template's kind, then sets what all kinds share. The template is kept
// by reference and must outlive the peer; its text may be null, which counts as empty. The widget
// is a child of the host's surface, which owns it.
ControlPeer::ControlPeer(ControlHost& host, const res::ControlTemplate& control, std::size_t index)
    : m_host(host), m_template(control), m_index(index), m_text(control.text ? control.text : "") {
    QWidget& window = host.Surface();
    const unsigned style = control.style;
    const QString text = ToQt(m_text);
    switch (control.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(text, &window);
        // Keeps Qt from reading a caption with tags in it as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        m_widget = label;
        break;
    }
    case ControlKind::GroupBox: {
        auto* group = new GroupBox(&window);
        group->SetTitle(text);
        m_widget = group;
        break;
    }
    case ControlKind::Icon: {
        auto* label = new QLabel(&window);
        m_icon = LoadIconResource(control.resource);
        label->setPixmap(IconPixmap(m_icon, 32));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_widget = label;
        break;
    }
    case ControlKind::PushButton: {
        auto* button = new PushButton(text, &window);
        // In a QDialog a push button would otherwise become the default one on taking the focus;
        // here only BS_DEFPUSHBUTTON decides.
        button->setAutoDefault(false);
        button->setDefault((style & res::BS_DEFPUSHBUTTON) != 0);
        QObject::connect(button, &QAbstractButton::clicked, button, [this] { Notify(BN_CLICKED); });
        m_widget = button;
        break;
    }
    case ControlKind::RadioButton: {
        auto* button = new IndicatorButton<QRadioButton>(*this, &window);
        button->setText(text);
        button->setAutoExclusive(false); // the dialog keeps its groups itself, so none checked is possible
        // clicked follows a user's click or click(), not setChecked, so checking a button from
        // code sends no BN_CLICKED.
        QObject::connect(button, &QAbstractButton::clicked, button, [this] { Notify(BN_CLICKED); });
        m_widget = button;
        break;
    }
    case ControlKind::CheckBox: {
        auto* button = new IndicatorButton<QCheckBox>(*this, &window);
        button->setText(text);
        QObject::connect(button, &QAbstractButton::clicked, button, [this] { Notify(BN_CLICKED); });
        m_widget = button;
        break;
    }
    case ControlKind::EditBox: {
        auto* edit = new EditBox(*this, &window);
        // Lifts QLineEdit's own limit of 32767 characters, which would cut longer texts.
        edit->setMaxLength(INT_MAX);
        // Set before the connection below, so the template's text causes no EN_CHANGE.
        edit->setText(text);
        QObject::connect(edit, &QLineEdit::textChanged, edit, [this] {
            if (!m_settingText) {
                Notify(EN_CHANGE);
            }
        });
        m_widget = edit;
        break;
    }
    case ControlKind::ListBox: {
        auto* view = new ListView(*this, &window);
        auto* model = new ListBoxModel((style & res::LBS_SORT) != 0, view);
        const bool extended = (style & res::LBS_EXTENDEDSEL) != 0;
        // The model must be in place before WatchSelection, which connects to the selection model
        // that this call creates.
        view->setModel(model);
        view->WatchSelection();
        view->setUniformItemSizes(true);
        view->setSelectionMode(extended ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setTextElideMode(Qt::ElideNone);
        view->setVerticalScrollBarPolicy((style & res::WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        // A name wider than the list can be scrolled to, so that every name can be read whole.
        view->setItemDelegate(new WideListDelegate(*model, view));
        view->setHorizontalScrollBarPolicy((style & res::WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        view->setFrameShape((style & res::WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
        // Made for list boxes alone; Send and AsList tell a list by this pointer being set.
        m_list = std::make_unique<ListBoxPeer>(*view, *model, extended);
        m_widget = view;
        break;
    }
    }

    m_widget->setObjectName(QString::number(control.id));
    m_widget->setAccessibleName(text);
    // Template coordinates are dialog units; the host's base units turn them into pixels.
    const PixelRect place = MapDialogRect(host.Base(), control.x, control.y, control.cx, control.cy);
    m_widget->setGeometry(place.x, place.y, place.width, place.height);
    if (control.kind == ControlKind::Icon) {
        m_widget->resize(32, 32); // an icon control takes the size of its icon
    }

    const bool focusable = control.kind != ControlKind::Label && control.kind != ControlKind::GroupBox &&
                           control.kind != ControlKind::Icon;
    // Without WS_TABSTOP a control is skipped by Tab but still takes the focus on a click.
    m_widget->setFocusPolicy(!focusable ? Qt::NoFocus : (style & res::WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    if (style & res::WS_DISABLED) {
        m_widget->setEnabled(false);
    }
}

// Detaches the window objects, which would otherwise keep pointing at a destroyed peer. The widget
// is left to its Qt parent.
ControlPeer::~ControlPeer() {
    Unbind();
}

// Null for kinds that are not buttons; callers test the result instead of the kind.
QAbstractButton* ControlPeer::Button() const {
    return qobject_cast<QAbstractButton*>(m_widget);
}
QLineEdit* ControlPeer::Edit() const {
    return qobject_cast<QLineEdit*>(m_widget);
}
QListView* ControlPeer::List() const {
    return qobject_cast<QListView*>(m_widget);
}

// An edit box is read from its widget, because typing does not reach m_text. The others return the
// stored bytes, which spares them a round trip through QString.
CString ControlPeer::GetText() const {
    if (const QLineEdit* edit = Edit()) {
        return FromQt(edit->text());
    }
    return m_text;
}

// Shows the text by kind, then keeps its bytes and uses it as the accessible name. An edit box
// returns early, so its content does not become its name.
void ControlPeer::SetText(const CString& text) {
    const QString shown = ToQt(text);
    switch (Kind()) {
    case ControlKind::EditBox:
        // The program's own change notifies once, as a typed change does.
        m_settingText = true;
        Edit()->setText(shown);
        m_settingText = false;
        // Sent even if the new text equals the old, when textChanged would stay silent.
        Notify(EN_CHANGE);
        return;
    case ControlKind::Label:
        static_cast<QLabel*>(m_widget)->setText(shown);
        break;
    case ControlKind::GroupBox:
        static_cast<GroupBox*>(m_widget)->SetTitle(shown);
        break;
    case ControlKind::PushButton:
        // A button that shows its icon in place of a caption stays without text; the new caption
        // is still kept below, and SetButtonIcon shows it once the icon is taken away.
        if (!m_icon || !(m_template.style & res::BS_ICON)) {
            Button()->setText(shown);
        }
        break;
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
        Button()->setText(shown);
        break;
    case ControlKind::Icon:
    case ControlKind::ListBox:
        break;
    }
    m_text = text;
    m_widget->setAccessibleName(shown);
}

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
    // Asks the window for its focus widget, so the answer stays true while the window itself is
    // inactive.
    return m_widget->window()->focusWidget() == m_widget;
}

bool ControlPeer::IsChecked() const {
    const QAbstractButton* button = Button();
    return button && button->isCheckable() && button->isChecked();
}

// Changes this button alone and sends no BN_CLICKED. For a radio button the rest of the group
// keeps its state. Kinds that cannot be checked ignore the call.
void ControlPeer::SetChecked(bool checked) {
    if (QAbstractButton* button = Button(); button && button->isCheckable()) {
        button->setChecked(checked);
    }
}

// Returns the icon set before, without releasing it, or null if there was none or the control is
// no button.
HICON ControlPeer::SetButtonIcon(HICON icon) {
    QAbstractButton* button = Button();
    if (!button) {
        return nullptr;
    }
    const HICON previous = m_icon;
    m_icon = icon;
    const QIcon image = MakeQIcon(icon);
    button->setIcon(image);
    if (icon) {
        button->setIconSize(QSize(32, 32));
    }
    // With BS_ICON an icon replaces the caption, and a null icon brings it back from m_text.
    // Without BS_ICON the two are shown together.
    button->setText(icon && (m_template.style & res::BS_ICON) ? QString() : ToQt(m_text));
    return previous;
}

// Answers in two stages: messages that any kind may get, then list messages, which give 0 for a
// control without a list. Pointers travel in lParam as in Win32, so the caller must pass the type
// that the message calls for.
LRESULT ControlPeer::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case BM_GETCHECK:
        return IsChecked() ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
        SetChecked(wParam == static_cast<WPARAM>(BST_CHECKED));
        return 0;
    case BM_CLICK:
        if (QAbstractButton* button = Button(); button && button->isEnabled()) {
            // Takes the same path as a mouse click: the state changes first, then BN_CLICKED goes
            // out. A disabled button does nothing.
            button->click();
        }
        return 0;
    case BM_SETIMAGE:
        if (wParam == IMAGE_ICON) {
            return reinterpret_cast<LRESULT>(SetButtonIcon(reinterpret_cast<HICON>(lParam)));
        }
        return 0;
    case WM_SETTEXT:
        SetText(CString(reinterpret_cast<const char*>(lParam)));
        return 1;
    case WM_GETTEXTLENGTH:
        return GetText().GetLength();
    default:
        break;
    }
    if (!m_list) {
        return 0;
    }
    ListPeer& list = *m_list;
    const int index = static_cast<int>(wParam);
    switch (message) {
    case LB_RESETCONTENT:
        list.ResetContent();
        return 0;
    case LB_ADDSTRING:
        return list.AddString(CString(reinterpret_cast<const char*>(lParam)));
    case LB_GETCOUNT:
        return list.GetCount();
    case LB_GETCURSEL:
        return list.GetCurSel();
    case LB_SETCURSEL:
        return list.SetCurSel(index);
    case LB_GETSEL:
        return list.GetSel(index);
    // The parameters are the other way round here: wParam says whether to select, and lParam holds
    // the index.
    case LB_SETSEL:
        return list.SetSel(static_cast<int>(lParam), wParam != 0);
    case LB_GETSELCOUNT:
        return list.GetSelCount();
    case LB_GETSELITEMS: {
        const std::vector<int> rows = list.GetSelItems();
        // wParam is the number of ints the caller's buffer holds. With five rows selected and room
        // for three, the three lowest are copied and 3 is returned.
        const std::size_t count = std::min(rows.size(), static_cast<std::size_t>(wParam));
        std::copy_n(rows.begin(), count, reinterpret_cast<int*>(lParam));
        return static_cast<LRESULT>(count);
    }
    // The buffer must hold the text and a closing zero, one byte more than the text's size;
    // LB_GETTEXTLEN gives the length without it.
    case LB_GETTEXT: {
        const CString* text = list.GetText(index);
        if (!text) {
            return LB_ERR;
        }
        char* buffer = reinterpret_cast<char*>(lParam);
        std::memcpy(buffer, text->str().data(), text->str().size());
        buffer[text->str().size()] = '\0';
        return text->GetLength();
    }
    case LB_GETTEXTLEN: {
        const CString* text = list.GetText(index);
        return text ? text->GetLength() : LB_ERR;
    }
    case LB_SELITEMRANGEEX:
        return list.SelItemRangeEx(static_cast<int>(wParam), static_cast<int>(lParam));
    default:
        return 0;
    }
}

ListPeer* ControlPeer::AsList() {
    return m_list.get();
}

// The plain CWnd is made on first demand and then reused, so repeated calls give the same pointer.
// Once a member is bound, it is returned instead, while a plain one handed out earlier stays alive
// and attached.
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

// All checks come before the first change, and each failure ends the program: a control takes one
// member, a member one control, and the member's class must fit the kind.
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

// Can be called repeatedly, or with nothing bound. The plain CWnd is detached but not deleted, so
// pointers to it stay valid until the peer goes.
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
    // A list box without LBS_NOTIFY keeps its selection changes to itself; all other codes pass
    // for every kind.
    if (code == LBN_SELCHANGE && !(m_template.style & res::LBS_NOTIFY)) {
        return;
    }
    m_host.Notify(code, Id());
}

} // namespace corvane::ui
