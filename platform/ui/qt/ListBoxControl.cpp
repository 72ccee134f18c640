#include "platform/ui/qt/ListBoxControl.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include <QInputEvent>
#include <QItemSelectionModel>
#include <QListView>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "platform/ui/qt/ListBoxModel.h"

namespace corvane::ui {

namespace {

// With uniform item sizes the view asks for the size of the first entry only; widening that to the widest
// entry gives the list its horizontal extent.
class WideListDelegate final : public QStyledItemDelegate {
  public:
    WideListDelegate(ListBoxModel& model, QObject* parent) : QStyledItemDelegate(parent), m_model(model) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const int margins = size.width() - option.fontMetrics.horizontalAdvance(index.data().toString());
        size.setWidth(std::max(size.width(), m_model.WidestTextWidth(option.fontMetrics) + margins));
        return size;
    }

  private:
    ListBoxModel& m_model;
};

// Notifies only what the user's mouse and keys did to the selection; the program's own calls run outside
// these handlers and so never notify.
class ListView final : public QListView {
  public:
    ListView(ListBoxControl& control, QWidget* parent) : QListView(parent), m_control(control) {}

    void WatchSelection() {
        QObject::connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            if (m_userDepth > 0) {
                m_userChanged = true;
            }
        });
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        // Taking the focus may just have refilled the list (the edit box that lost it acts on that): the
        // press lands on the entries as they are now, not on an empty list waiting to show them.
        if (static_cast<ListBoxModel*>(model())->Flush()) {
            doItemsLayout();
        }
        user([&] { QListView::mousePressEvent(event); });
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        user([&] { QListView::mouseMoveEvent(event); });
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        user([&] { QListView::mouseReleaseEvent(event); });
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        user([&] { QListView::mouseDoubleClickEvent(event); });
    }
    void keyPressEvent(QKeyEvent* event) override {
        user([&] { QListView::keyPressEvent(event); });
    }

    // The whole name shows in a tooltip only where the list's width cuts the entry off; an entry that shows
    // whole needs none.
    bool viewportEvent(QEvent* event) override {
        if (event->type() == QEvent::ToolTip) {
            const QModelIndex index = indexAt(static_cast<const QHelpEvent*>(event)->pos());
            // An entry with a description of its own (a drive's label and mount point) always has one.
            const bool described =
                index.isValid() && index.data(Qt::ToolTipRole).toString() != index.data(Qt::DisplayRole).toString();
            if (!index.isValid() || (!cutOff(index) && !described)) {
                QToolTip::hideText();
                event->ignore();
                return true;
            }
        }
        return QListView::viewportEvent(event);
    }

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
        if (input) {
            const auto modifiers = static_cast<const QInputEvent*>(event)->modifiers();
            if ((modifiers & Qt::ShiftModifier) && !(modifiers & Qt::ControlModifier)) {
                return QItemSelectionModel::Clear | QItemSelectionModel::SelectCurrent;
            }
        }
        return QListView::selectionCommand(index, event);
    }

  private:
    bool cutOff(const QModelIndex& index) const {
        const QRect item = visualRect(index);
        const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
        const int left = item.left() + margin;
        const int right = left + fontMetrics().horizontalAdvance(index.data(Qt::DisplayRole).toString());
        return left < 0 || right > viewport()->width();
    }

    template <class F> void user(F&& action) {
        if (m_userDepth++ == 0) {
            m_userChanged = false;
        }
        action();
        if (--m_userDepth == 0 && m_userChanged) {
            m_userChanged = false;
            m_control.UserChangedSelection();
        }
    }

    ListBoxControl& m_control;
    int m_userDepth = 0;
    bool m_userChanged = false;
};

// The list box's entries and selection, as CListBox asks for them.
class ListBoxEntries final : public ListPeer {
  public:
    ListBoxEntries(QListView& view, ListBoxModel& model, bool extended)
        : m_view(view), m_model(model), m_extended(extended) {}

    void ResetContent() override { m_model.Reset(); }
    void SetEntryDescriber(std::function<CString(std::string_view)> describe) override {
        m_model.SetDescriber(std::move(describe));
    }
    int AddString(const CString& text) override { return m_model.Add(text); }
    int GetCount() override { return m_model.Count(); }

    int GetCurSel() override {
        m_model.Flush();
        if (m_extended) {
            const QModelIndex current = m_view.currentIndex();
            return current.isValid() ? current.row() : LB_ERR;
        }
        const QModelIndexList selected = m_view.selectionModel()->selectedIndexes();
        return selected.isEmpty() ? LB_ERR : selected.front().row();
    }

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

    int SetSel(int index, bool select) override {
        m_model.Flush();
        if (!m_extended || index >= m_model.Count() || index < -1) {
            return LB_ERR;
        }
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
        // Counted from the selection's runs, which may overlap: listing a million selected rows only to count
        // them would hold up every button that first asks whether anything is selected.
        m_model.Flush();
        std::vector<std::pair<int, int>> runs;
        for (const QItemSelectionRange& range : m_view.selectionModel()->selection()) {
            runs.emplace_back(range.top(), range.bottom());
        }
        std::sort(runs.begin(), runs.end());
        int count = 0;
        int counted = -1; ///< the last row counted
        for (const auto& [top, bottom] : runs) {
            if (bottom > counted) {
                count += bottom - std::max(top, counted + 1) + 1;
                counted = bottom;
            }
        }
        return count;
    }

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

