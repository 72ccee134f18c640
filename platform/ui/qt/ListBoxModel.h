// The entries of one list box as exact bytes. Appends are announced to the view in batches, so that
// filling a list with many names costs one insertion notice rather than one per name.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <QAbstractListModel>
#include <QFontMetrics>

#include "platform/core/CString.h"
#include "platform/ui/qt/EntryList.h"

namespace corvane::ui {

class ListBoxModel final : public QAbstractListModel {
  public:
    explicit ListBoxModel(bool sorted, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void Reset();
    /// Tooltips and screen readers get describe(entry) for an entry, where it is not empty.
    void SetDescriber(std::function<CString(std::string_view)> describe) { m_describe = std::move(describe); }
    /// Appends (or inserts in sorted place) and returns the entry's index.
    int Add(const CString& text);
    /// Tells the view about every pending append; each operation that reads the view's state calls it.
    /// Announces the entries added since the last announcement; false when there were none.
    bool Flush();
    int Count() const { return m_items.Size(); }
    /// The entry's bytes, valid until the list next changes; nothing for an index out of range.
    std::optional<std::string_view> At(int index) const;
    /// See EntryList::InPlace.
    std::optional<NameBlocks> InPlace() const { return m_items.InPlace(); }
    /// The width in pixels of the widest entry's text under metrics. Only the entries longest in bytes are
    /// measured: measuring every one of 100,000 names would cost more than filling the list.
    int WidestTextWidth(const QFontMetrics& metrics);

  private:
    void rememberLength(const CString& text);
    void queueFlush(int milliseconds);

    bool m_sorted;
    EntryList m_items;
    int m_shown = 0; ///< entries the view has been told about
    bool m_flushQueued = false;
    std::vector<CString> m_longest; ///< a heap of the longest entries, shortest on top
    int m_widest = -1;              ///< -1 until measured
    std::function<CString(std::string_view)> m_describe;
};

} // namespace corvane::ui
