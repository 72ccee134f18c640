/*
 * Holds a list box's entries and decides when its view hears of them. Unsorted entries are stored
 * at once but stay hidden behind m_shown until a timer or a caller runs Flush; sorted ones are
 * announced one by one as they go in. The longest entries are also kept aside as they arrive, so
 * that the list's width can be worked out from a few of them.
 */
#include "platform/ui/qt/ListBoxModel.h"

#include <algorithm>

#include <QTimer>

#include "platform/ui/Busy.h"
#include "platform/ui/qt/Text.h"

namespace corvane::ui {

namespace {

unsigned char lowered(unsigned char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<unsigned char>(ch | 0x20) : ch;
}

// The list's own sort order: bytes compared without regard to ASCII letter case.
bool lessNoCase(std::string_view x, std::string_view y) {
    // Compared as unsigned bytes, so that those from 0x80 up sort after ASCII even where char is
    // signed.
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char l, char r) {
        return lowered(static_cast<unsigned char>(l)) < lowered(static_cast<unsigned char>(r));
    });
}

constexpr std::size_t kMeasuredEntries = 64;

bool longer(const CString& a, const CString& b) {
    return a.GetLength() > b.GetLength();
}

} // namespace

ListBoxModel::ListBoxModel(bool sorted, QObject* parent) : QAbstractListModel(parent), m_sorted(sorted) {}

int ListBoxModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shown;
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_shown) {
        return {};
    }
    if ((role == Qt::AccessibleTextRole || role == Qt::ToolTipRole) && m_describe) {
        if (const CString described = m_describe(m_items.At(index.row())); !described.IsEmpty()) {
            return ToQt(described);
        }
    }
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole) {
        return ToQt(m_items.At(index.row()));
    }
    return {};
}

Qt::ItemFlags ListBoxModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void ListBoxModel::Reset() {
    beginResetModel();
    m_items.Clear();
    m_shown = 0;
    m_longest.clear();
    m_widest = -1;
    endResetModel();
}

int ListBoxModel::Add(const CString& text) {
    rememberLength(text);
    if (!m_sorted) {
        const int row = m_items.Append(text.str());
        // One queued timer serves every append made before it fires.
        if (!m_flushQueued) {
            m_flushQueued = true;
            queueFlush(0);
        }
        return row;
    }
    Flush();
    // The row is looked up before the insertion because beginInsertRows must name it while the
    // entries are still unchanged.
    const int row = m_items.SortedRow(text.str(), lessNoCase);
    beginInsertRows(QModelIndex(), row, row);
    m_items.InsertSorted(text.str(), lessNoCase);
    ++m_shown;
    endInsertRows();
    return row;
}

// NOTE: while a busy handler fills the list and lets the windows repaint, the view is told nothing: each
// notice lays out every row so far, and a million rows told in fifty notices cost more than the fill.
void ListBoxModel::queueFlush(int milliseconds) {
    QTimer::singleShot(milliseconds, this, [this] {
        if (CBusyScope::Repainting()) {
            queueFlush(10); // looked at again shortly: a zero timer would keep a waiting loop spinning
        } else {
            Flush();
        }
    });
}

bool ListBoxModel::Flush() {
    // Cleared even when nothing is pending, so that the next append queues a timer again.
    m_flushQueued = false;
    if (m_shown == Count()) {
        return false;
    }
    // With 3 entries shown and 10 held, rows 3 to 9 are announced; m_shown moves only between the
    // two calls, as rowCount reports it.
    beginInsertRows(QModelIndex(), m_shown, Count() - 1);
    m_shown = Count();
    endInsertRows();
    return true;
}

void ListBoxModel::rememberLength(const CString& text) {
    if (m_longest.size() < kMeasuredEntries) {
        m_longest.push_back(text);
        std::push_heap(m_longest.begin(), m_longest.end(), longer);
    } else if (text.GetLength() > m_longest.front().GetLength()) {
        // pop_heap moves the shortest kept entry to the back, where the longer newcomer replaces
        // it; one of equal length is not taken.
        std::pop_heap(m_longest.begin(), m_longest.end(), longer);
        m_longest.back() = text;
        std::push_heap(m_longest.begin(), m_longest.end(), longer);
    } else {
        return;
    }
    // Only a change to the kept entries gets here, and it makes the next WidestTextWidth measure
    // again.
    m_widest = -1;
}

int ListBoxModel::WidestTextWidth(const QFontMetrics& metrics) {
    if (m_widest < 0) {
        m_widest = 0;
        for (const CString& text : m_longest) {
            m_widest = std::max(m_widest, metrics.horizontalAdvance(ToQt(text)));
        }
    }
    return m_widest;
}

std::optional<std::string_view> ListBoxModel::At(int index) const {
    if (index < 0 || index >= Count()) {
        return std::nullopt;
    }
    return m_items.At(index);
}

} // namespace corvane::ui