    std::optional<std::string_view> GetText(int index) override { return m_model.At(index); }
    std::optional<NameBlocks> EntriesInPlace() override { return m_model.InPlace(); }

    int SelItemRangeEx(int first, int last) override {
        m_model.Flush();
        if (!m_extended) {
            return LB_ERR;
        }
        const bool select = first <= last;
        int low = std::max(0, std::min(first, last));
        int high = std::min(std::max(first, last), m_model.Count() - 1);
        if (low <= high) {
            selectRange(low, high, select);
        }
        return 0;
    }

    int SelectItems(const std::vector<int>& indices) override {
        m_model.Flush();
        if (!m_extended || !std::is_sorted(indices.begin(), indices.end())) {
            return LB_ERR;
        }
        if (indices.empty()) {
            return 0;
        }
        if (indices.front() < 0 || indices.back() >= m_model.Count()) {
            return LB_ERR;
        }
        // One selection of runs, given to the view at once: selecting ten thousand entries one by one makes the
        // view compare each new selection with the last, ten thousand times over.
        QItemSelection selection;
        std::size_t start = 0;
        for (std::size_t i = 1; i <= indices.size(); ++i) {
            if (i == indices.size() || indices[i] > indices[i - 1] + 1) {
                selection.append(QItemSelectionRange(m_model.index(indices[start]), m_model.index(indices[i - 1])));
                start = i;
            }
        }
        m_view.selectionModel()->select(selection, QItemSelectionModel::Select);
        return 0;
    }

    int SetCaretIndex(int index, bool scroll) override {
        m_model.Flush();
        if (index < 0 || index >= m_model.Count()) {
            return LB_ERR;
        }
        const QModelIndex item = m_model.index(index);
        // Whether it shows is asked first: making it current scrolls the view just enough, to the bottom row.
        const bool shown = m_view.viewport()->rect().contains(m_view.visualRect(item));
        m_view.selectionModel()->setCurrentIndex(item, QItemSelectionModel::NoUpdate);
        if (scroll && !shown) {
            m_view.scrollTo(item, QAbstractItemView::PositionAtTop);
        }
        return 0;
    }

  private:
    void selectRange(int first, int last, bool select) {
        const QItemSelection range(m_model.index(first), m_model.index(last));
        m_view.selectionModel()->select(range, select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
    }

    QListView& m_view;
    ListBoxModel& m_model;
    bool m_extended;
};

} // namespace

ListBoxControl::ListBoxControl(ControlHost& host, const res::ControlTemplate& control, std::size_t index)
    : ControlPeer(host, control, index) {
    const unsigned style = control.style;
    auto* view = new ListView(*this, &host.Surface());
    m_view = view;
    auto* model = new ListBoxModel((style & res::LBS_SORT) != 0, view);
    const bool extended = (style & res::LBS_EXTENDEDSEL) != 0;
    view->setModel(model);
    view->WatchSelection();
    m_view->setUniformItemSizes(true);
    m_view->setSelectionMode(extended ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setTextElideMode(Qt::ElideNone);
    m_view->setVerticalScrollBarPolicy((style & res::WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // A name wider than the list can be scrolled to, so that every name can be read whole.
    m_view->setItemDelegate(new WideListDelegate(*model, m_view));
    m_view->setHorizontalScrollBarPolicy((style & res::WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_view->setFrameShape((style & res::WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    m_entries = std::make_unique<ListBoxEntries>(*m_view, *model, extended);
    Attach(m_view, true);
}

ListBoxControl::~ListBoxControl() = default;

QListView* ListBoxControl::List() const {
    return m_view;
}

void ListBoxControl::UserChangedSelection() {
    if (Template().style & res::LBS_NOTIFY) {
        Notify(LBN_SELCHANGE);
    }
}

LRESULT ListBoxControl::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    ListPeer& list = *m_entries;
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
    case LB_SETSEL:
        return list.SetSel(static_cast<int>(lParam), wParam != 0);
    case LB_GETSELCOUNT:
        return list.GetSelCount();
    case LB_GETSELITEMS: {
        const std::vector<int> rows = list.GetSelItems();
        const std::size_t count = std::min(rows.size(), static_cast<std::size_t>(wParam));
        std::copy_n(rows.begin(), count, reinterpret_cast<int*>(lParam));
        return static_cast<LRESULT>(count);
    }
    case LB_GETTEXT: {
        const std::optional<std::string_view> text = list.GetText(index);
        if (!text) {
            return LB_ERR;
        }
        char* buffer = reinterpret_cast<char*>(lParam);
        std::memcpy(buffer, text->data(), text->size());
        buffer[text->size()] = '\0';
        return static_cast<LRESULT>(text->size());
    }
    case LB_GETTEXTLEN: {
        const std::optional<std::string_view> text = list.GetText(index);
        return text ? static_cast<LRESULT>(text->size()) : LB_ERR;
    }
    case LB_SELITEMRANGEEX:
        return list.SelItemRangeEx(static_cast<int>(wParam), static_cast<int>(lParam));
    default:
        return 0;
    }
}

} // namespace corvane::ui
